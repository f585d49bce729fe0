"""Shared pieces of the end-to-end games (imported, not run).

The real program runs under the virtual X server that the wrapper script
started. It is driven with xdotool only (pointer moves, clicks, keys) and read
back from the screen (the X server's picture of the window), from the shape
of the pointer the window shows, and from its sound output (SDL's disk audio
driver writes the mixed output, 22050 Hz mono 16-bit, in real time; a line of
Purla's is recognised by finding the exact samples of its WAV file in it).
"""

import ctypes
import hashlib
import json
import os
import random
import subprocess
import sys
import time
import traceback
import wave

import numpy as np
from PIL import Image, ImageGrab

TITLE = "Purla's Pondlet"
SETUP_TITLE = "Enter Player Name"


def _board_facts():
    """The board's places and the pictures, from the game's own constants:
    e2e_board_places prints them; it is built beside the faces tool, the
    third argument of every script."""
    tool = os.path.join(os.path.dirname(os.path.abspath(sys.argv[3])), "e2e_board_places")
    r = subprocess.run([tool], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise SystemExit("%s failed: %s" % (tool, r.stderr.strip()))
    return json.loads(r.stdout)


_FACTS = _board_facts()
PLACES = _FACTS["places"]      # board/board_places.h, by the names it gives them
PICTURES = _FACTS["pictures"]  # resources/pictures.h: number, width, height by name
BOARD_W, BOARD_H = _FACTS["board"]
NAME_PLATE = tuple(_FACTS["namePlate"])  # x, y, w, h of the faces tool's name plates


def size(name):
    return PICTURES[name]["width"], PICTURES[name]["height"]


def centre(area):
    """The middle of a board area [left, top, right, bottom]."""
    left, top, right, bottom = area
    return (left + right) // 2, (top + bottom) // 2


_TABLE = PLACES["kTablePositions"]  # 1 to 7 Purla's slots, 8 to 14 the child's
PURLA_SLOT_X = [None] + [_TABLE[s][0] for s in range(1, 8)]
PURLA_SLOT_Y = _TABLE[1][1]
CHILD_SLOT_X = [None] + [_TABLE[7 + s][0] for s in range(1, 8)]
CHILD_SLOT_Y = _TABLE[8][1]
CARD_BAND = PLACES["kCardBand"]
STACK_EDGE_STEP = PLACES["kStackEdgeStep"]  # each further card of a stack shows an edge this much higher
STACK_EDGE_ROWS = PLACES["kStackEdgeRows"]  # the rows of that edge
DECK = tuple(PLACES["kDeck"])
MOUTH = tuple(PLACES["kMouth"]) + size("MouthClosed")
HEAD = tuple(PLACES["kHead"]) + size("HeadLook1")
LEFT_EYE = tuple(PLACES["kLeftEye"])
RIGHT_EYE = tuple(PLACES["kRightEye"])
BOX_LEFT = [None] + PLACES["kBoxLeft"][1:]
BOX_TOP = PLACES["kBoxTop"]
STRIP_TOP = PLACES["kStripTop"]
LANDED = tuple(PLACES["kLanded"]) + size("DiceLanded")

# Where a click on the deck, a card of the child's or a box lands.
DECK_POINT = centre(PLACES["kDeckArea"])


def child_card_point(s):
    return CHILD_SLOT_X[s] + size("PlayerCard")[0] // 2, CHILD_SLOT_Y + size("PlayerCard")[1] // 2


def box_point(i):
    w, h = size("BoxShutter")
    return BOX_LEFT[i] + w // 2, BOX_TOP + h // 2


# Places on the card table where the pointer has a fixed shape in every state.
HELP_FISH = centre(PLACES["kHelpFish"])  # question mark
SKY = (600, 100)        # arrow: above the board's right side, in no area
# On the dice table.
DICE_EMPTY = (600, 410)  # arrow: below the landed dice, in no area
CUP = centre(PLACES["kCupArea"])  # the die while a throw is due
DICE_GO_FISH = centre(PLACES["kDiceGoFishFish"])


def _inside(point, area):
    return area[0] <= point[0] <= area[2] and area[1] <= point[1] <= area[3]


# The arrow probes lie in none of their table's areas that react to the pointer.
for _probe, _areas in ((SKY, ("kByeFish", "kHelpFish", "kPurlaHead", "kPlayerRow", "kDeckArea")),
                       (DICE_EMPTY, ("kCupArea", "kDiceHelpFish", "kDiceGoFishFish"))):
    for _name in _areas:
        if _inside(_probe, PLACES[_name]):
            raise SystemExit("the arrow probe %s lies in %s" % (_probe, _name))

REQUEST_LINES = ("gimme.wav", "cardwith.wav", "cani.wav", "comeon.wav")
TURN_LINES = ("yourturn.wav", "turnnow.wav")
FISH_LINES = ("gofish.wav", "pickcard.wav")
NUMBERS = tuple("%d.wav" % n for n in range(13))


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def log(message):
    print("[%7.2f] %s" % (time.monotonic() - _T0, message), flush=True)


_T0 = time.monotonic()


def run(*cmd, check=False):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if check and r.returncode != 0:
        fail("%s failed: %s" % (" ".join(cmd), r.stderr.strip()))
    return r.stdout


def shown_windows(title):
    """The shown (mapped) windows with exactly this title. SDL may replace a
    window, still hidden, by a new one when it sets up its renderer, so a
    window is looked for only once it shows."""
    return run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % title).split()


