#!/bin/bash
# End-to-end: the dialogs through the real windows under a virtual X server.
# The set-up dialog opens at its place over the game window, which takes no
# input meanwhile; a name typed into it (the ninth character refused) is
# written on the card table; the Help fish opens the help menu, whose About
# choice shows the About box, whose Esc does nothing, and whose "Change
# Levels" opens the set-up dialog again with the stored name, where Ctrl+A
# selects it for a new one. Its Help choice says so in a box when the browser
# refuses to start (as chromium does when run by root without --no-sandbox),
# and opens the help pages in the browser that $BROWSER names.
#
# Usage: dialogs.sh RUN_DIR CLOSE_HELPER OUT_DIR
set -u
run_dir=$1 close_helper=$2 out_dir=$3
screen=1024x768x24
own_setup_dialog=1
source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

window_box() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'; }
shoot_window() {
    import -window root "$out_dir/screen.png" || fail "no screenshot"
    convert "$out_dir/screen.png" -crop "$(window_box "$1")" +repage "$2" || fail "the screenshot could not be cut"
}
help_menu() { shown_window Help; }
# The help menu and the box saying that no browser starts are both titled
# "Help": the menu is followed by its window id.
no_help_menu() { xwininfo -id "$menu" >/dev/null 2>&1 || echo gone; }
about_box() { message_box About; }
help_box() { message_box Help; }
no_help_box() { if [ -z "$(help_box)" ]; then echo gone; fi; }
no_about_box() { if [ -z "$(about_box)" ]; then echo gone; fi; }
# The width of the dark ink of the name on the child's name plate.
name_ink_width() {
    shoot_client "$out_dir/table.png"
    convert "$out_dir/table.png" -crop 140x22+114+293 +repage -colorspace gray -threshold 50% -negate \
        -trim -format '%w' info: 2>/dev/null
}
click_board() { xdotool mousemove $((gx + $1)) $((gy + $2)) click 1; }
# Clicks the Help fish until the help menu shows (a click made while Purla's
# introduction still plays does not reach the card table) and prints its id.
open_help_menu() {
    local m
    for _ in 1 2 3 4 5; do
        click_board 46 85
        if m=$(poll 15 help_menu); then
            echo "$m"
            return 0
        fi
    done
    return 1
}
# Waits until the cards are dealt: the name is then written on its plate.
wait_for_name() {
    local w
    for _ in $(seq 60); do
        w=$(name_ink_width)
        if [ -n "$w" ] && [ "$w" -gt 10 ]; then
            echo "$w"
            return 0
        fi
        sleep 0.25
    done
    return 1
}

# The only browser on the game's PATH ends at once with an error, as
# chromium does for root; it notes that it was tried.
refused="$out_dir/browser-refused.txt"
rm -f "$refused"
browser_dir="$out_dir/refusing-browser"
mkdir -p "$browser_dir"
printf '#!/bin/sh\n: > "%s"\necho "Running as root without --no-sandbox is not supported." >&2\nexit 1\n' \
    "$refused" > "$browser_dir/x-www-browser"
chmod +x "$browser_dir/x-www-browser"

