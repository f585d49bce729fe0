#!/bin/bash
# End-to-end: what the real program says when the machine lacks something.
# Without any display it says so in one line and ends with a non-zero status
# at once (SDL must not fall through to a driver that shows no window). With
# a display but no sound device (the environment names no audio driver) it
# plays on, and its own line is all it prints: the sound libraries print
# nothing of their own. Without a session bus named, it starts no bus
# launcher (forked from a program with threads running, one can hang the
# start): a dbus-launch that never answers must neither run nor delay it.
#
# Usage: quiet_start.sh RUN_DIR CLOSE_HELPER OUT_DIR
set -u
run_dir=$1 close_helper=$2 out_dir=$3
screen=1024x768x24
mkdir -p "$out_dir"

# --- No display: before the virtual X server starts ---------------------------
if [ -z "${PONDLET_E2E_INNER:-}" ]; then
    start=$(date +%s%N)
    (cd "$run_dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 3 ./pondlet) \
        >"$out_dir/no-display.log" 2>&1
    status=$?
    took_ms=$((($(date +%s%N) - start) / 1000000))
    echo "without a display: status $status after $took_ms ms: $(cat "$out_dir/no-display.log")"
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || { echo "FAIL: status $status without a display"; exit 1; }
    grep -q "the display could not be opened" "$out_dir/no-display.log" ||
        { echo "FAIL: no word that the display could not be opened"; exit 1; }
    [ "$(wc -l <"$out_dir/no-display.log")" -eq 1 ] || { echo "FAIL: more than one line without a display"; exit 1; }
fi

source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

# --- A display, no sound device named ------------------------------------------
# An empty SDL_AUDIODRIVER lets SDL try the real devices as it would on a desktop.
start_game SDL_AUDIODRIVER=
sleep 2
quit_game
echo "--- what the program printed:"
cat "$out_dir/pondlet.log"
foreign=$(grep -v '^pondlet: ' "$out_dir/pondlet.log")
[ -z "$foreign" ] || fail "lines that are not the game's own: $foreign"
[ "$(wc -l <"$out_dir/pondlet.log")" -le 1 ] || fail "more than the one line about the sound"

# --- No session bus named ---------------------------------------------------------
fake_bin="$out_dir/fake-bin"
mkdir -p "$fake_bin"
rm -f "$out_dir/dbus-launch-ran"
printf '#!/bin/sh\ntouch "%s"\nexec sleep 60\n' "$out_dir/dbus-launch-ran" > "$fake_bin/dbus-launch"
chmod +x "$fake_bin/dbus-launch"
unset DBUS_SESSION_BUS_ADDRESS
start_game PATH="$fake_bin:$PATH"
[ ! -e "$out_dir/dbus-launch-ran" ] || fail "the game ran dbus-launch"
echo "without a session bus: the window came, no bus launcher ran"
quit_game
echo "PASS"
