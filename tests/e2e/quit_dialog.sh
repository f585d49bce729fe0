#!/bin/bash
# End-to-end: the real program under a virtual X server. Its window has a
# 632x428 client area and shows the board; a close request brings up the quit
# box, centred over the game window; No (by Esc, by N, by Tab and Enter, by the
# arrow and Space, by the box's close box) keeps the game running, Yes ends
# it with status 0.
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

box_geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'; }
still_playing() {
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the program ended although the answer was No ($1)"
    [ -n "$(shown_window "$title")" ] || fail "the window is gone although the answer was No ($1)"
}

box=$(open_quit_box) || fail "no quit box after a close request"
sleep 0.5
import -window root "$out_dir/screen.png" || fail "no screenshot"
read -r bx by bw bh <<<"$(box_geometry "$box")"
convert "$out_dir/screen.png" -crop "${bw}x${bh}+${bx}+${by}" +repage "$out_dir/quit_box.png"
origin=$(client_origin)
gx=${origin%%+*} gy=${origin##*+}
echo "quit box ${bw}x${bh} at $bx,$by; game client 632x428 at $gx,$gy"
shoot_client "$out_dir/quit_box_over_game.png"
# Centred over the game window (to a few pixels: the frame is not drawn).
dx=$((bx + bw / 2 - gx - 316)) dy=$((by + bh / 2 - gy - 214))
[ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] || fail "the quit box is not centred over the game ($dx, $dy off)"
answer_box "$box" Escape || fail "the quit box did not close on Escape"
still_playing Escape

box=$(open_quit_box) || fail "no quit box after the second close request"
answer_box "$box" n || fail "the quit box did not close on N"
still_playing N

box=$(open_quit_box) || fail "no quit box after the third close request"
answer_box "$box" Tab Return || fail "the quit box did not close on Tab and Enter"
still_playing "Tab, Enter"

box=$(open_quit_box) || fail "no quit box after the fourth close request"
answer_box "$box" Right space || fail "the quit box did not close on Right and Space"
still_playing "Right, Space"

box=$(open_quit_box) || fail "no quit box after the fifth close request"
for _ in 1 2 3; do
    "$close_helper" "$box" || fail "the close request could not be sent to the box"
    poll 15 no_quit_box >/dev/null && break
done
[ -z "$(quit_box)" ] || fail "the quit box did not close by its close box"
still_playing "the box's close box"

quit_game
echo "PASS"
