#!/bin/bash
# End-to-end: the game window resized far beyond any screen (32767x32767, as
# another program may ask of the X server, with no window manager to refuse)
# is clamped to the desktop's bounds: no frame buffer of that size is made
# (in the sanitizer build SDL's would abort with an allocation size
# overflow), the game draws on, answers a quit request and ends with 0.
#
# Usage: huge_window.sh RUN_DIR CLOSE_HELPER OUT_DIR
set -u
run_dir=$1 close_helper=$2 out_dir=$3
screen=1280x800x24
source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

start_game
expect_client_size 632x428
sleep 1
xdotool windowsize "$win" 32767 32767
sleep 2
kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the program ended (status $?) after the resize"; }
size=$(client_size)
echo "asked for 32767x32767, the client is $size"
[ "$size" = 1280x800 ] || fail "the client is $size, not the desktop's 1280x800"
shoot_client "$out_dir/clamped.png"
quit_game
echo "--- program output:"
cat "$out_dir/pondlet.log"
echo "PASS"
