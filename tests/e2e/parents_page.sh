#!/bin/bash
# End-to-end: the parents' page in the real program's window, for a child
# after fifty games. It shows over the board; the pointer on a square writes
# its card out; a click on "Keep a record" and Tab and Space on the keyboard
# change the switches; "Forget Lena" asks first and Return (No) keeps all; Esc closes
# it, the board is back as it was and the choices come back to the program.
# Then the Help fish's "How is NAME doing?" opens the page for the child
# playing, and Esc takes it away again. Screenshots of each step are kept.
#
# Usage: parents_page.sh RUN_DIR CLOSE_HELPER OUT_DIR [SCREEN [DESKTOP_SCALE [CHILD [LEVEL]]]]
# (a desktop scale of 2 shows the game at twice its size, with doubled pixels;
# CHILD is new, one or fifty (games), LEVEL 0 to 7, as e2e_parents_window takes them)
set -u
run_dir=$1 close_helper=$2 out_dir=$3
screen=${4:-1024x768x24}
desktop_scale=${5:-1}
child=${6:-fifty}
level=${7:-2}
source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

mkdir -p "$out_dir"
cd "$run_dir" || fail "no run directory $run_dir"
env SDL_AUDIODRIVER=dummy GDK_SCALE="$desktop_scale" ./e2e_parents_window "$child" "$level" Lena >"$out_dir/pondlet.log" 2>&1 &
pid=$!
win=$(poll 75 shown_window "$title") || fail "no window titled \"$title\""
setup_dialog_key Return || fail "the set-up dialog did not close on Return"
opened() { grep -q "parents page open" "$out_dir/pondlet.log" && echo yes; }
poll 50 opened >/dev/null || fail "the page did not open"
sleep 1
size=$(client_size)
scale=$(( ${size%%x*} / 632 ))
echo "client $size, scale $scale"
[ "$scale" = "$desktop_scale" ] || fail "the window is at scale $scale, not $desktop_scale"
at() { # a client point of the log's, in the window's real pixels
    awk -v k="$1" -v n="$2" -v s="$scale" '$1 == k && (k == "cell" || $2 == n) { if (k == "cell") print $2 * s, $3 * s; else print $3 * s, $4 * s }' "$out_dir/pondlet.log"
}
shoot_client "$out_dir/page.png"
spread=$(convert "$out_dir/page.png" -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the page shows nothing (spread $spread)"

read -r cx cy <<<"$(at cell 0)"
xdotool mousemove --window "$win" "$cx" "$cy"
sleep 0.5
shoot_client "$out_dir/page-pointer.png"
compare -metric AE "$out_dir/page.png" "$out_dir/page-pointer.png" null: 2>/dev/null && fail "the pointer on a square changed nothing"

read -r kx ky <<<"$(at button 0)"
xdotool mousemove --window "$win" "$kx" "$ky" click 1
sleep 0.4
# Tab from "Keep a record" skips "Practice" (off with the record) to "Forget", then "Close", then
# "Keep a record" again: Space switches the record back on. Tab once more to "Practice", Space: off.
press_in "$win" Tab Tab Tab space Tab space
sleep 0.4
shoot_client "$out_dir/page-switched.png"
# "Forget Lena" asks first, with No focused: Return answers No, which keeps
# the page and forgets nothing.
read -r fx fy <<<"$(at button 2)"
xdotool mousemove --window "$win" "$fx" "$fy" click 1
forget_box() { xwininfo -root -tree | grep -F '"Forget Lena": (' | awk '{ print $1; exit }'; }
no_forget_box() { if [ -z "$(forget_box)" ]; then echo gone; fi; }
box=$(poll 40 forget_box) || fail "no question before forgetting"
sleep 0.5
import -window root "$out_dir/forget-question.png"
for _ in 1 2 3; do
    press_in "$box" Return
    poll 15 no_forget_box >/dev/null && break
done
[ -z "$(forget_box)" ] || fail "the question did not close on Return"
sleep 0.3
grep -q "parents page closed" "$out_dir/pondlet.log" && fail "the page closed on No"
press_in "$win" Escape
closed() { grep "parents page closed" "$out_dir/pondlet.log"; }
line=$(poll 25 closed) || fail "Esc did not close the page"
echo "$line"
[ "$line" = "parents page closed: keep 1 practice 0 forget 0 close 0" ] || fail "the choices came back as: $line"
sleep 0.5
shoot_client "$out_dir/after.png"
compare -metric AE "$out_dir/page.png" "$out_dir/after.png" null: 2>/dev/null && fail "the page is still shown"

# The game's own way: the Help fish, then "How is NAME doing?" in its menu
# (Tab from Help to the button), the page for the child playing; Esc again.
xdotool mousemove --window "$win" $((46 * scale)) $((85 * scale)) click 1
menu=$(poll 40 shown_window Help) || fail "no help menu from the Help fish"
sleep 0.3
press_in "$menu" Tab Tab Tab Tab Return
sleep 1.5
shoot_client "$out_dir/route.png"
compare -metric AE "$out_dir/after.png" "$out_dir/route.png" null: 2>/dev/null && fail "the help menu's button showed no page"
press_in "$win" Escape
sleep 0.8
shoot_client "$out_dir/route-after.png"
compare -metric AE "$out_dir/after.png" "$out_dir/route-after.png" null: 2>/dev/null || fail "the board is not back after the page"
quit_game
echo "OK"
