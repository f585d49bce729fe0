# Shared pieces of the end-to-end scripts (sourced, not run).
#
# The caller sets: screen (the virtual screen, WxHxDEPTH), run_dir, close_helper, out_dir.
title="Purla's Pondlet"

# Re-runs the calling script under its own virtual X server, or skips.
run_under_xvfb() {
    if [ -n "${PONDLET_E2E_INNER:-}" ]; then
        return 0
    fi
    for tool in Xvfb xauth mcookie xdotool xwininfo import convert compare; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    export PONDLET_E2E_INNER=1
    exec timeout 80 bash "$(dirname "$0")/with_xvfb.sh" "$screen" bash "$0" "$@"
}

fail() {
    echo "FAIL: $*"
    # What the screen showed, and which windows were up, at the failure.
    import -window root "$out_dir/failure.png" 2>/dev/null && echo "screenshot: $out_dir/failure.png"
    xwininfo -root -tree 2>/dev/null | grep -F '"' | head -20
    echo "--- program output:"
    cat "$out_dir/pondlet.log" 2>/dev/null
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Polls a command until it prints something (or the tries run out, 0.2 s each).
poll() {
    local tries=$1
    shift
    local out
    for _ in $(seq "$tries"); do
        out=$("$@" 2>/dev/null)
        if [ -n "$out" ]; then
            echo "$out"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The shown (mapped) window with exactly this title. A window is looked for
# only once it shows: SDL may replace a window, still hidden, by a new one
# when it sets up its renderer, and the first one is then gone.
shown_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# A message box by its title, looked for in the window tree (which lists a
# window as soon as it exists, shown or not yet).
message_box() { xwininfo -root -tree | awk -v t="\"$1\":" '$2 == t { print $1; exit }'; }

# Starts the game from its run directory and waits for its window ($win).
# Which browser the game finds is the test's choice, whatever the machine has
# installed: the game looks for one in $BROWSER and on PATH only (xdg-open,
# x-www-browser, sensible-browser), so BROWSER is unset and PATH holds only
# the directory $browser_dir (empty unless the caller put a stand-in there).
# Arguments are further NAME=value settings for the program.
start_game() {
    mkdir -p "$out_dir"
    : "${browser_dir:=$out_dir/no-browser}"
    mkdir -p "$browser_dir"
    cd "$run_dir" || fail "no run directory $run_dir"
    env -u BROWSER PATH="$browser_dir" SDL_AUDIODRIVER=dummy "$@" ./pondlet >"$out_dir/pondlet.log" 2>&1 &
    pid=$!
    win=$(poll 75 shown_window "$title") || fail "no window titled \"$title\""
    # The first paint asks for the child's name; take the one offered unless
    # the script answers the set-up dialog itself (own_setup_dialog=1).
    if [ -z "${own_setup_dialog:-}" ]; then
        setup_dialog_key Return || fail "the set-up dialog did not close on Return"
    fi
}

setup_dialog() { shown_window 'Enter Player Name'; }
no_setup_dialog() { if [ -z "$(setup_dialog)" ]; then echo gone; fi; }

# Presses and releases keys in the window, which gets the focus first.
# The keys go through the server's test device, never with --window: with
# it, xdotool stops at the X error of a window that its key press closed,
# before the release, and the key then stays held and repeats into whatever
# window has the focus next.
press_in() {
    local w=$1
    shift
    xdotool windowfocus "$w" 2>/dev/null
    sleep 0.2
    xdotool key --delay 80 "$@"
}

# Waits for the set-up dialog and sends it a key that closes it (again if
# the first press came before the dialog took the focus).
setup_dialog_key() {
    local key=$1 dialog
    dialog=$(poll 50 setup_dialog) || fail "no set-up dialog \"Enter Player Name\""
    for _ in 1 2 3; do
        press_in "$dialog" "$key"
        poll 15 no_setup_dialog >/dev/null && return 0
    done
    return 1
}

client_size() { xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
client_origin() {
    xwininfo -id "$win" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x "+" y }'
}

# Waits until the client area has the given size.
expect_client_size() {
    local want=$1 got
    for _ in $(seq 25); do
        got=$(client_size)
        [ "$got" = "$want" ] && return 0
        sleep 0.2
    done
    fail "client area is $got, not $want"
}

# Saves the client area as a picture.
shoot_client() {
    local file=$1
    import -window root "$out_dir/screen.png" || fail "no screenshot"
    convert "$out_dir/screen.png" -crop "$(client_size)+$(client_origin)" +repage "$file" ||
        fail "the screenshot could not be cut"
}

quit_box() { message_box Quit; }
no_quit_box() { if [ -z "$(quit_box)" ]; then echo gone; fi; }

# Asks the game window to close, then finds the quit box (retrying the request
# once, in case the program was busy in a pause and the box is slow to come).
open_quit_box() {
    local box
    for _ in 1 2; do
        "$close_helper" "$win" || fail "the close request could not be sent"
        if box=$(poll 40 quit_box); then
            echo "$box"
            return 0
        fi
    done
    return 1
}

# Sends keys to the quit box, again if the box did not take them.
answer_box() {
    local box=$1
    shift
    for _ in 1 2 3; do
        press_in "$box" "$@"
        poll 15 no_quit_box >/dev/null && return 0
    done
    return 1
}

# Answers Yes to the quit box and checks that the program ends with status 0.
quit_game() {
    local box
    box=$(open_quit_box) || fail "no quit box after a close request"
    answer_yes_and_end "$box"
}

# Answers Yes (Return) to the quit box window $1, already open, and checks
# that the program ends with status 0.
answer_yes_and_end() {
    local status
    answer_box "$1" Return || fail "the quit box did not close on Return"
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "the program is still running after Yes"
    wait "$pid"
    status=$?
    [ "$status" = 0 ] || fail "the program ended with status $status"
}
