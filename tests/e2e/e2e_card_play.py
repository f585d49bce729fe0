"""End-to-end: the first turns of a game of cards through the real window.

A right click on one of the child's cards makes Purla say its answer with her
mouth moving. A left click on a card is a request: Purla reads the problem
aloud and either hands her cards of it over or sends the child fishing; the
deck then gives him a card. When the turn has passed to her she asks for a
sum and waits (the Go Fish label lies on the deck): a card of another sum is
refused with an objection and moves nothing; the right card goes over to her,
or, when the child holds none, the deck lets her fish.

Usage: e2e_card_play.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR
"""
import sys

import pondlet_e2e as e2e
from pondlet_e2e import fail, log, NUMBERS


def names(heard):
    return [n for _, n in heard]


def say(heard):
    return " ".join(n[:-4] for n in names(heard))


def in_order(heard, wanted):
    """Whether the sounds of wanted were heard in this order (others between)."""
    it = iter(names(heard))
    return all(any(n == w for n in it) for w in wanted)


def card_count(hand):
    return sum(v[1] for v in hand.values() if v)


def body(box):
    g = e2e.dealt_game(box)
    P = g.pictures
    shot = [0]

    def snap(what):
        shot[0] += 1
        return g.shoot("%02d_%s.png" % (shot[0], what))

    def table():
        return e2e.settled_table(g)

    slot_point = e2e.child_card_point

    # --- A right click: Purla says the card's answer, her mouth moving.
    hand = {s: v for s, v in table().child_hand().items() if v}
    s0 = min(hand)
    (a, b), _ = hand[s0]
    mouths = {n: P(n) for n in ("MouthClosed", "MouthHalfOpen", "MouthOpen")}
    face_x, face_y = e2e.PLACES["kTalkFace"]
    face_w, face_h = e2e.size("TalkFace1")
    rest_face = P("CardTable")[face_y:face_y + face_h, face_x:face_x + face_w]
    seen = []

    def watch_mouth(screen):
        board = g.board(screen)
        for n, pic in mouths.items():
            if e2e.mismatch(board, e2e.MOUTH[0], e2e.MOUTH[1], pic) == 0:
                if not seen or seen[-1] != n:
                    seen.append(n)
                if n == "MouthOpen" and not any(f.endswith("talking.png") for f in shot_files):
                    shot_files.append(g.shoot("purla_talking.png", screen))
                return
        if not seen or seen[-1] != "other":
            seen.append("other")

    shot_files = []
    heard = g.act(*slot_point(s0), button=3, watch=watch_mouth)
    log("right click on %d + %d: heard %s; mouth frames %s" % (a, b, say(heard), seen))
    if not in_order(heard, ["thats.wav", NUMBERS[a + b]]):
        fail("a right click on %d + %d did not say \"that's %d\" (heard %s)" % (a, b, a + b, say(heard)))
    if "MouthHalfOpen" not in seen or "MouthOpen" not in seen:
        fail("Purla's mouth did not move through its open frames while she spoke: %s" % seen)
    if "other" in seen:
        fail("the mouth rectangle showed a picture that is none of the mouth frames: %s" % seen)
    board = g.board()
    if e2e.mismatch(board, e2e.MOUTH[0], e2e.MOUTH[1], P("MouthClosed")) != 0 or \
            e2e.mismatch(board, face_x, face_y, rest_face, rows=30) != 0:
        fail("Purla's face did not come back to rest after speaking")
    snap("right_click")

    # --- The child's requests until Purla sends him fishing, then the fish.
    bot = e2e.CardBot(g)
    fished = False
    for attempt in range(8):
        t = table()
        before = {s: v for s, v in t.child_hand().items() if v}
        purla_before = sum(t.purla_hand().values())
        if not before:
            fail("the child has no cards to ask with")
        # Ask for each problem in turn, so a request Purla answered is not repeated.
        order = sorted(before)
        s = order[attempt % len(order)]
        (a, b), count = before[s]
        heard = g.act(*slot_point(s))
        log("request %d + %d: heard %s" % (a, b, say(heard)))
        if not in_order(heard, [NUMBERS[a], "plus.wav", NUMBERS[b]]):
            fail("Purla did not read %d + %d aloud (heard %s)" % (a, b, say(heard)))
        t = table()
        after = {s: v for s, v in t.child_hand().items() if v}
        purla_after = sum(t.purla_hand().values())
        if any(n in e2e.FISH_LINES for n in names(heard)):
            snap("sent_fishing")
            if after != before or purla_after != purla_before:
                fail("cards moved although Purla sent the child fishing")
            # Only the deck answers now: a click on a card does nothing.
            quiet = g.act(*slot_point(s))
            if quiet or {s: v for s, v in table().child_hand().items() if v} != before:
                fail("a card click while the child must fish did something (heard %s)" % say(quiet))
            heard = g.act(*e2e.DECK_POINT)
            log("fish: heard %s" % say(heard))
            t = table()
            fish_hand = {s: v for s, v in t.child_hand().items() if v}
            snap("fished")
            gained = card_count(fish_hand) - card_count(before)
            books = any(n in ("ubookof.wav", "ufour.wav") for n in names(heard))
            if gained != 1 and not books:
                fail("the fish from the deck gave the child %d cards" % gained)
            bot.read_state(heard)
            fished = True
            if bot.purla_waits:
                break
            log("the child drew what he asked for and asks again")
            fished = False
            continue
        # Purla held the problem: her cards of it came over.
        snap("cards_given")
        gained = card_count(after) - card_count(before)
        if purla_after >= purla_before:
            fail("Purla answered %d + %d but her cards did not go (%d before, %d after)"
                 % (a, b, purla_before, purla_after))
        if gained <= 0 and not any(n in ("ubookof.wav", "ufour.wav") for n in names(heard)):
            fail("Purla's cards did not reach the child")
        bot.read_state(heard)
        if bot.purla_waits:
            break
    if not bot.purla_waits:
        fail("the turn never passed to Purla in 8 requests")
    log("Purla asks for %s" % bot.asked)

    # --- Purla's request: the Go Fish label shows; a wrong card is refused.
    t = table()
    if t.deck() in ("stack", "one") and not t.go_fish_label():
        fail("Purla waits for an answer but the deck shows no Go Fish label")
    q = bot.asked
    if q is None:
        fail("no number heard in Purla's request")
    hand = {s: v for s, v in t.child_hand().items() if v}
    right = [s for s, (p, c) in hand.items() if e2e.sum_of(p) == q]
    wrong = [s for s, (p, c) in hand.items() if e2e.sum_of(p) != q]
    purla_before = sum(t.purla_hand().values())
    if wrong:
        s = wrong[0]
        heard = g.act(*slot_point(s))
        log("wrong card %d + %d: heard %s" % (hand[s][0] + (say(heard),)))
        snap("objection")
        expect = ["comeon.wav", NUMBERS[q]] if right else \
            ["thats.wav", NUMBERS[e2e.sum_of(hand[s][0])], "gimme.wav", NUMBERS[q]]
        if not in_order(heard, expect):
            fail("the wrong card was not refused with %s (heard %s)"
                 % (" ".join(n[:-4] for n in expect), say(heard)))
        t = table()
        if {s: v for s, v in t.child_hand().items() if v} != hand or sum(t.purla_hand().values()) != purla_before:
            fail("cards moved after a wrong answer")
        if t.deck() in ("stack", "one") and not t.go_fish_label():
            fail("Purla's request did not stand after the objection")
    if right:
        s = right[0]
        heard = g.act(*slot_point(s))
        log("right card %d + %d: heard %s" % (hand[s][0] + (say(heard),)))
        snap("answered")
        t = table()
        after = t.child_slot(s)
        if after is not None and after[0] == hand[s][0]:
            fail("the asked card %d + %d stayed in the child's hand" % hand[s][0])
    else:
        heard = g.act(*e2e.DECK_POINT)
        log("Go Fish for Purla: heard %s" % say(heard))
        snap("purla_fished")
        t = table()
        purla_after = sum(t.purla_hand().values())
        books = any(n in ("bookof.wav", "ifour.wav") for n in names(heard))
        if purla_after != purla_before + 1 and not books:
            fail("Purla did not draw one card from the deck (%d before, %d after)"
                 % (purla_before, purla_after))


if __name__ == "__main__":
    e2e.main(body)
