#!/bin/bash
# End-to-end on a big screen: on a desktop with a display scale of 2 the
# window opens at twice its size and shows the board with every pixel doubled;
# grown to 1920x1080 it still shows doubled pixels with the board centred in
# the tiled surround.
#
# Usage: big_screen.sh RUN_DIR CLOSE_HELPER OUT_DIR
set -u
run_dir=$1 close_helper=$2 out_dir=$3
screen=1920x1200x24
source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

# Every 2x2 block of real pixels is one colour: shrinking by sampling and
# growing back gives the same picture.
expect_doubled_pixels() {
    local file=$1 differing
    convert "$file" -sample 50% -sample 200% "$out_dir/resampled.png"
    differing=$(compare -metric AE "$file" "$out_dir/resampled.png" null: 2>&1)
    echo "$(basename "$file"): $differing pixels differ from their 2x2 block"
    [ "$differing" = 0 ] || fail "$(basename "$file") is not drawn with doubled pixels"
}

# The spread of the picture's colours, 0 for a window not painted yet (or
# painted in one colour).
spread() { convert "$1" "${@:2}" -format '%[fx:standard_deviation]' info:; }
# The picture (cropped by the options after it) holds more than one colour.
painted() { awk -v s="$(spread "$@")" 'BEGIN { exit !(s > 0.05) }'; }
# A point of the picture is black. The colour is compared as numbers: an
# all-black screenshot is read as grey, and its pixels then print "gray(0)".
is_black() { [ "$(convert "$1" -format "%[fx:p{$2}.r + p{$2}.g + p{$2}.b == 0]" info:)" = 1 ]; }

start_game GDK_SCALE=2
expect_client_size 1264x856
# A slow build may still be drawing the table: the window is looked at until
# it is painted.
for _ in $(seq 60); do
    sleep 0.25
    shoot_client "$out_dir/scaled.png"
    painted "$out_dir/scaled.png" && break
done
painted "$out_dir/scaled.png" || fail "the scaled window is not painted 15 s after it opened"
expect_doubled_pixels "$out_dir/scaled.png"

xdotool windowmove "$win" 0 0
xdotool windowsize "$win" 1920 1080
expect_client_size 1920x1080
# The board (632x428 at (164, 56) in the game's pixels) is centred: the
# surround left of it, above it and below right of it is drawn, not black.
# The grown window is painted once the game is free (it may be in the middle
# of a line at the deal), so the screen is looked at until it is painted.
surround_unpainted() {
    shoot_client "$out_dir/maximised.png"
    for point in "100,300" "960,40" "1800,1000"; do
        is_black "$out_dir/maximised.png" "$point" && { echo "$point"; return; }
    done
}
for _ in $(seq 60); do
    unpainted=$(surround_unpainted)
    [ -z "$unpainted" ] && break
    sleep 0.25
done
[ -z "$unpainted" ] || fail "the surround at $unpainted is still black 15 s after the window grew"
echo "the surround is drawn"
expect_doubled_pixels "$out_dir/maximised.png"
painted "$out_dir/maximised.png" -crop 1264x856+328+112 +repage ||
    fail "no board in the middle (spread $(spread "$out_dir/maximised.png" -crop 1264x856+328+112 +repage))"

quit_game
echo "PASS"