# --- Pictures -----------------------------------------------------------------

class Pictures:
    """The baked 8-bit bitmaps by the names of resources/pictures.h, as RGB
    arrays; masks are black where opaque."""

    def __init__(self, bmp_dir):
        self.dir = bmp_dir
        self.cache = {}

    def __call__(self, name):
        if name not in self.cache:
            path = os.path.join(self.dir, "BITMAP_%d.bmp" % PICTURES[name]["number"])
            self.cache[name] = np.asarray(Image.open(path).convert("RGB")).astype(np.int16)
        return self.cache[name]

    def mask(self, name):
        return self(name).max(axis=2) == 0


def region(board, x, y, w, h):
    return board[y:y + h, x:x + w]


def mismatch(board, x, y, picture, opaque=None, rows=None):
    """Share of the picture's (opaque) pixels that the board does not show exactly."""
    h, w = picture.shape[:2]
    if rows is not None:
        picture = picture[:rows]
        opaque = opaque[:rows] if opaque is not None else None
        h = rows
    got = region(board, x, y, w, h)
    if got.shape[:2] != (h, w):
        return 1.0
    differs = (got != picture).any(axis=2)
    if opaque is not None:
        return float(differs[opaque].mean()) if opaque.any() else 1.0
    return float(differs.mean())


def save_png(array, path):
    Image.fromarray(np.asarray(array, dtype=np.uint8)).save(path)


# --- Sounds -------------------------------------------------------------------

def _find_all(stream, window):
    """Indices where window occurs in stream exactly."""
    n = len(window)
    if len(stream) < n:
        return np.zeros(0, dtype=np.int64)
    cand = np.nonzero(stream[:len(stream) - n + 1] == window[0])[0]
    for k in range(1, n):
        if cand.size == 0:
            break
        cand = cand[stream[cand + k] == window[k]]
    return cand


class SoundBank:
    """A short run of samples of each WAV file that no other file contains."""

    WINDOW = 24

    def __init__(self, run_dir):
        self.samples = {}
        for name in sorted(os.listdir(run_dir)):
            if not name.endswith(".wav"):
                continue
            with wave.open(os.path.join(run_dir, name)) as w:
                if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, 22050):
                    continue
                self.samples[name] = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
        self.signature = {}
        for name, s in self.samples.items():
            loud = np.nonzero(np.abs(s.astype(np.int32)) > 1500)[0]
            # Early in the sound: a line can be cut off by the next one.
            for start in loud[: 4000: 97]:
                window = s[start:start + self.WINDOW]
                if len(window) < self.WINDOW or len(set(window.tolist())) < 8:
                    continue
                if all(_find_all(o, window).size == 0 for n, o in self.samples.items() if n != name):
                    self.signature[name] = (int(start), window)
                    break

    def heard(self, stream, names=None):
        """(start sample, name) of every sound of names found in stream, in order."""
        found = []
        for name in names if names is not None else self.signature:
            if name not in self.signature:
                continue
            start, window = self.signature[name]
            for i in _find_all(stream, window):
                found.append((int(i) - start, name))
        found.sort()
        return found


