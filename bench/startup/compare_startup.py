#!/usr/bin/env python3
"""Start-up times of two builds of the game and the bare SDL program, in turn.

Only the two start-up figures (exec to window mapped, exec to the set-up
dialog's first frame), so that many rounds fit in a minute: the builds and the
bare program take turns each round (the order reversed every other round), and
besides the medians and their ratios to the bare program it prints the median
of the paired differences, round by round, which a shared machine's swings in
load disturb far less than the medians themselves.

  compare_startup.py --probe <build>/bench/startup_probe --bare <build>/bench/bare_sdl_window \\
      --before <run dir of one build> --after <run dir of the other> [--rounds 21]
"""
import argparse
import os
import signal
import statistics
import tempfile
import time

from startup_turns import in_turns, probe_start

DIALOG_TITLE = "Enter Player Name"
BARE_TITLE = "Bare SDL window"


def start_once(probe, title, program, cwd, env):
    seen = probe_start(probe, title, program, cwd, env)
    pid = int(seen["pid"])
    os.kill(pid, signal.SIGTERM)
    time.sleep(0.7)
    try:
        os.kill(pid, signal.SIGKILL)
    except OSError:
        pass
    time.sleep(0.3)
    return float(seen["mapped"]), float(seen["frame"])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--probe", required=True)
    ap.add_argument("--bare", required=True)
    ap.add_argument("--before", required=True, help="run directory of the first build (holds pondlet)")
    ap.add_argument("--after", required=True, help="run directory of the second build")
    ap.add_argument("--rounds", type=int, default=21)
    args = ap.parse_args()
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # An empty data folder of the benchmark's own: every start is one with no
    # child's record, and the user's record is never touched.
    data_home = tempfile.TemporaryDirectory()
    env["XDG_DATA_HOME"] = data_home.name
    programs = {
        "before": (DIALOG_TITLE, "./pondlet", os.path.abspath(args.before)),
        "after": (DIALOG_TITLE, "./pondlet", os.path.abspath(args.after)),
        "bare": (BARE_TITLE, os.path.abspath(args.bare), os.path.abspath(args.after)),
    }
    times = {name: {"mapped": [], "frame": []} for name in programs}
    for name in in_turns(programs, args.rounds):
        title, program, cwd = programs[name]
        mapped, frame = start_once(os.path.abspath(args.probe), title, program, cwd, env)
        times[name]["mapped"].append(mapped)
        times[name]["frame"].append(frame)

    print(f"medians of {args.rounds} rounds")
    for figure, label in (("mapped", "exec to window mapped"), ("frame", "exec to set-up dialog's first frame")):
        bare = statistics.median(times["bare"][figure])
        cells = [f"{n} {statistics.median(times[n][figure]):.1f} ms ({statistics.median(times[n][figure]) / bare:.2f}x)"
                 for n in ("before", "after")]
        paired = [a - b for a, b in zip(times["after"][figure], times["before"][figure])]
        print(f"{label}: " + ", ".join(cells) + f", bare {bare:.1f} ms; after - before, paired: "
              f"{statistics.median(paired):+.1f} ms, faster in {sum(d < 0 for d in paired)}/{len(paired)} rounds")


if __name__ == "__main__":
    main()
