#!/bin/bash
# End-to-end: the real program under a virtual X server. Its window has a
# 632x428 client area and shows the board; a close request brings up the quit
# box; No keeps the game running, Yes ends it with status 0.
#
# Usage: quit_dialog.sh RUN_DIR CLOSE_HELPER OUT_DIR
set -u
run_dir=$1 close_helper=$2 out_dir=$3
screen=1024x768x24
source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

start_game
expect_client_size 632x428

# Let the opening finish (set-up dialog, Purla's introduction), then look.
sleep 3
shoot_client "$out_dir/start.png"
# A drawn board has many colours; a blank window has one.
spread=$(convert "$out_dir/start.png" -format '%[fx:standard_deviation]' info:)
echo "board picture spread: $spread"
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the window shows no board (spread $spread)"

box=$(open_quit_box) || fail "no quit box after a close request"
answer_box "$box" Escape || fail "the quit box did not close on Escape"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended although the answer was No"
[ -n "$(shown_window "$title")" ] || fail "the window is gone although the answer was No"

quit_game
echo "PASS"
