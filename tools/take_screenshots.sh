#!/bin/bash
# Takes the pictures of the documentation (docs/screenshots/*.png) from the
# real program under a virtual X server: it plays games of cards and dice
# through the window until every moment has been caught (the leap needs
# luck: at most MAX_GAMES games, 3 unless given). Needs a build with the
# end-to-end tools (cmake --build BUILD_DIR), xvfb, xdotool, x11-utils,
# python3-pil and python3-numpy.
#
# Usage: tools/take_screenshots.sh BUILD_DIR [MAX_GAMES]
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR [MAX_GAMES]}" && pwd)
games=${2:-3}
src=$(cd "$(dirname "$0")/.." && pwd)
out=$build/docs-screenshots
rm -rf "$out"
bash "$src/tests/e2e/run_e2e.sh" 1024x768x24 $((games * 400)) docs_screenshots.py \
    "$build/run" "$build/resources/baked/bmp" "$build/tests/e2e/e2e_card_faces" "$out" "$games"
mkdir -p "$src/docs/screenshots"
for name in card-table purla-talking head-pose leap dice-table closed-box firework; do
    cp "$out/$name.png" "$src/docs/screenshots/$name.png"
done
# The quit box and the About box, over the game, from their end-to-end tests.
close_helper=$build/tests/e2e/x11_close_request
bash "$src/tests/e2e/quit_dialog.sh" "$build/run" "$close_helper" "$out/quit" >/dev/null
bash "$src/tests/e2e/dialogs.sh" "$build/run" "$close_helper" "$out/dialogs" >/dev/null
cp "$out/quit/quit_box_over_game.png" "$src/docs/screenshots/quit-box.png"
cp "$out/dialogs/about_over_game.png" "$src/docs/screenshots/about-box.png"
echo "pictures written to docs/screenshots"
