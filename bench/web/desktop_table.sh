#!/bin/bash
# The desktop build's card table for a seeded game: the program started at a
# fixed calendar time (faketime; the game seeds its random numbers with the
# start's time), the set-up dialog answered with Enter, the client area shot
# once Purla's introduction is over.
#
# Usage: desktop_table.sh RUN_DIR OUT_PNG SECONDS_SINCE_1970 (under with_xvfb.sh)
set -u
run_dir=$1 out=$2 seconds=$3
title="Purla's Pondlet"
cd "$run_dir" || exit 1
FAKETIME="@$(date -u -d "@$seconds" '+%Y-%m-%d %H:%M:%S')" TZ=UTC SDL_AUDIODRIVER=dummy \
    faketime -f "@$(date -u -d "@$seconds" '+%Y-%m-%d %H:%M:%S')" ./pondlet >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name '^Enter Player Name$' 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || { echo "no set-up dialog"; kill $pid; exit 1; }
sleep 0.5
xdotool windowfocus "$dialog"
sleep 0.2
xdotool key Return
sleep 9
win=$(xdotool search --onlyvisible --name "^$title\$" | head -1)
geometry=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }')
import -window root -crop "$geometry" +repage "$out"
kill $pid
wait $pid 2>/dev/null
exit 0
