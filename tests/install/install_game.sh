#!/bin/bash
# Installs the game into a temporary prefix, validates its desktop entry and
# AppStream metainfo, and starts the installed launcher from another folder
# under a virtual X server: the sound bank must find and read all 60 sounds.
#
# Usage: install_game.sh BUILD_DIR OUT_DIR
set -u
build_dir=$1
out_dir=$2

if [ -z "${PONDLET_INSTALL_INNER:-}" ]; then
    for tool in Xvfb xauth mcookie xdotool strace desktop-file-validate appstreamcli; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    export PONDLET_INSTALL_INNER=1
    exec timeout 200 bash "$(dirname "$0")/../e2e/with_xvfb.sh" 1024x768x24 bash "$0" "$@"
fi

# The launcher runs under strace ($pid) and execs the game in the same
# process, strace's child: ending that child ends the game and then strace.
end_game() {
    pkill -TERM -P "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    pkill -KILL -P "$pid" 2>/dev/null
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && end_game; exit 1; }

rm -rf "$out_dir" && mkdir -p "$out_dir/prefix" "$out_dir/elsewhere"
prefix=$(cd "$out_dir/prefix" && pwd)
cmake --install "$build_dir" --prefix "$prefix" >"$out_dir/install.log" 2>&1 || fail "cmake --install failed"

app=org.pondlet.PurlasPondlet
for f in games/purlas-pondlet lib/games/purlas-pondlet/pondlet share/games/purlas-pondlet/gofish.wav \
         share/games/purlas-pondlet/help/index.html share/applications/$app.desktop \
         share/metainfo/$app.metainfo.xml share/icons/hicolor/scalable/apps/$app.svg; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || fail "no ${size}px icon"
done
[ "$(ls "$prefix"/share/games/purlas-pondlet/*.wav | wc -l)" -eq 91 ] || fail "not all 91 sounds are installed"
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" || fail "the metainfo does not validate"

# Start the installed launcher from somewhere else, as a desktop menu would.
cd "$out_dir/elsewhere" || fail "no folder to start from"
# --seccomp-bpf stops the game only at the traced call, so the trace does not
# slow down the game's many other calls (its threads and its timed waits).
SDL_AUDIODRIVER=dummy strace --seccomp-bpf -f -e trace=openat -o "$out_dir/trace.txt" \
    "$prefix/games/purlas-pondlet" >"$out_dir/game.log" 2>&1 &
pid=$!
shown() { [ -n "$(xdotool search --onlyvisible --name "^Purla's Pondlet\$" 2>>"$out_dir/xdotool.log")" ]; }
for _ in $(seq 300); do
    shown && break
    kill -0 "$pid" 2>/dev/null || fail "the installed game ended at once: $(cat "$out_dir/game.log")"
    sleep 0.2
done
if ! shown; then
    # What was there instead, for the report.
    echo "display $DISPLAY; windows:"
    xwininfo -root -tree 2>&1 | grep -F '"' | head -20
    echo "xdotool said:"
    sort "$out_dir/xdotool.log" | uniq -c | head -5
    echo "the game's last file opens:"
    tail -5 "$out_dir/trace.txt"
    fail "the installed game opened no window"
fi
sleep 1
end_game

# Every sound of the bank opened by its bare name, successfully.
loaded=$(grep -E 'openat\(AT_FDCWD, "[^/"]+\.wav", O_RDONLY' "$out_dir/trace.txt" | grep -v '= -1' |
         sed -E 's/.*"([^"]+)".*/\1/' | grep -v '^intro.wav$' | sort -u | wc -l)
echo "sound files the installed game read: $loaded"
[ "$loaded" -eq 90 ] || fail "the sound bank read $loaded of 90 files"
echo "PASS"
