#!/bin/bash
# Runs a command under a virtual X server of its own and returns its status.
#
# The server picks a free display number itself (-displayfd), so tests started
# side by side never end up on one display: with xvfb-run -a, two runs that
# start together can choose the same number, and one of them is then left with
# a display it may not connect to. Clients need the server's cookie, which is
# kept in a file of this run only. The server has only its built-in fonts, as
# on a machine with no X font packages: nothing the game shows may need more.
# The server never resets (-noreset): by default it resets each time its last
# client leaves, and a client that connects in those few milliseconds is
# refused. The game opens the display within milliseconds of its start, so a
# game started right after the last tool or game has left would often fail.
#
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
set -u
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/pondlet-xvfb.XXXXXX") || exit 1
auth=$dir/auth
xvfb_pid= command_pid=
cleanup() {
    [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# The server takes every cookie in its file, whatever display it names.
cookie=$(mcookie)
xauth -q -f "$auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
Xvfb -displayfd 3 -noreset -screen 0 "$screen" -fp built-ins -nolisten tcp -auth "$auth" 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb_pid=$!
number=
for _ in $(seq 100); do
    number=$(head -n1 "$dir/display" 2>/dev/null)
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$number" ]; then
    echo "with_xvfb: the virtual X server did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
xauth -q -f "$auth" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
# The game keeps a child's record in the user's data folder: a run gets an
# empty one of its own, so that it starts as on a first start and never
# touches the record of the machine's user.
mkdir -p "$dir/data"
# In the background, so that a TERM (from a time limit) ends the command too.
DISPLAY=:$number XAUTHORITY=$auth XDG_DATA_HOME=$dir/data "$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit "$status"
