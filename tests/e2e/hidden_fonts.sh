#!/bin/bash
# End-to-end: the real program on a machine without the game's font packages.
# In a mount namespace of its own an empty folder lies over the folders of
# fonts-liberation and fonts-dancingscript, so that fontconfig knows only the
# other installed faces (DejaVu, which fontconfig itself needs). Every text is
# then drawn in the nearest face: the set-up dialog's labels, the name on the
# card table, the card problems, Purla's speech bubble and the quit box's
# buttons. With every font folder hidden ("none") the game plays without
# text and says so first, in a box whose words are a picture baked with it.
#
# Needs root (a mount namespace); skipped otherwise.
# Usage: hidden_fonts.sh RUN_DIR CLOSE_HELPER OUT_DIR [some|none]
set -u
run_dir=$1 close_helper=$2 out_dir=$3 mode=${4:-some}
screen=1024x768x24
own_setup_dialog=1
mkdir -p "$out_dir"

# --- The mount namespace --------------------------------------------------------
if [ -z "${PONDLET_FONTS_HIDDEN:-}" ]; then
    if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || ! unshare -m true 2>/dev/null; then
        echo "SKIP: a mount namespace needs root"
        exit 77
    fi
    export PONDLET_FONTS_HIDDEN=1
    exec unshare -m --propagation private bash "$0" "$@"
fi
if [ -z "${PONDLET_E2E_INNER:-}" ]; then
    empty=$(mktemp -d "${TMPDIR:-/tmp}/pondlet-nofonts.XXXXXX")
    if [ "$mode" = none ]; then
        hide=(/usr/share/fonts /usr/local/share/fonts)
    else
        hide=(/usr/share/fonts/truetype/liberation /usr/share/fonts/opentype/dancingscript)
    fi
    for d in "${hide[@]}"; do
        [ -d "$d" ] && { mount --bind "$empty" "$d" || { echo "FAIL: $d could not be hidden"; exit 1; }; }
    done
    # A cache of this run's own: no font memo, no fontconfig cache of the real folders.
    export XDG_CACHE_HOME="$out_dir/cache"
    rm -rf "$XDG_CACHE_HOME"
    echo "hidden: ${hide[*]}"
    echo "fontconfig now gives: serif -> $(fc-match -f '%{family}' 'Times New Roman:bold' 2>/dev/null)," \
        "script -> $(fc-match -f '%{family}' 'Dancing Script:bold' 2>/dev/null)," \
        "sans -> $(fc-match -f '%{family}' 'Liberation Sans' 2>/dev/null)"
fi

source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

# The box by its title, which has spaces (message_box takes one word).
nofonts_box() { xwininfo -root -tree | grep -F "\"Purla's Pondlet: no fonts\":" | awk '{ print $1; exit }'; }
window_box() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'; }
shoot_window() {
    import -window root "$out_dir/screen.png" || fail "no screenshot"
    convert "$out_dir/screen.png" -crop "$(window_box "$1")" +repage "$2" || fail "the screenshot could not be cut"
}
# The number of dark pixels (text ink) in a rectangle of a picture.
ink() { convert "$1" -crop "$2" +repage -colorspace gray -threshold 35% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }

start_game
expect_client_size 632x428

if [ "$mode" = none ]; then
    # The game's own box says so before the set-up dialog; its words are a
    # picture baked with the game, which needs no font.
    nofonts=$(poll 75 nofonts_box) || fail "no box saying that no font is installed"
    sleep 0.8
    shoot_window "$nofonts" "$out_dir/nofonts_box.png"
    box_ink=$(ink "$out_dir/nofonts_box.png" "100%x100%+0+0")
    echo "the box saying so: $(window_box "$nofonts"), $box_ink dark pixels"
    [ "$box_ink" -gt 1500 ] || fail "the box saying that no font is installed shows no words"
    press_in "$nofonts" Return
    dialog=$(poll 50 setup_dialog) || fail "no set-up dialog after the box"
    sleep 0.5
    shoot_window "$dialog" "$out_dir/nofonts_setup_dialog.png"
    press_in "$dialog" Return
    poll 25 no_setup_dialog >/dev/null || fail "the set-up dialog did not close"
    sleep 2
    shoot_client "$out_dir/nofonts_card_table.png"
    [ -z "$(nofonts_box)" ] || fail "the box came again"
    kill -0 "$pid" 2>/dev/null || fail "the program ended without fonts"
    echo "--- program output:"
    cat "$out_dir/pondlet.log"
    grep -q "no other font is installed" "$out_dir/pondlet.log" || fail "no word of the missing fonts in the output"
    kill "$pid"
    echo "PASS"
    exit 0
fi

# --- The set-up dialog: its labels, the name and the buttons are drawn ----------------
dialog=$(poll 50 setup_dialog) || fail "no set-up dialog"
sleep 0.8
shoot_window "$dialog" "$out_dir/setup_dialog.png"
dialog_ink=$(ink "$out_dir/setup_dialog.png" "100%x100%+0+0")
echo "set-up dialog: $(window_box "$dialog"), $dialog_ink dark pixels"
[ "$dialog_ink" -gt 1000 ] || fail "the set-up dialog shows no text ($dialog_ink dark pixels)"
xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.2
xdotool type --delay 60 "zoe"
press_in "$dialog" Return
poll 25 no_setup_dialog >/dev/null || fail "the set-up dialog did not close on Return"

# --- The card table: the name, the problems on the cards, the bubble -----------------
origin=$(client_origin)
gx=${origin%%+*} gy=${origin##*+}
name_ink=0
for _ in $(seq 60); do
    shoot_client "$out_dir/card_table.png"
    name_ink=$(ink "$out_dir/card_table.png" 140x22+114+293)
    [ "$name_ink" -gt 40 ] && break
    sleep 0.25
done
echo "name plate: $name_ink dark pixels"
[ "$name_ink" -gt 40 ] || fail "no name on the card table"
# A right click on the child's first card: Purla says its answer, and the
# bubble shows it.
sleep 1
xdotool mousemove $((gx + 45)) $((gy + 390)) click 3
sleep 1.2
shoot_client "$out_dir/card_table_bubble.png"
cards_ink=$(ink "$out_dir/card_table.png" 632x74+0+354)
echo "the child's cards: $cards_ink dark pixels"
[ "$cards_ink" -gt 400 ] || fail "no problems on the child's cards"

# --- The quit box: its words and buttons ---------------------------------------------
box=$(open_quit_box) || fail "no quit box"
sleep 0.5
shoot_window "$box" "$out_dir/quit_box.png"
quit_ink=$(ink "$out_dir/quit_box.png" "100%x100%+0+0")
echo "quit box: $quit_ink dark pixels"
[ "$quit_ink" -gt 500 ] || fail "the quit box shows no text"
answer_yes_and_end "$box"
echo "--- program output:"
cat "$out_dir/pondlet.log"
grep -q 'drawn in DejaVu' "$out_dir/pondlet.log" || fail "the game did not say which face stands in"
echo "PASS"
