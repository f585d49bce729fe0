#!/usr/bin/env python3
"""Start-up and idle benchmark of the game against a bare SDL2 program.

Runs the game and the bare program (bench/startup/bare_sdl_window.cpp) one
after the other, several rounds, under one virtual X server, and prints the
median of each figure and its ratio to the bare program's:

  exec to window mapped, exec to the set-up dialog's first frame (the bare
  program's only frame), resident memory and threads 5 s after exec, CPU over
  a stretch at the set-up dialog and, after the dialog is answered, on the
  idle card table (for the bare program: its idle CPU after its frame).

The runs are interleaved so that a change in the machine's load during the
benchmark hits both programs alike: on a shared machine the ratios are the
figures to compare, not the absolute times.

  run_startup_bench.py --build <build dir> [--runs 7] [--cpu-seconds 30]
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import tempfile
import sys
import time

DIALOG_TITLE = "Enter Player Name"
BARE_TITLE = "Bare SDL window"


def cpu_ns(pid):
    """CPU time of every live thread of the process, in nanoseconds."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def memory(pid):
    rss_kb, threads = 0, 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss_kb = int(line.split()[1])
            elif line.startswith("Threads:"):
                threads = int(line.split()[1])
    return rss_kb / 1024.0, threads


def cpu_percent(pid, seconds):
    before, t0 = cpu_ns(pid), time.monotonic()
    time.sleep(seconds)
    after, t1 = cpu_ns(pid), time.monotonic()
    return 100.0 * (after - before) / 1e9 / (t1 - t0)


def window_ids(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         capture_output=True, text=True).stdout.split()
    return out


def press_return(title):
    for _ in range(50):
        ids = window_ids(title)
        if ids:
            subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], capture_output=True)
            subprocess.run(["xdotool", "key", "Return"], capture_output=True)
            for _ in range(50):
                time.sleep(0.1)
                if not window_ids(title):
                    return True
        time.sleep(0.1)
    return False


def run_one(probe, program, cwd, title, args, env, is_game):
    proc = subprocess.Popen([probe, title, program], cwd=cwd, env=env,
                            stdout=subprocess.PIPE, text=True)
    start = time.monotonic()
    figures = {}
    pid = None
    for line in proc.stdout:
        key, value = line.split()
        if key == "pid":
            pid = int(value)
        elif key == "mapped":
            figures["mapped_ms"] = float(value)
        elif key == "frame":
            figures["frame_ms"] = float(value)
            break
    proc.wait()
    if pid is None or "frame_ms" not in figures:
        raise RuntimeError(f"{program}: no frame seen")
    try:
        time.sleep(max(0.0, start + 5.0 - time.monotonic()))
        figures["rss_mb"], figures["threads"] = memory(pid)
        figures["cpu_dialog"] = cpu_percent(pid, args.cpu_seconds)
        if is_game:
            if not press_return(DIALOG_TITLE):
                raise RuntimeError("the set-up dialog did not close")
            time.sleep(args.settle_seconds)
            figures["cpu_table"] = cpu_percent(pid, args.cpu_seconds)
        else:
            figures["cpu_table"] = figures["cpu_dialog"]
    finally:
        os.kill(pid, signal.SIGTERM)
        for _ in range(50):
            if not os.path.exists(f"/proc/{pid}") or open(f"/proc/{pid}/stat").read().split()[2] == "Z":
                break
            time.sleep(0.1)
        else:
            os.kill(pid, signal.SIGKILL)
    return figures


ROWS = [
    ("mapped_ms", "exec to window mapped (ms)", "{:.1f}"),
    ("frame_ms", "exec to set-up dialog's first frame (ms)", "{:.1f}"),
    ("rss_mb", "RSS at 5 s (MB)", "{:.1f}"),
    ("threads", "threads at 5 s", "{:.0f}"),
    ("cpu_dialog", "CPU at the set-up dialog (% of a core)", "{:.3f}"),
    ("cpu_table", "CPU on the idle card table (% of a core)", "{:.3f}"),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", required=True, help="build directory (Release)")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--cpu-seconds", type=float, default=30.0)
    ap.add_argument("--settle-seconds", type=float, default=10.0,
                    help="wait after the dialog for the introduction and the deal")
    ap.add_argument("--raw", help="also write every run's figures to this file")
    args = ap.parse_args()

    build = os.path.abspath(args.build)
    probe = os.path.join(build, "bench", "startup_probe")
    bare = os.path.join(build, "bench", "bare_sdl_window")
    game_dir = os.path.join(build, "run")
    for f in (probe, bare, os.path.join(game_dir, "pondlet")):
        if not os.access(f, os.X_OK):
            sys.exit(f"missing {f}: build the bench targets first")
    if not shutil.which("xdotool"):
        sys.exit("xdotool is needed")
    if "DISPLAY" not in os.environ:
        sys.exit("set DISPLAY to an X server started with a black root (Xvfb -br)")
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # An empty data folder of the benchmark's own: every start is one with no
    # child's record, and the user's record is never touched.
    data_home = tempfile.TemporaryDirectory()
    env["XDG_DATA_HOME"] = data_home.name

    results = {"game": [], "bare": []}
    for i in range(args.runs):
        # Alternate which program goes first, so neither always follows the other.
        order = ["bare", "game"] if i % 2 == 0 else ["game", "bare"]
        for which in order:
            if which == "game":
                # A folder of its own each run: the dialog answered saves a record.
                env["XDG_DATA_HOME"] = tempfile.mkdtemp(dir=data_home.name)
                r = run_one(probe, "./pondlet", game_dir, DIALOG_TITLE, args, env, True)
            else:
                r = run_one(probe, bare, game_dir, BARE_TITLE, args, env, False)
            results[which].append(r)
            print(f"run {i + 1} {which}: " + ", ".join(f"{k}={v:.3f}" for k, v in r.items()),
                  flush=True)
            time.sleep(1.0)

    if args.raw:
        with open(args.raw, "w") as f:
            for which, runs in results.items():
                for r in runs:
                    f.write(which + " " + " ".join(f"{k}={v}" for k, v in r.items()) + "\n")

    print()
    print(f"medians of {args.runs} interleaved runs (CPU over {args.cpu_seconds:.0f} s)")
    print(f"{'':44s} {'game':>10s} {'bare SDL':>10s} {'ratio':>7s}")
    for key, label, fmt in ROWS:
        g = statistics.median(r[key] for r in results["game"])
        b = statistics.median(r[key] for r in results["bare"])
        ratio = f"{g / b:.2f}x" if b > 0.0005 else "-"
        print(f"{label:44s} {fmt.format(g):>10s} {fmt.format(b):>10s} {ratio:>7s}")


if __name__ == "__main__":
    main()
