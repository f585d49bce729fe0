#!/bin/bash
# End-to-end: the real program under a virtual X server. Its window has a
# 632x428 client area and shows the board; a close request brings up the quit
# box; No keeps the game running, Yes ends it with status 0.
#
# Usage: quit_dialog.sh RUN_DIR CLOSE_HELPER OUT_DIR
set -u

run_dir=$1
close_helper=$2
out_dir=$3
title="Purla's Pondlet"

if [ -z "${PONDLET_E2E_INNER:-}" ]; then
    for tool in xvfb-run xdotool xwininfo import convert; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    export PONDLET_E2E_INNER=1
    exec timeout 80 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

mkdir -p "$out_dir"
log="$out_dir/pondlet.log"
fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat "$log" 2>/dev/null
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Polls a command until it prints something (or the tries run out).
poll() {
    local tries=$1
    shift
    local out
    for _ in $(seq "$tries"); do
        out=$("$@" 2>/dev/null)
        if [ -n "$out" ]; then
            echo "$out"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

quit_box() { xwininfo -root -tree | awk '/"Quit"/ { print $1; exit }'; }
no_quit_box() { if [ -z "$(quit_box)" ]; then echo gone; fi; }

# Asks the game window to close, then finds the quit box (retrying the request
# once, in case the program was busy in a pause and the box is slow to come).
open_quit_box() {
    local box
    for _ in 1 2; do
        "$close_helper" "$win" || fail "the close request could not be sent"
        if box=$(poll 40 quit_box); then
            echo "$box"
            return 0
        fi
    done
    return 1
}

# Sends a key to the box: straight to its window, then with the box focused.
answer_box() {
    local box=$1 key=$2
    xdotool key --window "$box" "$key"
    if ! poll 15 no_quit_box >/dev/null; then
        xdotool windowfocus "$box" 2>/dev/null
        xdotool key "$key"
        poll 25 no_quit_box >/dev/null || return 1
    fi
    return 0
}

cd "$run_dir" || fail "no run directory $run_dir"
SDL_AUDIODRIVER=dummy ./pondlet >"$log" 2>&1 &
pid=$!

win=$(poll 75 xdotool search --name "^$title\$") || fail "no window titled \"$title\""
win=${win%%$'\n'*}

geometry=$(xwininfo -id "$win")
width=$(awk '/Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/Height:/ { print $2 }' <<<"$geometry")
[ "$width" = 632 ] && [ "$height" = 428 ] || fail "client area is ${width}x${height}, not 632x428"

# Let the opening finish (set-up dialog, Purla's introduction), then look.
sleep 3
import -window root "$out_dir/start.png" || fail "no screenshot"
x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$geometry")
y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$geometry")
# A drawn board has many colours; a blank window has one.
spread=$(convert "$out_dir/start.png" -crop "632x428+$x+$y" +repage -format '%[fx:standard_deviation]' info:)
echo "board picture spread: $spread"
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the window shows no board (spread $spread)"

box=$(open_quit_box) || fail "no quit box after a close request"
answer_box "$box" Escape || fail "the quit box did not close on Escape"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended although the answer was No"
xdotool search --name "^$title\$" >/dev/null || fail "the window is gone although the answer was No"

box=$(open_quit_box) || fail "no quit box after the second close request"
answer_box "$box" Return || fail "the quit box did not close on Return"

for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after Yes"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "PASS"
