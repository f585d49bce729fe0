"""End-to-end with the sound off: a whole game of cards and a whole game of
dice played by a bot that only reads the screen. It reads Purla's speech
bubble by finding it among the pictures the game's own bubble draws from the
table of her lines (e2e_bubble_words), its cards from their faces, her turn
from the Go Fish label, the dice from their pips and the boxes from their
shutters. On the way it waits, once at each, for the sign of what to do next:
on the child's cards at the start ("Me starts" in the bubble), on the deck
after a wrong click while he must fish (her words still in the bubble), on
the cup before a throw and on the boxes while it is open; it also clicks a
box too big for the throw and sees it flash. Screenshots of each are kept.

Usage: e2e_next_steps.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR
"""
import itertools
import os
import re
import subprocess
import time

import numpy as np
from PIL import Image

import pondlet_e2e as e2e
from pondlet_e2e import fail, log, PLACES, BOX_LEFT, BOX_TOP, CUP, DICE_EMPTY, box_point

SIGN_WAIT = 3.0       # the pause without a click before a sign comes
FISH_WORDS = ("Nope! Go fish!", "Go pick a card!")
REQUEST = re.compile(r"^(small: )?(Please, can you give me a card with|I would like to have a card with|"
                     r"Can I please have a card with|Come on, you have a card with) (\d+)\?$")


def area(name):
    left, top, right, bottom = PLACES[name]
    return left, top, right - left + 1, bottom - top + 1


class Bubble:
    """Every picture of the bubble, rendered by the game's own code."""

    def __init__(self, faces_tool, out_dir):
        tool = os.path.join(os.path.dirname(faces_tool), "e2e_bubble_words")
        where = os.path.join(out_dir, "bubbles")
        os.makedirs(where, exist_ok=True)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        r = subprocess.run([tool, where], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           text=True, timeout=60)
        if r.returncode != 0:
            fail("the bubble's pictures could not be rendered: %s" % r.stdout)
        self.x, self.y, self.w, self.h = area("kBubbleArea")
        self.pictures = []
        for line in open(os.path.join(where, "bubbles.tsv"), encoding="utf-8"):
            n, text = line.rstrip("\n").split("\t", 1)
            img = np.asarray(Image.open(os.path.join(where, "bubble_%s.ppm" % n)).convert("RGB")).astype(np.int16)
            self.pictures.append((text, img))
        log("%d bubble pictures" % len(self.pictures))

    def read(self, board):
        """The words the bubble shows ("" for none), or None when it shows
        something else (her book above a line, a frame in between)."""
        part = board[self.y:self.y + self.h, self.x:self.x + self.w]
        for text, img in self.pictures:
            if (part != img).any(axis=2).mean() < 0.0005:
                return text
        return None


def sign_pixels(g, board, name, clean):
    """The sign's warm yellow pixels in its area, where the bare board is not."""
    x, y, w, h = area(name)
    part, bare = board[y:y + h, x:x + w], clean[y:y + h, x:x + w]
    r, gr, b = part[:, :, 0], part[:, :, 1], part[:, :, 2]
    warm = (r > 215) & (gr > 120) & (gr < 245) & (b < 150) & (part != bare).any(axis=2)
    return int(warm.sum())


def wait_for_sign(g, names, clean, what, shot):
    """Waits (no click) until one of the signs shows; returns its name."""
    started = time.monotonic()
    while time.monotonic() - started < SIGN_WAIT + 4:
        board = g.board()
        for name in names:
            if sign_pixels(g, board, name, clean) > 150:
                waited = time.monotonic() - started
                log("the sign on %s came after %.1f s" % (what, waited))
                g.shoot(shot)
                return name, waited
        time.sleep(0.1)
    fail("no sign on %s %.0f s after the last click" % (what, SIGN_WAIT + 4))


def learn_die(g):
    """Learns the die pointer over the cup, where the last card click's wait
    did not (it may end before the dice table takes input). The cup's sign
    has shown, so the table takes input: the pointer turns to the arrow over
    the empty table first, then to the die over the cup."""
    if "die" in g.shapes:
        return
    end = time.monotonic() + 30
    while g.pointer() != g.shapes["arrow"]:
        if time.monotonic() > end:
            fail("the pointer never turned to the arrow over the dice table")
        g.check_running()
        g.jitter ^= 1
        g.move(DICE_EMPTY[0] + g.jitter, DICE_EMPTY[1])
        time.sleep(0.1)
    g.learn_shape(CUP, "die", avoid=(g.shapes["arrow"],))


