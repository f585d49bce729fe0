#!/bin/bash
# End-to-end: the first window opens at the largest whole scale that fits the
# screen with room for a frame, centred, its pixels whole multiples.
#
# Usage: first_window.sh RUN_DIR CLOSE_HELPER OUT_DIR SCREEN CLIENT POSITION
#   SCREEN    the virtual screen, WxHxDEPTH
#   CLIENT    the client size expected, WxH
#   POSITION  its top left on the screen expected, X+Y (no window manager: no frame)
set -u
run_dir=$1 close_helper=$2 out_dir=$3 screen=$4 want_client=$5 want_position=$6
source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

spread() { convert "$1" -format '%[fx:standard_deviation]' info:; }
painted() { awk -v s="$(spread "$1")" 'BEGIN { exit !(s > 0.05) }'; }

start_game
expect_client_size "$want_client"
[ "$(client_origin)" = "$want_position" ] || fail "the window is at $(client_origin), not $want_position"
echo "client $(client_size) at $(client_origin) on $screen"
for _ in $(seq 60); do
    sleep 0.25
    shoot_client "$out_dir/first.png"
    painted "$out_dir/first.png" && break
done
painted "$out_dir/first.png" || fail "the window is not painted 15 s after it opened"
# Crisp: every scale x scale block of real pixels is one game pixel.
scale=$(( ${want_client%x*} / 632 ))
if [ "$scale" -gt 1 ]; then
    convert "$out_dir/first.png" -sample "$((${want_client%x*} / scale))x$((${want_client#*x} / scale))!" \
        -sample "${want_client}!" "$out_dir/resampled.png"
    differing=$(compare -metric AE "$out_dir/first.png" "$out_dir/resampled.png" null: 2>&1)
    echo "$differing pixels differ from their ${scale}x${scale} block"
    [ "$differing" = 0 ] || fail "the window is not drawn with whole pixels at ${scale}x"
fi
quit_game
echo "PASS"
