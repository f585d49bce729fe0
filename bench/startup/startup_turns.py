"""What the start-up comparisons share: one start through startup_probe, and
the order of the starts, taking turns round by round."""
import subprocess


def probe_start(probe, title, program, cwd, env):
    """Starts program under the probe until the window titled title shows its
    first frame; the probe's figures by name (pid, mapped, frame)."""
    proc = subprocess.Popen([probe, title, program], cwd=cwd, env=env, stdout=subprocess.PIPE, text=True)
    seen = {}
    for line in proc.stdout:
        key, value = line.split()
        seen[key] = value
        if key == "frame":
            break
    proc.wait()
    if "pid" not in seen or "frame" not in seen:
        raise RuntimeError(f"{program}: no frame seen")
    return seen


def in_turns(names, rounds):
    """Each name once a round, the order reversed every other round."""
    names = list(names)
    for r in range(rounds):
        yield from names if r % 2 == 0 else names[::-1]
