#!/bin/bash
# Screenshots of fixed scenes, for checking that a change to how frames reach
# the screen leaves every pixel as it was: the set-up dialog and the card table
# after the deal, at 1x on a 1024x768 screen and at 2x (desktop scale 2) on a
# 1920x1080 screen, grown to fill it. The deal is fixed by pinning the
# calendar clock the game seeds its random numbers from; each scene is shot a
# few times so that a blink caught in one shot does not spoil the comparison.
#
# Usage: same_screens.sh RUN_DIR OUT_DIR DISPLAY_NUMBER
set -eu
run_dir=$(cd "$1" && pwd) out_dir=$2 display=$3
mkdir -p "$out_dir"
shim_dir=$(mktemp -d)
trap 'rm -rf "$shim_dir"' EXIT
cat >"$shim_dir/fixed_time.c" <<'C'
#include <time.h>
time_t time(time_t* t) { if (t) *t = 1700000000; return 1700000000; }
C
cc -shared -fPIC -o "$shim_dir/fixed_time.so" "$shim_dir/fixed_time.c"

shots() {  # shots NAME: five root-window shots 0.3 s apart
    for i in 1 2 3 4 5; do
        import -display ":$display" -window root "$out_dir/$1-$i.png"
        sleep 0.3
    done
}

scene() {  # scene TAG SCREEN [env...]
    local tag=$1 screen=$2
    shift 2
    Xvfb ":$display" -screen 0 "$screen" -br -noreset -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    sleep 1
    # An empty data folder of its own: no child's record changes the scene.
    rm -rf "$shim_dir/data" && mkdir -p "$shim_dir/data"
    (cd "$run_dir" && env DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$shim_dir/data" LD_PRELOAD="$shim_dir/fixed_time.so" "$@" ./pondlet >/dev/null 2>&1) &
    local game=$!
    local dialog=""
    for _ in $(seq 100); do
        dialog=$(DISPLAY=":$display" xdotool search --onlyvisible --name '^Enter Player Name$' 2>/dev/null | head -1) && [ -n "$dialog" ] && break
        sleep 0.1
    done
    sleep 1.5
    shots "$tag-dialog"
    DISPLAY=":$display" xdotool windowfocus --sync "$dialog" key Return
    sleep 9
    shots "$tag-table"
    if [ "$tag" = 2x ]; then
        local win
        win=$(DISPLAY=":$display" xdotool search --onlyvisible --name "^Purla's Pondlet\$" | head -1)
        DISPLAY=":$display" xdotool windowmove "$win" 0 0 windowsize "$win" 1920 1080
        sleep 2
        shots "$tag-grown"
    fi
    kill "$game" 2>/dev/null || true
    sleep 0.5
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
}

scene 1x 1024x768x24
scene 2x 1920x1080x24 GDK_SCALE=2
ls "$out_dir"
