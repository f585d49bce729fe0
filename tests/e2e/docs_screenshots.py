"""Takes the pictures of the documentation from the real program: plays games
of cards and dice through the window and keeps the moments worth showing.

Writes into OUT_DIR: card-table.png (after the deal), purla-talking.png (her
mouth wide open in the middle of a word), head-pose.png (looking over her
cards), leap.png (the top of her leap, when she hands over three cards),
dice-table.png (the dice landed with their pips), closed-box.png and
firework.png. The leap needs luck: games are played until it shows, at most
MAX_GAMES of them.

Usage: docs_screenshots.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR [MAX_GAMES]
"""
import itertools
import os
import sys
import time

import numpy as np

import pondlet_e2e as e2e
from pondlet_e2e import fail, log, CUP, DICE_EMPTY, box_point

WANTED = ["card-table.png", "purla-talking.png", "head-pose.png", "leap.png",
          "dice-table.png", "closed-box.png", "firework.png"]


class Catcher:
    """Looks at every screen grabbed while the game acts and keeps the first
    one that shows each wanted moment."""

    def __init__(self, game):
        self.g = game
        self.P = game.pictures
        self.got = {}
        self.poses = {s: self.P("HeadLook%d" % s) for s in range(1, 8)}
        leap = self.P("Leap4")
        self.leap_top = leap[:150]

    def keep(self, name, screen):
        if name not in self.got:
            self.got[name] = self.g.shoot(name, screen)

    def __call__(self, screen):
        b = self.g.board(screen)
        if "purla-talking.png" not in self.got:
            if e2e.mismatch(b, e2e.MOUTH[0], e2e.MOUTH[1], self.P("MouthOpen")) == 0 and \
                    e2e.Table(self.g, b).deck() is not None:
                self.keep("purla-talking.png", screen)
        if "head-pose.png" not in self.got:
            # Far to one side, where the turn of her head shows best.
            for s in (1, 7, 2, 6):
                if e2e.mismatch(b, e2e.HEAD[0], e2e.HEAD[1], self.poses[s]) == 0:
                    self.keep("head-pose.png", screen)
                    break
        if "leap.png" not in self.got:
            # The top frame, on its way up or down.
            for at in (e2e.PLACES["kLeapFrame4Up"], e2e.PLACES["kLeapFrame4Down"]):
                if e2e.mismatch(b, *at, self.leap_top) < 0.02:
                    self.keep("leap.png", screen)
                    break
        if "firework.png" not in self.got:
            if e2e.mismatch(b, *e2e.PLACES["kFirework"], self.P("Firework")) < 0.01:
                self.keep("firework.png", screen)


def leap_minded(bot):
    """Asks, when Purla shows a stack of three, for a problem the child holds
    only once: she may well hold the other three of it."""
    plain = bot.choose

    def choose(hand, table):
        if 3 in table.purla_hand().values():
            singles = [s for s, (p, c) in hand.items() if c == 1]
            if singles:
                return bot.rng.choice(singles)
        return plain(hand, table)
    return choose


def dice_game(g, catch):
    """Plays a whole game of dice; returns when the card table is back."""
    known = (g.shapes["arrow"], g.shapes["question"])
    if "die" not in g.shapes:
        g.learn_shape(CUP, "die", avoid=known)
    for throw_no in range(40):
        closed = [i for i in range(1, 10) if e2e.box_closed(g, g.board(), i)]
        open_boxes = [i for i in range(1, 10) if i not in closed]
        probes = [(DICE_EMPTY, "arrow"), (CUP, "die"), (e2e.SKY, "arrow"),
                  (e2e.HELP_FISH, "question")]
        if "point" in g.shapes:
            probes += [(box_point(i), "point") for i in open_boxes[:2]]
        g.click(*CUP)
        faces = None
        end = time.monotonic() + 10
        while time.monotonic() < end:
            screen = g.grab()
            b = g.board(screen)
            catch(screen)
            if not e2e.Table(g, b).is_dice_table():
                break
            faces = e2e.landed_faces(b)
            if faces:
                break
            time.sleep(0.01)
        if not faces:
            # No box can pay the throw: the game of dice ends by itself.
            g.wait_idle(probes, watch=catch)
            return
        time.sleep(0.3)
        catch_screen = g.grab()
        if "dice-table.png" not in catch.got:
            catch.keep("dice-table.png", catch_screen)
        if "point" not in g.shapes:
            g.learn_shape(box_point(open_boxes[0]), "point",
                          avoid=known + (g.shapes["die"],))
            probes += [(box_point(i), "point") for i in open_boxes[:2]]
        throw = sum(faces)
        best = None
        for n in (1, 2, 3, 4):
            for combo in itertools.combinations(sorted(open_boxes, reverse=True), n):
                if sum(combo) == throw:
                    best = combo
                    break
            if best:
                break
        if not best:
            g.wait_idle(probes, watch=catch)
            return
        log("throw %d + %d: closing %s" % (faces + (list(best),)))
        for i in best:
            g.act(*box_point(i), probes=probes, watch=catch)
            b = g.board()
            if "closed-box.png" not in catch.got and e2e.box_closed(g, b, i) and \
                    e2e.landed_faces(b):
                catch.keep("closed-box.png", g.grab())
            if not e2e.Table(g, b).is_dice_table():
                return
    fail("the game of dice did not end")


def body(box):
    max_games = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    g = e2e.game_from_argv(box)
    g.start()
    g.wait_for_deal()
    time.sleep(0.2)
    catch = Catcher(g)
    catch.keep("card-table.png", g.grab())
    g.learn_card_shapes()
    # Purla talking with the cards on the table: a right click on a card.
    hand = {s: v for s, v in e2e.Table(g, g.board()).child_hand().items() if v}
    g.act(*e2e.child_card_point(min(hand)), button=3, watch=catch)
    for game_no in range(max_games):
        bot = e2e.CardBot(g, seed=game_no, watch=catch)
        bot.choose = leap_minded(bot)
        bot.play(max_actions=250)
        dice_game(g, catch)
        missing = [n for n in WANTED if n not in catch.got]
        log("after game %d: missing %s" % (game_no + 1, missing))
        if not missing:
            return
        # Back on the card table after the dice; the next deal is drawn.
        g.wait_idle()
    fail("not every picture was caught: missing %s" % [n for n in WANTED if n not in catch.got])


if __name__ == "__main__":
    e2e.main(body)
