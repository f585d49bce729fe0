"""End-to-end on a 1920x1080 screen: the window grown to the whole screen
shows the board at twice its size (1264x856, centred, every game pixel a 2x2
block) in the tiled surround, and clicks land on the cards they point at: a
right click makes Purla say the card's answer with her mouth moving, a left
click makes her read the card's problem aloud.

Usage: e2e_big_screen_click.py RUN_DIR BMP_DIR FACES_TOOL OUT_DIR
"""
import sys
import time

import numpy as np

import pondlet_e2e as e2e
from pondlet_e2e import fail, log, BOARD_W, BOARD_H, NUMBERS


def body(box):
    g = e2e.dealt_game(box, learn_shapes=False)
    P = g.pictures

    # No window manager under the virtual server: grow the window by hand.
    e2e.run("xdotool", "windowmove", g.win, "0", "0")
    e2e.run("xdotool", "windowsize", g.win, "1920", "1080")
    end = time.monotonic() + 10
    while g.client()[2:] != (1920, 1080):
        if time.monotonic() > end:
            fail("the client area is %dx%d, not 1920x1080" % g.client()[2:])
        time.sleep(0.1)
    g.scale = 2
    # The board at twice its size, centred.
    corner = ((1920 - 2 * BOARD_W) // 2, (1080 - 2 * BOARD_H) // 2)
    # Wait for the repaint at the new size: the board's top rows show at
    # the corner with doubled pixels.
    end = time.monotonic() + 10
    while e2e.mismatch(g.board(), 0, 0, P("CardTable")[:20]) != 0:
        if time.monotonic() > end:
            fail("the board does not show at twice its size in the middle of the screen")
        time.sleep(0.1)
    time.sleep(0.3)
    screen = g.grab()
    g.shoot("big_screen.png", screen)
    ox, oy = g.board_origin()
    if (ox, oy) != corner:
        fail("the board's corner is at (%d,%d), not (%d,%d)" % ((ox, oy) + corner))
    real = screen[oy:oy + 2 * BOARD_H, ox:ox + 2 * BOARD_W].astype(np.int16)
    doubled = np.repeat(np.repeat(real[::2, ::2], 2, axis=0), 2, axis=1)
    blurred = int((real != doubled).any(axis=2).sum())
    log("board pixels that differ from their 2x2 block: %d" % blurred)
    if blurred:
        fail("the board is not drawn with crisp doubled pixels (%d pixels differ)" % blurred)
    tile = P("SurroundTile")
    tile2 = np.repeat(np.repeat(tile, 2, axis=0), 2, axis=1)
    tile_h, tile_w = tile2.shape[:2]
    if (screen[0:tile_h, 0:tile_w].astype(np.int16) != tile2).any(axis=2).mean() > 0.001:
        fail("the surround's first tile (SurroundTile at twice its size) is not at the top left")

    # Clicks at scale 2.
    g.learn_card_shapes()
    t = e2e.Table(g, g.board())
    hand = {s: v for s, v in t.child_hand().items() if v}
    if not hand:
        fail("no card of the child's could be read at twice the size")
    s = max(hand)
    (a, b), _ = hand[s]
    seen = []

    def watch(scr):
        board = g.board(scr)
        for n in ("MouthClosed", "MouthHalfOpen", "MouthOpen"):
            if e2e.mismatch(board, e2e.MOUTH[0], e2e.MOUTH[1], P(n)) == 0:
                if not seen or seen[-1] != n:
                    seen.append(n)
                return

    heard = g.act(*e2e.child_card_point(s), button=3, watch=watch)
    said = [n for _, n in heard]
    log("right click on %d + %d: heard %s; mouth %s" % (a, b, said, seen))
    if said[:2] != ["thats.wav", NUMBERS[a + b]]:
        fail("the right click on %d + %d did not say \"that's %d\" (heard %s)" % (a, b, a + b, said))
    if "MouthHalfOpen" not in seen or "MouthOpen" not in seen:
        fail("Purla's mouth did not move at twice the size: %s" % seen)

    heard = g.act(*e2e.child_card_point(s))
    said = [n for _, n in heard]
    log("left click on %d + %d: heard %s" % (a, b, said))
    if said[:3] != [NUMBERS[a], "plus.wav", NUMBERS[b]]:
        fail("the left click on %d + %d was not read aloud (heard %s)" % (a, b, said))
    g.shoot("big_screen_after_request.png")


if __name__ == "__main__":
    e2e.main(body)