def dice_idle(g, probes):
    """Waits until the dice table takes input again, or the card table is back."""
    end = time.monotonic() + 90
    while time.monotonic() < end:
        if e2e.Table(g, g.board()).is_card_table():
            return
        try:
            g.wait_idle(probes, timeout=2)
            return
        except e2e.Failure:
            continue
    fail("the dice table stayed busy for 90 s")


def body(box):
    g = e2e.game_from_argv(box)
    bubble = Bubble(g.faces_tool, g.out_dir)
    g.start(extra_env={"SDL_AUDIODRIVER": "dummy"})  # the sound off
    g.wait_for_deal()
    g.learn_card_shapes()
    P = g.pictures
    card_table, dice_table = P("CardTable"), P("DiceTable")

    # --- Who starts, and the sign on his cards.
    # The deck shows before the deal is over: the books of the deal are laid
    # down after it, each said in the bubble, and the note of who starts
    # comes last. Under load that takes a while.
    end = time.monotonic() + 60
    while True:
        t = e2e.settled_table(g)
        said = bubble.read(t.b)
        if said == "Me starts" or time.monotonic() > end:
            break
        time.sleep(0.05)
    log("the bubble: %r" % said)
    if said != "Me starts":
        fail("the bubble does not say who starts (it shows %r)" % said)
    # Nothing before the pause is over.
    if any(sign_pixels(g, g.board(), n, card_table) for n in ("kSignPlayerCards", "kSignPlayerCardsLeft")):
        fail("a sign shows before the pause is over")
    _, waited = wait_for_sign(g, ("kSignPlayerCards", "kSignPlayerCardsLeft"), card_table, "his cards",
                              "sign_cards.png")
    if waited < SIGN_WAIT - 1.5:
        fail("the sign came after %.1f s, before the pause was over" % waited)

    # --- The whole game of cards, read from the screen only.
    wrong_click_done = False
    clicks = 0
    started = time.monotonic()
    while True:
        if time.monotonic() - started > 420 or clicks > 300:
            fail("the game of cards did not end (%d clicks)" % clicks)
        board = g.board()
        t = e2e.Table(g, board)
        if t.is_dice_table():
            break
        said = bubble.read(board)
        hand = {s: v for s, v in t.child_hand().items() if v}
        request = REQUEST.match(said or "")
        purla_waits = bool(request) or t.go_fish_label()
        if purla_waits and not request:
            # Her words are not readable on their own (her book above them):
            # a click on her head has her say them again.
            log("her request is not readable (%r): asking her again" % said)
            g.shoot("bubble_unread_%02d.png" % clicks)
            g.act(*e2e.centre(PLACES["kPurlaHead"]), until_dice=True)
            clicks += 1
            continue
        if purla_waits:
            asked = int(request.group(3))
            match = [s for s, (p, c) in hand.items() if e2e.sum_of(p) == asked]
            if match:
                log("she asks for %d: giving %d + %d" % ((asked,) + hand[match[0]][0]))
                g.act(*e2e.child_card_point(match[0]), until_dice=True)
            else:
                log("she asks for %d: Go Fish" % asked)
                g.act(*e2e.DECK_POINT, until_dice=True)
        elif said in FISH_WORDS or not hand:
            if said in FISH_WORDS and not wrong_click_done and hand:
                # A card instead of the deck: nothing happens, her words stay,
                # and the sign points at the deck.
                wrong_click_done = True
                g.act(*e2e.child_card_point(min(hand)), until_dice=True)
                clicks += 1
                after = bubble.read(g.board())
                log("after a wrong click the bubble says %r" % after)
                if after not in FISH_WORDS:
                    fail("after a wrong click the bubble says %r, not her words again" % after)
                wait_for_sign(g, ("kSignDeck",), card_table, "the deck", "sign_deck.png")
            log("fishing (%r)" % said)
            g.act(*e2e.DECK_POINT, until_dice=True)
        else:
            most = max(c for p, c in hand.values())
            s = min(s for s, (p, c) in hand.items() if c == most)
            log("asking for %d + %d (%r)" % (hand[s][0] + (said,)))
            g.act(*e2e.child_card_point(s), until_dice=True)
        clicks += 1
    log("the game of cards took %d clicks, %.0f s" % (clicks, time.monotonic() - started))
    if not wrong_click_done:
        log("the child never had to fish: no wrong click made")

    # --- The whole game of dice.
    closed_this_throw = []
    throw = None
    seen = {"cup": False, "boxes": False, "flash": False, "left": False}
    shots = 0
    ending = False  # a throw no boxes make: the result show runs, nothing is clicked
    started = time.monotonic()
    while True:
        if time.monotonic() - started > 240:
            fail("the game of dice did not end")
        board = g.board()
        t = e2e.Table(g, board)
        if t.is_card_table():
            break
        if ending:
            # The show covers the dice; a click now would reach the next deal.
            time.sleep(0.5)
            shots += 1
            g.shoot("dice_end_%02d.png" % shots)
            continue
        closed = [i for i in range(1, 10) if e2e.box_closed(g, board, i)]
        faces = e2e.landed_faces(board)
        if e2e.dice_in_cup(board, P("DiceInCup")) or not faces:
            if not seen["cup"]:
                seen["cup"] = True
                wait_for_sign(g, ("kSignCup",), dice_table, "the cup", "sign_cup.png")
                learn_die(g)
            log("throwing (closed %s)" % closed)
            closed_this_throw, throw = [], None
            g.click(*CUP)
            # The dice land (or, with a throw no boxes make, the show runs and
            # the card table comes back).
            end = time.monotonic() + 60
            while time.monotonic() < end:
                b = g.board()
                if e2e.Table(g, b).is_card_table() or \
                        (e2e.landed_faces(b) and not e2e.dice_in_cup(b, P("DiceInCup"))):
                    break
                time.sleep(0.05)
            else:
                fail("the dice did not land within 60 s of the click on the cup")
            continue
        if throw is None:
            throw = sum(faces)
            log("thrown: %d + %d = %d" % (faces + (throw,)))
        left = throw - sum(closed_this_throw)
        open_boxes = [i for i in range(1, 10) if i not in closed]
        sets = [c for k in range(1, 5) for c in itertools.combinations(open_boxes, k) if sum(c) == left]
        if not sets:
            # No boxes make it: the game ends by itself; wait for the table to change.
            ending = True
            continue
        # Over an open box the pointer is the pointing hand while the throw is open.
        if "point" not in g.shapes:
            g.learn_shape(box_point(open_boxes[0]), "point", avoid=(g.shapes["arrow"], g.shapes["die"]))
        probes = [(DICE_EMPTY, "arrow"), (CUP, "die")] + [(box_point(i), "point") for i in open_boxes[-2:]]
        if not seen["boxes"]:
            seen["boxes"] = True
            wait_for_sign(g, ("kSignBoxes",), dice_table, "the boxes", "sign_boxes.png")
        too_big = [i for i in open_boxes if i > left]
        if not seen["flash"] and too_big:
            seen["flash"] = True
            b = too_big[0]
            g.click(*box_point(b))
            time.sleep(0.08)
            shot = g.grab()
            part = g.board(shot)[BOX_TOP:BOX_TOP + 120, BOX_LEFT[b]:BOX_LEFT[b] + 56]
            bare = dice_table[BOX_TOP:BOX_TOP + 120, BOX_LEFT[b]:BOX_LEFT[b] + 56]
            redder = float((part[:, :, 0] - part[:, :, 2]).mean() - (bare[:, :, 0] - bare[:, :, 2]).mean())
            g.shoot("box_too_big.png", shot)
            log("box %d, too big for %d, is %.0f redder" % (b, left, redder))
            if redder < 20:
                fail("box %d, too big for what is left (%d), did not flash" % (b, left))
            time.sleep(0.5)
            if e2e.box_closed(g, g.board(), b):
                fail("box %d closed although it is too big" % b)
            dice_idle(g, probes)
            continue
        pick = max(max(c) for c in sets)
        log("closing %d of %d left" % (pick, left))
        others = [i for i in open_boxes if i != pick][-2:]
        g.click(*box_point(pick))
        time.sleep(0.05)
        dice_idle(g, [(DICE_EMPTY, "arrow"), (CUP, "die")] + [(box_point(i), "point") for i in others])
        closed_this_throw.append(pick)
        if len(closed) + 1 == 9:
            ending = True  # every box shut: the show
        if left - pick > 0 and not seen["left"]:
            seen["left"] = True
            g.shoot("total_left.png")
    log("the game of dice took %.0f s; back to the cards" % (time.monotonic() - started))
    # The new game says who starts too (her book of the deal, if any, above
    # it), once the deal is drawn and its books laid down.
    g.wait_idle()
    end = time.monotonic() + 10
    while True:
        # A book of the deal is announced first: the note comes after it.
        said = bubble.read(e2e.settled_table(g).b)
        if said in ("Me starts", None) or time.monotonic() > end:
            break
        time.sleep(0.2)
    g.shoot("new_deal.png")
    log("the new deal's bubble: %r" % said)
    if said == "":
        fail("the new game does not say who starts")
    if said not in ("Me starts", None):
        fail("the new game's bubble says %r, not who starts" % said)
    if not all(seen[k] for k in ("cup", "boxes")):
        fail("not every dice sign was seen: %s" % seen)


if __name__ == "__main__":
    e2e.main(body)
