"""End-to-end: a whole game of cards and the dice game after it, played with
the keys alone through the real window; the pointer never moves.

The first key shows the focus ring; Right and Left walk it over the child's
cards, the deck, Purla's head and the fishes; Return clicks where it stands.
The bot plays the cards correctly as the mouse bot does (it reads its hand
from the screen and hears what Purla asks for), then throws the dice with
Return on the cup and closes boxes with the digit keys until the dice game
ends and a new game of cards is dealt.

The game takes no key while it acts, and drops the keys pressed meanwhile
on the card table: a key that moves the ring tells that it is free again.
Screenshots show the ring on a card, the deck, Purla's head, the cup and a box.

Usage: e2e_keys.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR
"""
import itertools
import time

import numpy as np

import pondlet_e2e as e2e
from e2e_next_steps import Bubble
from pondlet_e2e import fail, log, NUMBERS

FOCUS = e2e._FACTS["focus"]
BRIGHT = np.array(e2e._FACTS["ringColours"]["bright"], dtype=np.int16)
DARK = np.array(e2e._FACTS["ringColours"]["dark"], dtype=np.int16)
OUTER, BAND, INNER = e2e._FACTS["ringBands"]
RING_WIDTH = OUTER + BAND + INNER
CARD_STOPS = ["Card%d" % s for s in range(1, 8)] + ["Deck", "PurlaHead", "HelpFish", "ByeFish"]
DICE_STOPS = ["Cup"] + ["Box%d" % b for b in range(1, 10)] + ["GoFishFish", "DiceHelpFish"]


def ring_shown(board, stop):
    """The ring of a stop: a dark line, the bright band and a dark line down
    from the middle of its top edge."""
    x, y, w, h = FOCUS[stop]["ring"]
    mx = x + w // 2
    return ((board[y, mx] == DARK).all() and (board[y + OUTER, mx] == BRIGHT).all()
            and (board[y + OUTER + BAND, mx] == DARK).all())


class Keys:
    """The keyboard player: finds the ring, walks it, presses Return."""

    def __init__(self, g):
        self.g = g
        self.shots = {}

    def where(self, board=None):
        board = self.g.board() if board is None else board
        shown = [s for s in CARD_STOPS + DICE_STOPS if ring_shown(board, s)]
        if len(shown) > 1:
            fail("the ring shows on %s at once" % shown)
        return shown[0] if shown else None

    def moved(self, key, before, timeout=0.4):
        """Presses a key; the ring's place once it differs from before, or None."""
        self.g.key(key)
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            now = self.where()
            if now is not None and now != before:
                return now
            time.sleep(0.01)
        return None

    def free(self, timeout=90):
        """Waits until the game takes keys again: a Right moves the ring.
        Returns where the ring stands then."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.g.check_running()
            before = self.where()
            if before is None:
                # No ring: the game is acting (it took the ring off), or the
                # ring was never shown; a key shows it once the game is free.
                self.g.key("Right")
                t = time.monotonic()
                while time.monotonic() - t < 0.4:
                    now = self.where()
                    if now is not None:
                        return now
                    time.sleep(0.01)
                continue
            now = self.moved("Right", before)
            if now is not None:
                return now
        fail("the game took no key for %d s" % timeout)

    def go(self, stop, order, timeout=60):
        """Walks the ring to a stop of the screen's order (Right or Left,
        whichever is shorter); each key that moves it shows the game took it."""
        end = time.monotonic() + timeout
        at = self.where()
        if at is None:
            at = self.free()
        while at != stop:
            if time.monotonic() > end:
                fail("the ring did not reach %s (it stands on %s)" % (stop, at))
            present = [s for s in order if s in (at, stop) or not s.startswith("Card") or self.card_held(s)]
            if at not in present:
                fail("the ring stands on %s, no target of this screen" % at)
            i, j = present.index(at), present.index(stop)
            forward = (j - i) % len(present)
            key = "Right" if forward <= len(present) - forward else "Left"
            now = self.moved(key, at)
            at = now if now is not None else self.free()
        return at

    def card_held(self, stop):
        return bool(self.table_cards.get(int(stop[4:])))

    def act(self, stop, order, key="Return", shot=None):
        """Walks to the stop and presses the key there; returns what was
        heard. Then parks the ring where it covers nothing the bot reads."""
        self.go(stop, order)
        if shot and shot not in self.shots:
            self.shots[shot] = self.g.shoot("ring_on_%s.png" % shot)
        mark = self.g.audio.samples_written()
        self.g.key(key)
        time.sleep(0.1)
        self.free()
        self.g.audio.settle()
        heard = self.g.sounds.heard(self.g.audio.read(mark))
        self.park()
        return heard

    def park(self):
        """The ring on a fish: the cards, the deck, the cup and the boxes
        are read from the screen, and the ring would cover them."""
        at = self.free()
        self.go("HelpFish" if at in CARD_STOPS else "DiceHelpFish",
                CARD_STOPS if at in CARD_STOPS else DICE_STOPS)


class KeyCardBot(e2e.CardBot):
    """The mouse bot's play, its clicks made with the keys."""

    def __init__(self, game, keys, seed=None):
        super().__init__(game, seed)
        self.keys = keys

    def _act(self, bx, by):
        self.actions += 1
        t = e2e.Table(self.g, self.g.board())
        self.keys.table_cards = {s: v for s, v in t.child_hand().items() if v}
        if (bx, by) == e2e.DECK_POINT:
            stop = "Deck"
        else:
            stop = next(("Card%d" % s for s in range(1, 8) if e2e.child_card_point(s) == (bx, by)), None)
            if stop is None:
                fail("the bot clicked %s, no target of the keys" % ((bx, by),))
        shot = "deck" if stop == "Deck" else "card"
        return self.keys.act(stop, CARD_STOPS, shot=shot)


