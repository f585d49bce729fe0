#!/usr/bin/env python3
"""Start-up to the set-up dialog's first frame with a child's record of five
years of daily play, against the same build with no record, in one run.

The two take turns every round (the order reversed every other round), each
with its own data folder (XDG_DATA_HOME): one empty, one holding the record
written by write_sample_record. Prints the medians, their ratio, and the
median of the paired differences, round by round, which a shared machine's
swings in load disturb far less than the medians themselves.

  record_startup.py --build <build dir> [--rounds 21]

DISPLAY must name an X server with a black root (Xvfb -br), as for
run_startup_bench.py.
"""
import argparse
import os
import signal
import statistics
import subprocess
import tempfile
import time

from startup_turns import in_turns, probe_start

DIALOG_TITLE = "Enter Player Name"


def start_once(probe, game_dir, env):
    seen = probe_start(probe, DIALOG_TITLE, "./pondlet", game_dir, env)
    pid = int(seen["pid"])
    # Killed outright: the game must not save, so both folders stay as they are.
    os.kill(pid, signal.SIGKILL)
    time.sleep(0.3)
    return float(seen["frame"])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", required=True)
    ap.add_argument("--rounds", type=int, default=21)
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    probe = os.path.join(build, "bench", "startup_probe")
    writer = os.path.join(build, "bench", "write_sample_record")
    game_dir = os.path.join(build, "run")
    with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as full:
        print("record:", subprocess.run([writer, full], capture_output=True, text=True, check=True).stdout.strip())
        record = os.path.join(full, "purlas-pondlet", "record.txt")
        before = open(record, "rb").read()
        base = dict(os.environ)
        base.setdefault("SDL_AUDIODRIVER", "dummy")
        envs = {"without": dict(base, XDG_DATA_HOME=empty), "with": dict(base, XDG_DATA_HOME=full)}
        times = {name: [] for name in envs}
        for name in in_turns(envs, args.rounds):
            times[name].append(start_once(probe, game_dir, envs[name]))
        if open(record, "rb").read() != before:
            raise RuntimeError("the record changed during the benchmark")
        if os.listdir(empty):
            raise RuntimeError("the game wrote into the empty data folder before its set-up dialog")
    w, wo = statistics.median(times["with"]), statistics.median(times["without"])
    paired = [a - b for a, b in zip(times["with"], times["without"])]
    print(f"exec to set-up dialog's first frame, medians of {args.rounds} rounds: "
          f"with the record {w:.1f} ms, without {wo:.1f} ms, ratio {w / wo:.3f}x; "
          f"with - without, paired: {statistics.median(paired):+.1f} ms")


if __name__ == "__main__":
    main()
