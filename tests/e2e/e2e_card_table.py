"""End-to-end: the start-up of the real program.

After the set-up dialog (a name typed and Return, when the program shows one;
the name is then written on the child's plate) the bare board shows while Purla speaks her introduction with her mouth moving;
then the dealt cards appear: card backs on Purla's occupied slots, faces with
problem texts on the child's, the deck in the middle. Then Purla blinks: both
eyes show closed and open again.

Usage: e2e_card_table.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR
"""
import sys
import time

import numpy as np

import pondlet_e2e as e2e
from pondlet_e2e import fail, log


def body(box):
    g = e2e.game_from_argv(box)
    g.load_faces(names=["Me", "Tom"])
    g.start()
    x, y, w, h = g.client()
    if (w, h) != (e2e.BOARD_W, e2e.BOARD_H):
        fail("client area %dx%d, not %dx%d" % (w, h, e2e.BOARD_W, e2e.BOARD_H))

    P = g.pictures
    mouths = {n: P(n) for n in ("MouthClosed", "MouthHalfOpen", "MouthOpen")}
    seen_mouths = set()

    def watch_intro(screen, board):
        for n, pic in mouths.items():
            if e2e.mismatch(board, e2e.MOUTH[0], e2e.MOUTH[1], pic) == 0:
                seen_mouths.add(n)

    bare_at, dealt_at = g.wait_for_deal(name="Tom", on_frame=watch_intro)
    if bare_at is None:
        fail("the cards showed without the bare board before them")
    log("introduction: %.2f s from the bare board to the cards" % (dealt_at - bare_at))
    log("mouth frames seen during the introduction: %s" % sorted(seen_mouths))
    if not {"MouthHalfOpen", "MouthOpen"} <= seen_mouths:
        fail("Purla's mouth did not open while she spoke the introduction (seen %s)"
             % sorted(seen_mouths))

    # The deal is drawn at once: look at it right away.
    screen = g.grab()
    board = g.board(screen)
    g.shoot("card_table.png", screen)
    t = e2e.Table(g, board)

    # The name typed into the set-up dialog (or "Me" when the program
    # shows none) is written on the child's name plate.
    name = "Tom" if g.dialog_answered else "Me"
    log("set-up dialog shown: %s; expecting the name %s" % (g.dialog_answered, name))
    plate_x, plate_y = e2e.NAME_PLATE[:2]
    if e2e.mismatch(board, plate_x, plate_y, g.name_plates[name]) != 0:
        other = "Me" if name == "Tom" else "Tom"
        shows = other if e2e.mismatch(board, plate_x, plate_y, g.name_plates[other]) == 0 else "something else"
        fail("the name plate does not read %s (it shows %s)" % (name, shows))
    if e2e.mismatch(board, e2e.DECK[0], e2e.DECK[1], P("DeckStack")) != 0:
        fail("the deck (DeckStack) is not at (%d,%d)" % e2e.DECK)

    purla = t.purla_hand()
    log("Purla's slots: %s" % purla)
    if None in purla.values():
        fail("a slot of Purla's shows neither a card back nor the bare table: %s" % purla)
    occupied = [s for s, c in purla.items() if c]
    if not occupied or occupied != list(range(occupied[0], occupied[-1] + 1)):
        fail("Purla's cards do not lie in one block of slots: %s" % purla)
    if 4 not in occupied:
        fail("Purla's slot 4 is empty after the deal: %s" % purla)

    hand = t.child_hand()
    log("child's slots: %s" % {s: ("%d + %d x%d" % (v[0][0], v[0][1], v[1]) if v else None)
                               for s, v in hand.items()})
    for s, v in hand.items():
        if v is None and not t.child_slot_empty(s):
            fail("the child's slot %d shows neither a card face with a problem nor the bare table" % s)
    cards = [v for v in hand.values() if v]
    if not cards:
        fail("the child holds no card after the deal")
    sums = [e2e.sum_of(p) for p, c in cards]
    if len(set(sums)) != len(sums):
        fail("two of the child's slots hold problems with the same sum: %s" % sums)
    child_count = sum(c for p, c in cards)
    purla_count = sum(purla.values())
    # Seven cards each, less any book of four the deal completed.
    for who, n in (("child", child_count), ("Purla", purla_count)):
        if n not in (7, 3):
            fail("the %s holds %d cards after the deal" % (who, n))

    # The blink: the eyes close, then open again. Its period is checked
    # exactly on the virtual clock; here only that it happens on the real
    # screen. A grab can take long on a loaded machine and miss the 500 ms
    # of a blink, so the watch runs through three of them.
    closed_left, closed_right = P("LeftEyeClosed"), P("RightEyeClosed")
    open_left = P("LeftEyeOpen")
    blink_at = None
    open_seen = False
    end = dealt_at + 32.5
    while time.monotonic() < end:
        grabbed_at = time.monotonic()
        b = g.board()
        left = e2e.mismatch(b, e2e.LEFT_EYE[0], e2e.LEFT_EYE[1], closed_left)
        right = e2e.mismatch(b, e2e.RIGHT_EYE[0], e2e.RIGHT_EYE[1], closed_right)
        if left == 0 and right == 0:
            blink_at = grabbed_at
            g.shoot("blink.png")
            break
        if e2e.mismatch(b, e2e.LEFT_EYE[0], e2e.LEFT_EYE[1], open_left) == 0:
            open_seen = True
        g.check_running()
        time.sleep(0.02)
    if blink_at is None:
        fail("Purla did not close her eyes within 32.5 s of the deal")
    log("eyes seen closed %.2f s after the cards appeared" % (blink_at - dealt_at))
    if not open_seen:
        fail("Purla's left eye never showed open (LeftEyeOpen) before the blink")
    # And the eyes open again.
    end = time.monotonic() + 2
    while time.monotonic() < end:
        b = g.board()
        if e2e.mismatch(b, e2e.LEFT_EYE[0], e2e.LEFT_EYE[1], open_left) == 0 and \
                e2e.mismatch(b, e2e.RIGHT_EYE[0], e2e.RIGHT_EYE[1], P("RightEyeOpen")) == 0:
            break
        time.sleep(0.02)
    else:
        fail("Purla's eyes did not open again after the blink")
    # The board round the eyes is unchanged by the blink.
    if e2e.mismatch(g.board(), 0, 0, P("CardTable")[:20]) != 0:
        fail("the top of the board changed")


if __name__ == "__main__":
    e2e.main(body)
