#!/bin/bash
# End-to-end: the real program with a bad file where it reads one. For each
# case a fresh copy of the run folder (and a cache folder of its own, where
# the font memo lies) is damaged one way; the game must show its set-up
# dialog with its words, play Purla's introduction, take a quit request and
# end, each within a bounded time, with its memory bounded. Prints one line
# per case: the time to the dialog, the peak memory, the time the quit took
# and what became of the font memo.
#
# Usage: bad_files.sh RUN_DIR CLOSE_HELPER OUT_DIR [CASE...]
set -u
run_dir=$1 close_helper=$2 out_dir=$3
shift 3
screen=1024x768x24
own_setup_dialog=1
mkdir -p "$out_dir"
source "$(dirname "$0")/e2e_lib.sh"
if [ -z "${PONDLET_E2E_INNER:-}" ]; then
    export PONDLET_E2E_INNER=1
    exec timeout 600 bash "$(dirname "$0")/with_xvfb.sh" "$screen" bash "$0" "$run_dir" "$close_helper" "$out_dir" "$@"
fi
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(intro-directory intro-fifo intro-zero intro-urandom intro-huge sound-huge
    memo-fifo memo-zero memo-many-lines memo-256mb memo-1gb memo-not-a-font)

now_ms() { echo $(($(date +%s%N) / 1000000)); }
ink() { convert "$1" -colorspace gray -threshold 35% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }
window_box() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'; }

# A WAV header for 16-bit mono 22050 Hz samples of the given byte count.
wav_header() {
    python3 -c "import struct,sys; n=int(sys.argv[1]); sys.stdout.buffer.write(b'RIFF'+struct.pack('<I',36+n)+b'WAVEfmt '+struct.pack('<IHHIIHH',16,1,1,22050,44100,2,16)+b'data'+struct.pack('<I',n))" "$1"
}
memo_line() { printf '%s\troman\tregular\t%s\t80\t%s\t%s\n' "$1" "$2" "$3" "$4"; }

damage() {  # damage CASE DIR MEMO
    local how=$1 dir=$2 memo=$3
    mkdir -p "$(dirname "$memo")"
    case $how in
        intro-directory) rm -f "$dir/intro.wav"; mkdir "$dir/intro.wav" ;;
        intro-fifo) rm -f "$dir/intro.wav"; mkfifo "$dir/intro.wav" ;;
        intro-zero) ln -sf /dev/zero "$dir/intro.wav" ;;
        intro-urandom) ln -sf /dev/urandom "$dir/intro.wav" ;;
        intro-huge | sound-huge)
            local f=$dir/intro.wav
            [ "$how" = sound-huge ] && f=$dir/3.wav
            rm -f "$f"
            wav_header 2147483000 > "$f"
            truncate -s 2147483044 "$f" ;;
        memo-fifo) mkfifo "$memo" ;;
        memo-zero) ln -s /dev/zero "$memo" ;;
        memo-many-lines)
            python3 -c "
import sys
with open(sys.argv[1], 'w') as f:
    for i in range(100000): f.write('Face %d\troman\tregular\t/usr/share/fonts/none-%d.ttf\t80\t10\t20\n' % (i, i))
" "$memo" ;;
        memo-256mb | memo-1gb)
            memo_line "Liberation Sans" /none.ttf 1 1 > "$memo"
            truncate -s "$([ "$how" = memo-1gb ] && echo 1G || echo 256M)" "$memo" ;;
        memo-not-a-font)
            # A text file of the size and time of change the memo names.
            local fake=$out_dir/not-a-font.ttf
            head -c 4000 /dev/urandom | base64 > "$fake"
            local size mtime
            size=$(stat -c %s "$fake")
            mtime=$(stat -c '%.9Y' "$fake" | tr -d .)
            memo_line "Liberation Sans" "$fake" "$size" "$mtime" > "$memo"
            memo_line "Times New Roman" "$fake" "$size" "$mtime" | sed 's/regular/bold/' >> "$memo" ;;
        *) echo "unknown case $how"; exit 2 ;;
    esac
}

peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

failures=0
for how in "${cases[@]}"; do
    dir=$out_dir/$how
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -a "$run_dir/." "$dir/run"
    cache=$dir/cache
    memo=$cache/purlas-pondlet/font-files
    damage "$how" "$dir/run" "$memo"
    start=$(now_ms)
    (cd "$dir/run" && exec env SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$cache" ./pondlet) >"$dir/pondlet.log" 2>&1 &
    pid=$!
    verdict=ok
    dialog=$(poll 75 setup_dialog)
    dialog_ms=$(($(now_ms) - start))
    if [ -z "$dialog" ]; then
        verdict="no set-up dialog within 15 s"
    else
        sleep 0.8
        import -window root "$dir/screen.png"
        convert "$dir/screen.png" -crop "$(window_box "$dialog")" +repage "$dir/setup_dialog.png"
        words=$(ink "$dir/setup_dialog.png")
        [ "$words" -gt 1000 ] || verdict="the set-up dialog shows no words ($words dark pixels)"
        press_in "$dialog" Return
        poll 25 no_setup_dialog >/dev/null || verdict="the set-up dialog did not close"
        # The first paint plays the introduction, read now from the disk.
        sleep 3
        win=$(shown_window "$title")
        peak=$(peak_kb "$pid")
        quit_start=$(now_ms)
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            verdict="the program ended (status $?)"
        elif box=$(open_quit_box); then
            answer_box "$box" Return || verdict="the quit box did not close"
            for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
            if kill -0 "$pid" 2>/dev/null; then
                verdict="still running 30 s after Yes"
            else
                wait "$pid"
                status=$?
                [ "$status" = 0 ] || verdict="ended with status $status"
            fi
        else
            verdict="no quit box (the window does not answer)"
        fi
        quit_ms=$(($(now_ms) - quit_start))
    fi
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    memo_now="-"
    if [ -L "$memo" ]; then memo_now="a link"
    elif [ -p "$memo" ]; then memo_now="a FIFO"
    elif [ -f "$memo" ]; then memo_now="$(wc -l <"$memo") lines, $(stat -c %s "$memo") bytes"
    fi
    printf '%-16s %-6s dialog %5d ms, peak %6s KB, quit %5s ms, memo after: %s\n' \
        "$how" "$([ "$verdict" = ok ] && echo PASS || echo FAIL)" "$dialog_ms" "${peak:-?}" "${quit_ms:-?}" "$memo_now"
    if [ "$verdict" != ok ]; then
        echo "    $verdict"
        sed 's/^/    | /' "$dir/pondlet.log" | head -5
        failures=$((failures + 1))
    fi
    # The damaged copies hold sparse gigabytes: not kept.
    rm -rf "$dir/run"
done
[ "$failures" -eq 0 ] && echo PASS || { echo "FAIL: $failures case(s)"; exit 1; }
