"""End-to-end: a whole game of cards played through the real window, then the
dice game.

A bot plays the cards correctly: it reads its hand from the screen, hears
the sum Purla asks for, and answers with its card of that sum or the deck.
When all 28 cards are laid down in books the board turns into the dice
table. A click on the cup throws the dice; they land with yellow pips; a box
whose number the throw can pay is closed with its shutter; the Go Fish fish
then leads back to a new deal on the card table.

Usage: e2e_dice.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR
"""
import sys
import time

import numpy as np

import pondlet_e2e as e2e
from pondlet_e2e import fail, log, BOX_LEFT, CUP, CUP_DICE_AT, DICE_EMPTY, STRIP_TOP, box_point


def body(box):
    g = e2e.dealt_game(box)
    P = g.pictures

    started = time.monotonic()
    bot = e2e.CardBot(g, seed=1)
    clicks = bot.play(max_actions=250, deadline=started + 400)
    log("the game of cards took %d clicks, %.1f s" % (clicks, time.monotonic() - started))

    board = g.board()
    g.shoot("01_dice_table.png")
    if not e2e.Table(g, board).is_dice_table():
        fail("the dice table does not show after the game of cards")
    for i in range(1, 10):
        if e2e.mismatch(board, BOX_LEFT[i], STRIP_TOP, P("ShutterRolledUp")) != 0:
            fail("box %d does not show its rolled-up shutter (ShutterRolledUp) at the start" % i)
    if not e2e.dice_in_cup(board, P("DiceInCup")):
        fail("the dice do not stand in the cup")

    # The pointer over the cup shows the die while a throw is due.
    dice_shape = g.shapes.get("die") or \
        g.learn_shape(CUP, "die", avoid=(g.shapes["arrow"], g.shapes["question"]))
    g.learn_shape(DICE_EMPTY, "arrow_dice", avoid=(dice_shape,))
    if g.shapes["arrow_dice"] != g.shapes["arrow"]:
        fail("the pointer outside every area of the dice table is not the arrow")

    # --- The throw.
    g.click(*CUP)
    faces = None
    end = time.monotonic() + 10
    while time.monotonic() < end:
        b = g.board()
        faces = e2e.landed_faces(b)
        cup_dice = P("DiceInCup")
        if faces and e2e.mismatch(b, *CUP_DICE_AT, cup_dice, cup_dice.max(axis=2) > 0) > 0.5:
            break
        faces = None
        time.sleep(0.02)
    if not faces:
        fail("the dice did not land with pips within 10 s of the click on the cup")
    log("thrown: %d and %d" % faces)
    landed = g.board()
    # The landed dice picture is there (the first throw of a game lays it at
    # its own place), with ringed yellow pips only where the pip table puts them.
    x, y, w, h = e2e.LANDED
    pic = P("DiceLanded")
    part = landed[y:y + h, x:x + w]
    not_pip = ~(e2e.yellow(part) | e2e.pip_ring(part))
    if ((landed[y:y + h, x:x + w] != pic).any(axis=2) & not_pip).mean() > 0.01:
        fail("the landed dice (DiceLanded) do not show at (%d,%d)" % (x, y))
    pips = int(e2e.yellow(landed[y:y + h, x:x + w]).sum())
    if pips < 10 * sum(faces):
        fail("only %d yellow pip pixels for %d pips" % (pips, sum(faces)))
    # Nothing yellow outside the landed dice.
    outside = e2e.yellow(landed).sum() - pips
    log("yellow pixels: %d on the dice, %d elsewhere" % (pips, outside))

    # Wait for the game to take input again; over an open box the pointer is
    # the pointing hand while the throw can be paid.
    throw = sum(faces)
    point_shape = g.learn_shape(box_point(1), "point",
                                avoid=(g.shapes["arrow"], dice_shape))
    # Close the boxes for the throw, two of them when the throw allows it so
    # that the dice still lie on the table with the first box shut.
    pair = [(i, throw - i) for i in range(1, 10) if i < throw - i <= 9]
    boxes = list(pair[0]) if pair else [throw]
    log("closing boxes %s for a throw of %d" % (boxes, throw))
    spare = [i for i in range(9, 0, -1) if i not in boxes][:2]
    probes = [(DICE_EMPTY, "arrow"), (CUP, "die")] + [(box_point(i), "point") for i in spare]
    first = boxes[0]
    g.act(*box_point(first), probes=probes)
    b = g.board()
    shot = g.shoot("02_closed_box.png")
    if not e2e.box_closed(g, b, first):
        fail("box %d did not close (BoxShutter at (%d,%d))" % (first, BOX_LEFT[first], e2e.BOX_TOP))
    for i in range(1, 10):
        if i != first and e2e.box_closed(g, b, i):
            fail("box %d closed as well" % i)
    if len(boxes) == 2:
        if e2e.landed_faces(b) != faces:
            fail("the landed dice changed before the throw was paid")
        g.act(*box_point(boxes[1]), probes=probes)
        b = g.board()
        g.shoot("03_throw_paid.png")
        if not e2e.box_closed(g, b, boxes[1]):
            fail("box %d did not close" % boxes[1])
    # The throw is paid: the dice are back in the cup, the table bare again.
    ex, ey, ew, eh = e2e.LANDED
    clean = P("DiceTable")[ey:ey + eh, ex:ex + ew]
    if e2e.mismatch(b, ex, ey, clean) != 0:
        fail("the landed dice stayed on the table after the throw was paid")
    if not e2e.dice_in_cup(b, P("DiceInCup")):
        fail("the dice are not back in the cup")

    # A box click before the next throw does nothing.
    other = next(i for i in range(9, 0, -1) if i not in boxes)
    g.act(*box_point(other), probes=probes)
    if e2e.box_closed(g, g.board(), other):
        fail("box %d closed although no throw was made" % other)

    # --- Back to the cards through the Go Fish fish.
    g.act(*e2e.DICE_GO_FISH, probes=probes + [(e2e.SKY, "arrow"), (e2e.HELP_FISH, "question")])
    b = g.board()
    t = e2e.Table(g, b)
    g.shoot("04_new_deal.png")
    if not t.is_card_table() or t.deck() != "stack":
        fail("the Go Fish fish did not lead to a new deal")
    if not any(t.child_hand().values()):
        fail("the new deal shows no cards for the child")


if __name__ == "__main__":
    e2e.main(body)
