#!/bin/bash
# Takes the pictures of a dealt card table at three math levels
# (docs/screenshots/card-table-subtraction.png, -multiplication.png,
# -division.png) from the real program under a virtual X server: the level is
# clicked in the set-up dialog at start-up, and the table is grabbed once the
# cards are dealt. Each deal is random. Needs a build (cmake --build BUILD_DIR),
# xvfb, xdotool, x11-utils and imagemagick.
#
# Usage: tools/take_level_screenshots.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${PONDLET_IN_XVFB:-}" ]; then
    PONDLET_IN_XVFB=1 exec bash "$src/tests/e2e/with_xvfb.sh" 1024x768x24 bash "$0" "$build"
fi
mkdir -p "$src/docs/screenshots"
cd "$build/run"

# geometry NAME: "X Y W H" of the shown window of that name, once it shows.
geometry() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        if [ -n "$id" ]; then
            xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                                       /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
            return 0
        fi
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
}

# shoot NAME RADIO_Y: the level button at RADIO_Y in the set-up dialog (its
# buttons are 32 pixels apart from y 44), then OK.
shoot() {
    SDL_AUDIODRIVER=dummy ./pondlet >/dev/null 2>&1 &
    local pid=$! dx dy game_x game_y
    read -r dx dy _ _ < <(geometry "Enter Player Name")
    xdotool mousemove $((dx + 281)) $((dy + $2)) click 1
    sleep 0.3
    xdotool mousemove $((dx + 279)) $((dy + 322)) click 1
    read -r game_x game_y _ _ < <(geometry "Purla's Pondlet")
    sleep 8  # the introduction, then the deal
    import -window root -crop "632x428+$game_x+$game_y" +repage "$src/docs/screenshots/$1.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

shoot card-table-subtraction 76      # Subtraction (0 - 12)
shoot card-table-multiplication 172  # Multiplication (to 5 times table)
shoot card-table-division 268        # Division (to 9 times table)
echo "pictures written to docs/screenshots"