def boxes_for(total, open_boxes):
    """One to four open boxes that make the throw, the largest boxes first, or None."""
    for n in range(1, 5):
        for combo in itertools.combinations(sorted(open_boxes, reverse=True), n):
            if sum(combo) == total:
                return list(combo)
    return None


def body(box):
    g = e2e.game_from_argv(box)
    bubble = Bubble(g.faces_tool, g.out_dir)
    g.start()
    g.wait_for_deal()
    P = g.pictures
    keys = Keys(g)
    keys.table_cards = {}
    run = e2e.run
    run("xdotool", "windowfocus", g.win)
    time.sleep(0.2)
    pointer_at = run("xdotool", "getmouselocation")

    # --- Nothing shows until a key is pressed; the first key shows the ring
    # on the first card and does nothing else.
    if keys.where() is not None:
        fail("the ring shows before any key was pressed")
    # The deck shows before the deal is over: the books of the deal (Purla
    # says each and it flies to its pile) are laid down after it, and the
    # note of who starts comes last. Under load that takes a while.
    end = time.monotonic() + 60
    while bubble.read(g.board()) != "Me starts":
        if time.monotonic() > end:
            fail("the bubble never said who starts")
        time.sleep(0.05)
    # The disk driver writes what the game queued, the more so behind it on
    # a loaded machine, and silence once the queue is empty. Nothing is
    # queued after the note: a quarter second of silence written after it
    # means all the deal's sounds are out, and the first key's mark comes
    # after them. A device that fell asleep meanwhile (after 4 quiet
    # seconds) writes nothing more; the next sound begins its file anew.
    after_note = g.audio.samples_written()
    quiet = int(0.25 * e2e.AudioTap.RATE)
    grew_at, size = time.monotonic(), after_note
    end = time.monotonic() + 30
    while True:
        tail = g.audio.read(after_note)
        if len(tail) >= quiet and not tail[-quiet:].any():
            break
        if g.audio.samples_written() != size:
            grew_at, size = time.monotonic(), g.audio.samples_written()
        elif time.monotonic() - grew_at > 2:
            break  # asleep
        if time.monotonic() > end:
            fail("the sound of the deal did not end within 30 s")
        time.sleep(0.02)
    mark = g.audio.samples_written()
    g.key("Right")
    end = time.monotonic() + 5
    while keys.where() is None and time.monotonic() < end:
        time.sleep(0.02)
    # The game took the key, so the deal is over (under load it may still be
    # settling when its deck first shows): the hand is read as it stands now,
    # the card under the ring inside the ring's bands.
    at = keys.where()
    t = e2e.settled_table(g)
    hand = {}
    for s in range(1, 8):
        v = t.child_slot(s, inset=RING_WIDTH + 1 if at == "Card%d" % s else 0)
        if v:
            hand[s] = v
    first = "Card%d" % min(hand) if hand else None
    if at != first:
        fail("the first key showed the ring on %s, not on the first card %s" % (at, first))
    g.audio.settle()
    heard = g.sounds.heard(g.audio.read(mark))
    if heard:
        fail("the first key did more than show the ring: %s was heard" % [n for _, n in heard])

    # --- "?" on a card: Purla says its answer.
    keys.table_cards = hand
    s0 = min(hand)
    (a, b), _ = hand[s0]
    heard = keys.act("Card%d" % s0, CARD_STOPS, key="question")
    if [n for _, n in heard][-2:] != ["thats.wav", NUMBERS[a + b]]:
        fail("\"?\" on %d + %d did not say \"that's %d\" (heard %s)" % (a, b, a + b, heard))
    # The ring on Purla's head.
    keys.go("PurlaHead", CARD_STOPS)
    keys.shots["head"] = g.shoot("ring_on_head.png")
    keys.park()

    # --- The whole game of cards.
    started = time.monotonic()
    bot = KeyCardBot(g, keys, seed=1)
    actions = bot.play(max_actions=250, deadline=started + 500)
    log("the game of cards took %d actions by key, %.1f s" % (actions, time.monotonic() - started))

    # --- The dice game.
    board = g.board()
    if not e2e.Table(g, board).is_dice_table():
        fail("the dice table does not show after the game of cards")
    throws = 0
    while True:
        keys.park()
        board = g.board()
        if e2e.Table(g, board).is_card_table():
            break
        if not e2e.dice_in_cup(board, P("DiceInCup")):
            fail("the dice are neither in the cup nor has the game ended")
        keys.act("Cup", DICE_STOPS, shot="cup")
        throws += 1
        board = g.board()
        if e2e.Table(g, board).is_card_table():
            log("throw %d: no boxes made it; the dice game ended" % throws)
            break
        faces = e2e.landed_faces(board)
        if not faces:
            fail("the dice did not land with pips after Return on the cup")
        open_boxes = [i for i in range(1, 10) if not e2e.box_closed(g, board, i)]
        pick = boxes_for(sum(faces), open_boxes)
        log("throw %d: %d and %d; open %s; closing %s" % (throws, faces[0], faces[1], open_boxes, pick))
        if pick is None:
            fail("no boxes make %d, yet the dice game goes on" % sum(faces))
        for i in pick:
            if "box" not in keys.shots:
                keys.go("Box%d" % i, DICE_STOPS)
                keys.shots["box"] = g.shoot("ring_on_box.png")
            keys.park()
            g.key(str(i))
            time.sleep(0.1)
            keys.park()
            board = g.board()
            if e2e.Table(g, board).is_card_table():
                break
            if not e2e.box_closed(g, board, i):
                fail("the digit %d did not close box %d" % (i, i))
        if throws > 20:
            fail("the dice game did not end in 20 throws")

    board = g.board()
    t = e2e.Table(g, board)
    g.shoot("new_deal.png")
    if not t.is_card_table() or t.deck() != "stack":
        fail("the end of the dice game did not lead to a new deal")
    if run("xdotool", "getmouselocation") != pointer_at:
        fail("the pointer moved")
    missing = [n for n in ("card", "deck", "head", "cup", "box") if n not in keys.shots]
    if missing:
        fail("no screenshot of the ring on %s" % ", ".join(missing))
    log("played by keys: %d card actions, %d throws" % (actions, throws))


if __name__ == "__main__":
    e2e.main(body)