class AudioTap:
    """The sound output as the disk driver writes it."""

    RATE = 22050

    def __init__(self, path):
        self.path = path

    def samples_written(self):
        try:
            return os.path.getsize(self.path) // 2
        except OSError:
            return 0

    def read(self, start=0):
        """The samples from start on. The game closes its sound device after
        a few quiet seconds and the driver begins the file anew when the next
        sound opens it: a file shorter than start holds only what came since."""
        try:
            with open(self.path, "rb") as f:
                if os.fstat(f.fileno()).st_size < 2 * start:
                    start = 0
                f.seek(2 * start)
                data = f.read()
        except OSError:  # the sound is off: nothing is written
            data = b""
        return np.frombuffer(data[: len(data) // 2 * 2], dtype="<i2")

    def settle(self, extra_s=0.3):
        """Waits until the output of the last extra_s seconds has been written."""
        if not os.path.exists(self.path):
            return
        want = self.samples_written() + int(extra_s * self.RATE)
        end = time.monotonic() + 3
        while self.samples_written() < want and time.monotonic() < end:
            time.sleep(0.02)


# --- The pointer's shape -----------------------------------------------------

class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class PointerShape:
    """Reads the pointer image the X server shows (XFixes)."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xfixes = ctypes.CDLL("libXfixes.so.3")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
        self.xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            fail("cannot open the display %s" % display)

    def __call__(self):
        p = self.xfixes.XFixesGetCursorImage(self.display)
        if not p:
            return None
        c = p.contents
        n = c.width * c.height
        pixels = np.ctypeslib.as_array(c.pixels, shape=(n,)).astype(np.uint32)
        key = "%dx%d@%d,%d:%s" % (c.width, c.height, c.xhot, c.yhot,
                                  hashlib.md5(pixels.tobytes()).hexdigest()[:10])
        self.x11.XFree(p)
        return key


# --- The running game ---------------------------------------------------------

class Game:
    def __init__(self, run_dir, bmp_dir, faces_tool, out_dir, scale=1):
        self.run_dir = os.path.abspath(run_dir)
        self.out_dir = os.path.abspath(out_dir)
        os.makedirs(self.out_dir, exist_ok=True)
        self.pictures = Pictures(bmp_dir)
        self.faces_tool = faces_tool
        self.scale = scale
        self.display = os.environ.get("DISPLAY", "")
        if not self.display:
            fail("no DISPLAY")
        self.pointer = PointerShape(self.display)
        self.sounds = SoundBank(self.run_dir)
        missing = [n for n in NUMBERS + REQUEST_LINES + TURN_LINES + FISH_LINES
                   if n in self.sounds.samples and n not in self.sounds.signature]
        if missing:
            fail("no telling samples found for %s" % ", ".join(missing))
        self.audio = AudioTap(os.path.join(self.out_dir, "audio.raw"))
        self.proc = None
        self.win = None
        self.shapes = {}
        self.faces = None
        self.jitter = 0
        self.shots = 0

    # -- start and stop
    def load_faces(self, names=()):
        faces_dir = os.path.join(self.out_dir, "faces")
        os.makedirs(faces_dir, exist_ok=True)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        r = subprocess.run([self.faces_tool, faces_dir] + list(names), env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, timeout=30)
        if r.returncode != 0:
            fail("the card faces could not be rendered: %s" % r.stdout)
        self.faces = {}
        for a in range(7):
            for b in range(7):
                img = Image.open(os.path.join(faces_dir, "face_%d_%d.ppm" % (a, b)))
                self.faces[(a, b)] = np.asarray(img.convert("RGB")).astype(np.int16)
        self.name_plates = {}
        for name in names:
            img = Image.open(os.path.join(faces_dir, "name_%s.ppm" % name))
            self.name_plates[name] = np.asarray(img.convert("RGB")).astype(np.int16)

    def start(self, extra_env=None):
        if self.faces is None:
            self.load_faces()
        if os.path.exists(self.audio.path):
            os.remove(self.audio.path)
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio.path)
        env.update(extra_env or {})
        self.log_file = open(os.path.join(self.out_dir, "pondlet.log"), "w")
        self.proc = subprocess.Popen(["./pondlet"], cwd=self.run_dir, env=env,
                                     stdout=self.log_file, stderr=subprocess.STDOUT)
        self.started = time.monotonic()
        end = time.monotonic() + 15
        while time.monotonic() < end:
            out = shown_windows(TITLE)
            if out:
                self.win = out[0]
                break
            self.check_running()
            time.sleep(0.1)
        else:
            fail("no window titled \"%s\"" % TITLE)
        # The first window opens at the largest whole scale that fits the screen.
        x, y, w, h = self.client()
        self.scale = max(1, min(w // BOARD_W, h // BOARD_H))
        log("window %s, %dx%d at %dx" % (self.win, w, h, self.scale))

    def check_running(self):
        if self.proc is not None and self.proc.poll() is not None:
            fail("the program ended with status %s" % self.proc.returncode)

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(5)
        self.proc = None

    # -- geometry
    def client(self):
        info = run("xwininfo", "-id", self.win)
        vals = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"):
                if line.startswith(key):
                    vals[key] = int(line.split(":")[1])
        return (vals["Absolute upper-left X:"], vals["Absolute upper-left Y:"],
                vals["Width:"], vals["Height:"])

    def board_origin(self):
        """Real screen position of the board's top-left pixel."""
        x, y, w, h = self.client()
        lw, lh = w // self.scale, h // self.scale
        ox = (lw - BOARD_W) // 2 if lw > BOARD_W or lh > BOARD_H else 0
        oy = (lh - BOARD_H) // 2 if lw > BOARD_W or lh > BOARD_H else 0
        return x + ox * self.scale, y + oy * self.scale

    def to_screen(self, bx, by):
        ox, oy = self.board_origin()
        return ox + bx * self.scale + self.scale // 2, oy + by * self.scale + self.scale // 2

    # -- looking
    def grab(self):
        return np.asarray(ImageGrab.grab(xdisplay=self.display))

    def client_picture(self, screen=None):
        screen = self.grab() if screen is None else screen
        x, y, w, h = self.client()
        return screen[y:y + h, x:x + w]

    def board(self, screen=None):
        """The board in game pixels (every scale-th real pixel)."""
        screen = self.grab() if screen is None else screen
        ox, oy = self.board_origin()
        s = self.scale
        b = screen[oy:oy + BOARD_H * s:s, ox:ox + BOARD_W * s:s]
        return b.astype(np.int16)

    def shoot(self, name, screen=None):
        """Saves the client area; returns the file name."""
        path = os.path.join(self.out_dir, name)
        save_png(self.client_picture(screen), path)
        log("screenshot %s" % path)
        return path

    # -- acting
    def move(self, bx, by):
        x, y = self.to_screen(bx, by)
        run("xdotool", "mousemove", str(x), str(y))

    def click(self, bx, by, button=1):
        x, y = self.to_screen(bx, by)
        run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def key(self, name):
        run("xdotool", "key", name)

    # -- waiting for the program
    def learn_shape(self, place, name, avoid=(), timeout=30):
        """Moves the pointer to place until it shows a shape not among avoid."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.check_running()
            self.jitter ^= 1
            self.move(place[0] + self.jitter, place[1])
            t = time.monotonic()
            while time.monotonic() - t < 0.2:
                shape = self.pointer()
                if shape is not None and shape not in avoid:
                    self.shapes[name] = shape
                    return shape
                time.sleep(0.01)
        fail("the pointer never took its %s shape" % name)

    def learn_card_shapes(self):
        arrow = self.learn_shape(SKY, "arrow", avoid=())
        self.learn_shape(HELP_FISH, "question", avoid=(arrow,))

    def wait_idle(self, probes=None, timeout=90, watch=None, until_dice=False):
        """Waits until the program handles input again.

        While a handler runs, pointer moves wait in the queue (and are dropped
        after a card-table click), so the pointer keeps its shape; once the
        program is free again, a move over a place of another shape changes it.
        probes: (board point, shape name) pairs. watch, if given, is called
        with every screen grabbed meanwhile. until_dice: the dice table may
        take the place of the card table meanwhile.
        """
        probes = probes or [(SKY, "arrow"), (HELP_FISH, "question")]
        end = time.monotonic() + timeout
        i = 0
        while time.monotonic() < end:
            self.check_running()
            now = self.pointer()
            choices = [p for p in probes if self.shapes[p[1]] != now] or probes
            place, name = choices[i % len(choices)]
            i += 1
            self.jitter ^= 1
            self.move(place[0] + self.jitter, place[1])
            t = time.monotonic()
            while time.monotonic() - t < 0.15:
                if watch is not None:
                    watch(self.grab())
                if self.pointer() == self.shapes[name]:
                    return
                if watch is None:
                    time.sleep(0.005)
            if until_dice and i % 4 == 0 and Table(self, self.board()).is_dice_table():
                # The game of cards has ended: the dice table's own pointer
                # shapes tell when it takes input. The table is laid out with
                # pauses (the score is written digit by digit), and until the
                # program handles input again the window keeps the pointer the
                # card table last gave it (the hand over a card): that shape
                # is not the die's, and the dice must stand in the cup first.
                stale = self.pointer()
                cup_dice = self.pictures("DiceInCup")
                while not dice_in_cup(self.board(), cup_dice):
                    if time.monotonic() > end:
                        fail("the dice never stood in the cup of the new dice table")
                    self.check_running()
                    time.sleep(0.02)
                known = (self.shapes["arrow"], self.shapes["question"], stale)
                self.learn_shape(CUP, "die", avoid=known, timeout=max(1, end - time.monotonic()))
                return
        fail("the program stayed busy for %d s" % timeout)

    def act(self, bx, by, button=1, probes=None, timeout=90, watch=None, until_dice=False):
        """Clicks and waits for the reaction to end; returns the sounds it made."""
        mark = self.audio.samples_written()
        self.click(bx, by, button)
        if watch is not None:
            t = time.monotonic()
            while time.monotonic() - t < 0.05:
                watch(self.grab())
        else:
            time.sleep(0.05)
        self.wait_idle(probes, timeout, watch, until_dice)
        self.audio.settle()
        return self.sounds.heard(self.audio.read(mark))

    # -- the start: set-up dialog, introduction, the deal
    def setup_dialog(self):
        out = shown_windows(SETUP_TITLE)
        return out[0] if out else None

    def wait_for_deal(self, name=None, timeout=30, on_frame=None):
        """Answers the set-up dialog (if the program shows one) with Return,
        after typing name if given, then watches the introduction until the
        cards are dealt. Returns (time the bare board first showed, time the
        cards showed); self.dialog_answered tells whether a dialog showed."""
        end = time.monotonic() + timeout
        bare_at = None
        answered = False
        self.dialog_answered = False
        deck = self.pictures("DeckStack")
        clean = self.pictures("CardTable")
        while time.monotonic() < end:
            self.check_running()
            if not answered:
                box = self.setup_dialog()
                if box:
                    log("set-up dialog %s" % box)
                    time.sleep(0.3)
                    run("xdotool", "windowfocus", box)
                    time.sleep(0.1)
                    if name:
                        run("xdotool", "type", "--delay", "60", name)
                        time.sleep(0.2)
                    run("xdotool", "key", "Return")
                    time.sleep(0.3)
                    # Again if the dialog did not take it. Never with
                    # --window: xdotool stops at the X error of a window its
                    # press closed, and the key then stays held down.
                    if self.setup_dialog():
                        run("xdotool", "windowfocus", box)
                        time.sleep(0.1)
                        run("xdotool", "key", "Return")
                    answered = self.dialog_answered = True
                    continue
            screen = self.grab()
            b = self.board(screen)
            if on_frame:
                on_frame(screen, b)
            if mismatch(b, DECK[0], DECK[1], deck) == 0:
                return bare_at, time.monotonic()
            # The sky and Purla's ears: nothing the introduction animates.
            if bare_at is None and mismatch(b, 0, 0, clean[:70]) == 0:
                bare_at = time.monotonic()
                log("bare board")
            time.sleep(0.01)
        fail("the cards were not dealt within %d s" % timeout)


# --- Reading the card table -------------------------------------------------

class Table:
    def __init__(self, game, board):
        self.g = game
        self.b = board
        P = game.pictures
        self.P = P

    def child_slot(self, s, inset=0):
        """(a, b) of the problem on the child's slot s and its card count, or None.

        inset: the face is compared only that many pixels inside its edge
        (where the focus ring lies over the card's border)."""
        x, y = CHILD_SLOT_X[s], CHILD_SLOT_Y
        opaque = self.P.mask("PlayerCardMask")
        if inset:
            opaque = opaque.copy()
            opaque[:inset, :] = opaque[-inset:, :] = False
            opaque[:, :inset] = opaque[:, -inset:] = False
        w, h = size("PlayerCard")
        got = region(self.b, x, y, w, h)
        best, key = 1.0, None
        for k, face in self.g.faces.items():
            d = float((got != face).any(axis=2)[opaque].mean())
            if d < best:
                best, key = d, k
        if best > 0.002:
            return None
        count = 1
        face = self.P("PlayerCard")
        for extra in range(1, 4):
            if mismatch(self.b, x, y - STACK_EDGE_STEP * extra, face, opaque, rows=STACK_EDGE_ROWS) > 0.002:
                break
            count += 1
        return key, count

    def child_hand(self):
        return {s: self.child_slot(s) for s in range(1, 8)}

    def child_slot_empty(self, s):
        x, y = CHILD_SLOT_X[s], CHILD_SLOT_Y
        w, h = size("PlayerCard")
        top = y - CARD_BAND
        return mismatch(self.b, x, top, self.P("CardTable")[top:y + h, x:x + w]) < 0.002

    def purla_slot(self, s):
        """Number of cards in Purla's slot s (0 when it shows the bare table), or None."""
        x, y = PURLA_SLOT_X[s], PURLA_SLOT_Y
        back, opaque = self.P("PurlaCard"), self.P.mask("PurlaCardMask")
        if mismatch(self.b, x, y, back, opaque) > 0.002:
            w, h = size("PurlaCard")
            top = y - CARD_BAND
            clean = self.P("CardTable")[top:y + h, x:x + w]
            return 0 if mismatch(self.b, x, top, clean) < 0.002 else None
        count = 1
        for extra in range(1, 4):
            if mismatch(self.b, x, y - STACK_EDGE_STEP * extra, back, opaque, rows=STACK_EDGE_ROWS) > 0.002:
                break
            count += 1
        return count

    def purla_hand(self):
        return {s: self.purla_slot(s) for s in range(1, 8)}

    def deck(self):
        """'stack', 'one' or 'empty', or None for something else."""
        x, y = DECK
        label = self.P("GoFishLabel")
        on_stack, on_last = PLACES["kGoFishLabel"], PLACES["kGoFishLabelOnLastCard"]
        if mismatch(self.b, x, y, self.P("DeckStack")) == 0 or mismatch(self.b, *on_stack, label) == 0:
            return "stack"
        if mismatch(self.b, x, y, self.P("DeckLastCard")) == 0 or mismatch(self.b, *on_last, label) == 0:
            return "one"
        w, h = size("DeckStack")
        if mismatch(self.b, x, y, self.P("CardTable")[y:y + h, x:x + w]) == 0:
            return "empty"
        return None

    def go_fish_label(self):
        label = self.P("GoFishLabel")
        return mismatch(self.b, *PLACES["kGoFishLabel"], label) == 0 or \
            mismatch(self.b, *PLACES["kGoFishLabelOnLastCard"], label) == 0

    def is_card_table(self):
        return mismatch(self.b, 0, 0, self.P("CardTable")[:20]) < 0.05

    def is_dice_table(self):
        return mismatch(self.b, 0, 0, self.P("DiceTable")[:30]) < 0.05


def sum_of(problem):
    return problem[0] + problem[1]


# --- A player that plays correctly --------------------------------------------

class CardBot:
    """Plays a whole game of cards through the window: it reads its cards from
    the screen and knows what Purla asked for from the number she said last."""

    def __init__(self, game, seed=None, watch=None):
        self.g = game
        self.rng = random.Random(seed)
        self.watch = watch      # called with each screen while an action runs
        self.actions = 0
        self.must_fish = False
        self.purla_waits = False
        self.asked = None

    def _act(self, bx, by):
        self.actions += 1
        return self.g.act(bx, by, watch=self.watch, until_dice=True)

    def choose(self, hand, table):
        """The slot to ask for: one of those with the most cards."""
        most = max(c for p, c in hand.values())
        return self.rng.choice([s for s, (p, c) in hand.items() if c == most])

    def read_state(self, heard):
        """Follows the turn through what was said, in order: a request line
        of Purla's means she waits for an answer (the last number after it is
        the sum she wants); the turn lines, "you go" and the reading of the
        child's own request mean it is the child's turn."""
        for _, name in heard:
            if name in REQUEST_LINES:
                self.purla_waits = True
            elif name in TURN_LINES or name in ("yougo.wav", "plus.wav"):
                self.purla_waits = False
            elif name in NUMBERS and self.purla_waits:
                self.asked = int(name[:-4])
            elif name in FISH_LINES:
                self.must_fish = True

    def step(self):
        """One click of the child's; returns False when the dice table shows."""
        g = self.g
        t = Table(g, g.board())
        if t.is_dice_table():
            return False
        hand = {s: v for s, v in t.child_hand().items() if v}
        deck = t.deck()
        if deck in ("stack", "one"):
            label = t.go_fish_label()
            if label != self.purla_waits:
                log("the Go Fish label (%s) and the sounds (%s) disagree; the label wins"
                    % (label, self.purla_waits))
                self.purla_waits = label
        if self.purla_waits:
            match = [s for s, (p, c) in hand.items() if sum_of(p) == self.asked]
            if match:
                s = match[0]
                log("Purla asked for %s: giving %s" % (self.asked, "%d + %d" % hand[s][0]))
                heard = self._act(*child_card_point(s))
            else:
                log("Purla asked for %s: Go Fish" % self.asked)
                heard = self._act(*DECK_POINT)
        elif self.must_fish or not hand:
            log("fishing")
            self.must_fish = False
            heard = self._act(*DECK_POINT)
        else:
            s = self.choose(hand, t)
            log("asking for %d + %d" % hand[s][0])
            heard = self._act(*child_card_point(s))
        log("  heard: %s" % " ".join(n[:-4] for _, n in heard))
        self.read_state(heard)
        return True

    def play(self, max_actions=300, deadline=None):
        while self.step():
            if self.actions >= max_actions:
                fail("the game of cards did not end in %d clicks" % max_actions)
            if deadline and time.monotonic() > deadline:
                fail("the game of cards did not end in time")
        return self.actions


# --- Reading the dice table ---------------------------------------------------

# The top left corners of the pips of the landed dice: die (1, 2), face (1
# to 6), its pips (board::kPips at place 2, the table).
PIPS_TABLE = {die: {face: [tuple(p) for p in PLACES["kPips"][1][die - 1][face - 1][:face]]
                    for face in range(1, 7)}
              for die in (1, 2)}


# Where the game lays the landed dice, throw by throw within a game of dice:
# a few pixels about their picture's place.
LANDED_SHIFTS = [tuple(p) for p in PLACES["kLandedShifts"]]


def yellow(board):
    return (board[:, :, 0] == 255) & (board[:, :, 1] == 255) & (board[:, :, 2] == 0)


def pip_ring(board):
    """The dark ring the game draws around every pip."""
    return (board[:, :, 0] == 74) & (board[:, :, 1] == 42) & (board[:, :, 2] == 24)


CUP_DICE_AT = tuple(PLACES["kCup"])


def dice_in_cup(board, cup_dice):
    """True when the dice stand in the cup: the cup picture (DiceInCup) shows
    at its place wherever no pip is drawn over it. The pips with their rings
    cover up to a fifth of the dice (two sixes), whatever the throw."""
    x, y = CUP_DICE_AT
    h, w = cup_dice.shape[:2]
    part = board[y:y + h, x:x + w]
    if part.shape[:2] != (h, w):
        return False
    opaque = (cup_dice.max(axis=2) > 0) & ~(yellow(part) | pip_ring(part))
    return bool(opaque.any()) and float((part != cup_dice).any(axis=2)[opaque].mean()) < 0.02


def landed_faces(board):
    """The faces the landed dice show, read from their yellow pips, or None.

    A face is the largest whose pip table places are all lit, at one of the
    places the dice may lie; the number of yellow pixels on that die must fit
    that many 6x6 dots."""
    y = yellow(board)
    # The landed dice lie one above the other: the upper half of their
    # picture holds die 1, the lower die 2.
    left, top, w, h = LANDED
    middle = top + h // 2
    for dx, dy in LANDED_SHIFTS:
        faces = []
        for die, (upper, lower) in ((1, (top, middle)), (2, (middle, top + h))):
            lit = [f for f, pips in PIPS_TABLE[die].items()
                   if all(y[p[1] + 3 + dy, p[0] + 3 + dx] for p in pips)]
            if not lit:
                break
            face = max(lit)
            pixels = int(y[upper + dy:lower + dy, left + dx:left + w + dx].sum())
            if not 16 * face <= pixels <= 40 * face:
                break
            faces.append(face)
        if len(faces) == 2:
            return tuple(faces)
    return None


def box_closed(game, board, i):
    return mismatch(board, BOX_LEFT[i], BOX_TOP, game.pictures("BoxShutter")) == 0


def game_from_argv(box):
    """The game of a test's arguments RUN_DIR BMP_DIR FACES_TOOL OUT_DIR,
    kept in box so that a failure can report on it."""
    run_dir, bmp_dir, faces_tool, out_dir = sys.argv[1:5]
    g = Game(run_dir, bmp_dir, faces_tool, out_dir)
    box["game"] = g
    return g


def settled_table(g, timeout=3.0):
    """The table once every slot of Purla's shows her cards or the bare table.

    A grab can catch the window between two frames, or in a short animation
    that the program starts from a timer once it is free again. Such a grab is
    saved (unsettled_N.png) and logged, and the table is looked at again; a
    slot that stays unreadable fails the test."""
    end = time.monotonic() + timeout
    kept = False
    while True:
        screen = g.grab()
        t = Table(g, g.board(screen))
        unknown = [s for s, c in t.purla_hand().items() if c is None]
        if not unknown:
            return t
        if not kept:
            kept = True
            g.unsettled = getattr(g, "unsettled", 0) + 1
            g.shoot("unsettled_%d.png" % g.unsettled, screen)
            log("Purla's slots %s unreadable in one grab; looking again" % unknown)
        if time.monotonic() > end:
            fail("Purla's slots %s show neither her cards nor the bare table" % unknown)
        time.sleep(0.1)


def dealt_game(box, learn_shapes=True):
    """A started game whose first deal lies on the table."""
    g = game_from_argv(box)
    g.start()
    g.wait_for_deal()
    if learn_shapes:
        g.learn_card_shapes()
    return g


def main(body):
    """Runs a test body, printing PASS or FAIL; exit status 0 or 1."""
    game_box = {}
    try:
        body(game_box)
    except Exception as e:  # a Failure, or a fault of the script itself
        if isinstance(e, Failure):
            print("FAIL: %s" % e, flush=True)
        else:
            traceback.print_exc()
            print("FAIL: the script stopped: %r" % e, flush=True)
        g = game_box.get("game")
        if g is not None:
            try:
                g.shoot("failure.png")
            except Exception:
                pass
            g.stop()
            try:
                print("--- program output:\n" + open(os.path.join(g.out_dir, "pondlet.log")).read())
            except OSError:
                pass
        sys.exit(1)
    g = game_box.get("game")
    if g is not None:
        g.stop()
    print("PASS", flush=True)
