#!/bin/bash
# Listens to Purla's number and sign recordings with a speech recogniser and
# prints what it heard. A check for people making the sounds; the build and
# the tests never run it.
#
#   tools/sounds/check_voice.sh            every number file 0..99 and the signs
#   tools/sounds/check_voice.sh 30 40 64   only these
#   SOUNDS=dir tools/sounds/check_voice.sh 30a 30b   trial files (30a: a 30)
#
# The recogniser may only choose among the numbers 0 to 99 and the words
# "plus", "minus", "times" and "divided by" (a JSGF grammar), so a wrong
# answer means the recording sounds more like another number than its own.
# Each file is heard three times in slightly different conditions (as made,
# 10 dB quieter, and under a faint hiss), since the same input always gives
# the same answer; a file is "ok" only when all three are right. sox's dither
# and hiss are not seeded, so a file near the edge can pass one run and fail
# the next: run it a few times. The exit status is 1 when anything was misheard.
#
# Needs: pocketsphinx, pocketsphinx-en-us, sox (Debian packages; not
# dependencies of the game):  sudo apt-get install pocketsphinx pocketsphinx-en-us sox
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sounds="${SOUNDS:-$here/../../sounds}"   # SOUNDS=dir checks trial files
model=/usr/share/pocketsphinx/model/en-us

for tool in pocketsphinx_continuous sox; do
    command -v "$tool" >/dev/null || {
        echo "missing: $tool (sudo apt-get install pocketsphinx pocketsphinx-en-us sox)" >&2; exit 1; }
done
[[ -d "$model/en-us" ]] || { echo "missing: pocketsphinx-en-us (sudo apt-get install pocketsphinx-en-us)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/numbers.gram" <<'EOF'
#JSGF V1.0;
grammar numbers;
public <said> = <number> | <sign>;
<sign> = plus | minus | times | divided by;
<number> = zero | <unit> | <teen> | <tens> [<unit>];
<unit> = one | two | three | four | five | six | seven | eight | nine;
<teen> = ten | eleven | twelve | thirteen | fourteen | fifteen | sixteen
       | seventeen | eighteen | nineteen;
<tens> = twenty | thirty | forty | fifty | sixty | seventy | eighty | ninety;
EOF

# words N: the number N (0..99) as the recogniser writes it.
words() {
    local n=$1
    local units=(zero one two three four five six seven eight nine ten eleven twelve thirteen
                 fourteen fifteen sixteen seventeen eighteen nineteen)
    local tens=("" "" twenty thirty forty fifty sixty seventy eighty ninety)
    if ((n < 20)); then echo "${units[n]}"
    elif ((n % 10 == 0)); then echo "${tens[n / 10]}"
    else echo "${tens[n / 10]} ${units[n % 10]}"; fi
}

# hear WAV: what the recogniser makes of a 16 kHz mono file.
hear() {
    pocketsphinx_continuous -hmm "$model/en-us" -dict "$model/cmudict-en-us.dict" \
        -jsgf "$work/numbers.gram" -samprate 16000 -infile "$1" -logfn /dev/null 2>/dev/null |
        tr '\n' ' ' | sed 's/ *$//'
}

names=("$@")
if ((${#names[@]} == 0)); then
    for n in $(seq 0 99); do [[ -f "$sounds/$n.wav" ]] && names+=("$n"); done
    names+=(plus minus times dividedby)
fi

bad=0
printf '%-10s %-14s %-16s %-16s %-16s %s\n' file expected "as made" "-10 dB" "hiss" result
for name in "${names[@]}"; do
    name="${name%.wav}"
    case "$name" in
        dividedby) want="divided by" ;;
        plus | minus | times) want="$name" ;;
        [0-9]*) want="$(words "${name%%[!0-9]*}")" ;;   # "30b": a trial of 30
        *) echo "$name: not a number or sign" >&2; bad=1; continue ;;
    esac
    src="$sounds/$name.wav"
    [[ -f "$src" ]] || { echo "$name: no file $src" >&2; bad=1; continue; }
    # 300 ms of silence either side, as between the words of a spoken card.
    sox "$src" -r 16000 -b 16 -c 1 "$work/a.wav" pad 0.3 0.3
    sox "$work/a.wav" "$work/b.wav" vol -10dB
    sox -n -r 16000 -b 16 -c 1 "$work/hiss.wav" synth "$(soxi -D "$work/a.wav")" pinknoise vol 0.003
    sox -m "$work/a.wav" "$work/hiss.wav" "$work/c.wav"
    heard=() ok=1
    for v in a b c; do
        h="$(hear "$work/$v.wav")"
        heard+=("${h:-(nothing)}")
        [[ "$h" == "$want" ]] || ok=0
    done
    ((ok)) || bad=1
    printf '%-10s %-14s %-16s %-16s %-16s %s\n' "$name" "$want" "${heard[@]}" "$( ((ok)) && echo ok || echo MISHEARD)"
done
exit $bad
