#!/bin/bash
# Takes the pictures of the documentation (docs/screenshots/*.png) from the
# real program under a virtual X server: it plays games of cards and dice
# through the window until every moment has been caught (the leap needs
# luck: at most MAX_GAMES games, 3 unless given). Needs a build with the
# end-to-end tools (cmake --build BUILD_DIR), xvfb, xdotool, x11-utils,
# python3-pil, python3-numpy and imagemagick.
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
# Purla's words and the dice table's texts, at moments set up on the game's
# virtual clock with the real pictures and fonts (what the window presents).
shots=$build/text-shots
rm -rf "$shots" && mkdir -p "$shots"
(cd "$build/run" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tests/e2e/e2e_text_shots" "$shots")
for pair in request:speech-request request-standing:speech-request-standing go-fish:speech-go-fish dice-total:dice-total no-boxes:dice-no-boxes \
            result:dice-result; do
    convert "$shots/${pair%%:*}.ppm" "$src/docs/screenshots/${pair##*:}.png"
done
echo "pictures written to docs/screenshots"