start_game
expect_client_size 632x428
origin=$(client_origin)
gx=${origin%%+*} gy=${origin##*+}

# --- The set-up dialog at start-up ---------------------------------------------
dialog=$(poll 50 setup_dialog) || fail "no set-up dialog"
sleep 0.5
box=$(window_box "$dialog")
echo "set-up dialog: $box, game client at $gx,$gy"
# 334 x 169 dialog units of 2 pixels, placed at (16, -17) units from the client.
[ "$box" = "668x338+$((gx + 32))+$((gy - 34))" ] || fail "the set-up dialog is at $box"

# The game window takes no input: a click on the Bye fish asks nothing.
click_board 105 35
sleep 1
[ -z "$(quit_box)" ] || fail "the game window took a click while the dialog was open"
shoot_window "$dialog" "$out_dir/setup_open.png"

xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.2
xdotool type --delay 60 "zoe jones"
sleep 0.5
shoot_window "$dialog" "$out_dir/setup_typed.png"
press_in "$dialog" Return
poll 25 no_setup_dialog >/dev/null || fail "the set-up dialog did not close on Return"

zoe=$(wait_for_name) || fail "no name on the card table after the introduction"
cp "$out_dir/table.png" "$out_dir/table_zoe.png"
echo "name plate ink after \"zoe jones\": $zoe px"

# --- The help menu and the About box ---------------------------------------------
menu=$(open_help_menu) || fail "no help menu after a click on the Help fish"
sleep 0.5
echo "help menu: $(window_box "$menu")"
shoot_window "$menu" "$out_dir/help_menu.png"
press_in "$menu" Down Return  # About
about=$(poll 25 about_box) || fail "no About box"
sleep 0.5
shoot_window "$about" "$out_dir/about.png"
shoot_client "$out_dir/about_over_game.png"
press_in "$about" Return
poll 25 no_about_box >/dev/null || fail "the About box did not close on Return"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the About box"

# Esc closes the help menu and does nothing, although About is checked.
sleep 0.5
menu=$(open_help_menu) || fail "no help menu the second time"
sleep 0.3
press_in "$menu" Escape
poll 25 no_help_menu >/dev/null || fail "the help menu did not close on Escape"
sleep 1
[ -z "$(about_box)" ] || fail "Esc on the help menu showed the About box"

# --- "Change Levels": the set-up dialog again, a new name on the repainted table ------
sleep 0.5
menu=$(open_help_menu) || fail "no help menu the third time"
sleep 0.3
press_in "$menu" Down Down Return  # from Help: About, Change Levels
dialog=$(poll 25 setup_dialog) || fail "no set-up dialog after Change Levels"
sleep 0.5
shoot_window "$dialog" "$out_dir/setup_again.png"
# End leaves the name unselected; Ctrl+A selects it all again, and what is
# typed replaces it (the full box would take nothing more).
press_in "$dialog" End ctrl+a
press_in "$dialog" m e Return
poll 25 no_setup_dialog >/dev/null || fail "the set-up dialog did not close the second time"
# The table is repainted with the new name once the game is free again.
for _ in $(seq 60); do
    me=$(name_ink_width)
    [ -n "$me" ] && [ -n "$zoe" ] && [ "$zoe" -gt $((me + 25)) ] && break
    sleep 0.25
done
echo "name plate ink after \"me\": $me px"
[ -n "$zoe" ] && [ -n "$me" ] || fail "no name on the card table"
# "Zoe jone" is much wider than "Me".
[ "$zoe" -gt $((me + 25)) ] || fail "the name on the card table did not follow the dialog ($zoe vs $me px)"

# --- "Help" with a browser that refuses to start: a box says so ------------------
sleep 0.5
menu=$(open_help_menu) || fail "no help menu the fourth time"
sleep 0.3
press_in "$menu" space Return  # check Help (the focus is on it), then Ok
poll 25 no_help_menu >/dev/null || fail "the help menu did not close on Return"
sleep 0.5
if [ -z "$(about_box)" ]; then
    note=$(poll 25 help_box) || fail "no box saying that no browser could be started"
    sleep 0.5
    shoot_window "$note" "$out_dir/no_browser.png"
    [ -e "$refused" ] || fail "the browser on the PATH was not tried"
    # The box names the help file: its text takes more than one line.
    note_box=$(window_box "$note")
    echo "no-browser box: $note_box"
    press_in "$note" Return
    poll 25 no_help_box >/dev/null || fail "the no-browser box did not close"
else
    fail "the Help choice showed the About box"
fi
quit_game

# --- "Help" with a browser: the help pages open in it -----------------------------
opened="$out_dir/browser-opened.txt"
rm -f "$opened"
printf '#!/bin/sh\necho "${DBUS_SESSION_BUS_ADDRESS-unset}" > "%s.bus"\necho "$@" > "%s"\n' "$opened" "$opened" \
    > "$out_dir/fake-browser"
chmod +x "$out_dir/fake-browser"
unset own_setup_dialog
# Without a session bus named, the game names none of its own for itself;
# the browser gets the environment as the game found it.
unset DBUS_SESSION_BUS_ADDRESS
start_game BROWSER="$out_dir/fake-browser %s"
menu=$(open_help_menu) || fail "no help menu in the second game"
sleep 0.3
press_in "$menu" space Return  # check Help, then Ok
url=$(poll 25 cat "$opened") || fail "the help pages were not handed to the browser"
echo "browser opened: $url"
case "$url" in
    file://*/help/index.html) ;;
    *) fail "the browser was given $url" ;;
esac
bus=$(cat "$opened.bus")
[ "$bus" = unset ] || fail "the browser was started with DBUS_SESSION_BUS_ADDRESS=$bus"

quit_game
echo "PASS"
