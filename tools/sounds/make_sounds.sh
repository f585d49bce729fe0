#!/bin/bash
# Makes every WAV file of sounds/: Purla's voice lines from lines.tsv and the
# sound effects. Run by hand from anywhere; the build never runs it.
#
#   tools/sounds/make_sounds.sh            all files
#   tools/sounds/make_sounds.sh voice      only the voice lines
#   tools/sounds/make_sounds.sh effects    only the effects
#   tools/sounds/make_sounds.sh gofish 7   only the named lines
#
# Needs: festival, festvox-us-slt-hts, sox, libsox-fmt-all (Debian packages).
#
# Every file is PCM WAV, 22050 Hz, 16-bit, mono.
#
# The voice: festival with the HTS voice cmu_us_slt_arctic_hts, a natural
# sounding statistical voice (espeak-ng's formant voice is robotic). Purla's
# high, bright voice comes from the voice model itself: a copy of it has its
# pitch raised by VOICE_F0 cents (700: from about 175 Hz to 260 Hz, a child's
# pitch) and its throat made a little shorter (VOICE_ALPHA), while the vowel
# formants stay where the model has them. Shifting the finished sound with sox
# `pitch` instead moves the formants too, and already at +300 cents the words
# start to blur; PITCH adds such a shift if wanted (0 by default).
# Each line is then resampled from 32 kHz, trimmed of its leading and trailing
# silence, brightened a little, and fitted to its duration with a tempo change
# of at most 15%.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${OUT:-$here/../../sounds}"   # OUT=dir writes elsewhere, for trials
lines="${LINES:-$here/lines.tsv}"   # LINES=file makes trial lines

PITCH=${PITCH:-0}            # cents; sox shift of pitch and formants together
VOICE_F0=${VOICE_F0:-700}    # cents; the voice model's own pitch, formants kept
VOICE_ALPHA=${VOICE_ALPHA-0.44} # the model's frequency warping (0.45 as shipped);
                             # a smaller value gives a shorter, younger throat;
                             # empty leaves it as shipped
MAX_TEMPO=1.15               # fastest allowed tempo change
MIN_TEMPO=0.87               # slowest allowed tempo change (1 / 1.15)
FIT_MARGIN=10                # a line is fitted to its duration less 10 ms
NO_DURATION_CAP=480          # lines without a duration stay below 500 ms
EFFECT_RMS=-16               # dBFS; the loudest an effect is on average
FORMAT=(-r 22050 -b 16 -c 1 -e signed-integer)

for tool in festival sox soxi awk perl; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Repeatable mode: the noise generators and dither start from a fixed seed,
# so running the script again writes the same files.
sox() { command sox -R "$@"; }

ms_of() { soxi -D "$1" | awk '{ printf "%d", $1 * 1000 + 0.5 }'; }

# Length in ms between the first and last 10 ms window louder than -40 dBFS.
voiced_ms() {
    sox "$1" -t dat - 2>/dev/null | awk '
        /^;/ { next }
        { s = $2 * 32768; sum += s * s; n++
          if (n == 220) { w++; if (sqrt(sum / n) >= 327.67) { if (!f) f = w; l = w }
                          sum = 0; n = 0 } }
        END { if (n > 0) { w++; if (sqrt(sum / n) >= 327.67) { if (!f) f = w; l = w } }
              printf "%d", f ? (l - f + 1) * 10 : 0 }'
}

# ---------------------------------------------------------------- voice

# The HTS voice as shipped; a copy of it is changed when VOICE_F0 or
# VOICE_ALPHA ask for it.
voice_dir="$(festival --batch '(begin (voice_cmu_us_slt_arctic_hts) (format t "DIR=%s\n" hts_data_dir))' 2>/dev/null |
    sed -n 's/^DIR=//p')"
voice_file="${voice_dir}cmu_us_slt_arctic_hts.htsvoice"
[[ -f "$voice_file" ]] || { echo "missing: festvox-us-slt-hts" >&2; exit 1; }

# patch_voice IN OUT CENTS ALPHA: raises the mean log-F0 of every state of the
# voice by CENTS and sets the all-pass constant of its spectrum to ALPHA (empty:
# unchanged). The header keeps its length, so the data offsets stay valid.
patch_voice() {
    perl -e '
        use strict; use warnings;
        my ($in, $out, $cents, $alpha) = @ARGV;
        open my $fh, "<:raw", $in or die "$in: $!"; local $/; my $d = <$fh>; close $fh;
        my $head = index($d, "[DATA]\n") + 7;
        my $h = substr($d, 0, $head);
        my ($a0) = $h =~ /OPTION\[MCP\]:ALPHA=([0-9.]+)/ or die "no ALPHA";
        if ($alpha ne "") {
            my $a1 = sprintf("%.*f", length($a0) - 2, $alpha);
            die "ALPHA $a1 must be as long as $a0\n" if length($a1) != length($a0);
            substr($d, 0, $head) =~ s/ALPHA=\Q$a0\E/ALPHA=$a1/;
        }
        # LF0 pdfs: one int count per state, then per pdf 3 means, 3 variances
        # (static, delta, delta-delta) and the voiced weight, as floats.
        my ($s, $e) = $h =~ /STREAM_PDF\[LF0\]:(\d+)-(\d+)/ or die "no LF0";
        my ($states) = $h =~ /NUM_STATES:(\d+)/;
        my $base = $head + $s;
        my $n = 0; $n += $_ for unpack("l<$states", substr($d, $base, 4 * $states));
        die "LF0 layout\n" if 4 * $states + 28 * $n != $e - $s + 1;
        my $shift = log(2) * $cents / 1200;
        for my $k (0 .. $n - 1) {
            my $at = $base + 4 * $states + 28 * $k;
            substr($d, $at, 4) = pack("f<", unpack("f<", substr($d, $at, 4)) + $shift);
        }
        open my $oh, ">:raw", $out or die "$out: $!"; print $oh $d; close $oh;
    ' "$@"
}

voice_setup="(voice_cmu_us_slt_arctic_hts)"
if [[ "$VOICE_F0" != "0" || -n "$VOICE_ALPHA" ]]; then
    patch_voice "$voice_file" "$work/purla.htsvoice" "$VOICE_F0" "$VOICE_ALPHA"
    voice_setup="(begin (voice_cmu_us_slt_arctic_hts)
        (set! hts_engine_params (cons (list \"-m\" \"$work/purla.htsvoice\") (cdr hts_engine_params))))"
fi

# synth TEXT RAW UPTO FROM: festival writes RAW (32 kHz); prints the start
# time in seconds of the first word FROM and the end time of the last word
# UPTO, when they are given (0 when not found).
synth() {
    local text="$1" raw="$2" upto="$3" from="$4"
    festival --batch "(begin
        $voice_setup
        (lex.add.entry '(\"hmm\" nil (((hh ax m m) 1))))
        (set! u (utt.synth (Utterance Text \"$text\")))
        (utt.save.wave u \"$raw\" 'riff)
        (set! e 0)
        (set! b -1)
        (mapcar
          (lambda (s)
            (if (string-equal (item.feat s \"R:SylStructure.parent.parent.name\") \"$upto\")
                (set! e (item.feat s \"end\")))
            (if (and (< b 0) (string-equal (item.feat s \"R:SylStructure.parent.parent.name\") \"$from\"))
                (set! b (item.feat s \"segment_start\"))))
          (utt.relation.items u 'Segment))
        (format t \"CUT=%f %f\n\" b e))" | sed -n 's/^CUT=//p'
}

TRIM=(silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse)

make_line() {
    local file="$1" ms="$2" wording="$3" options="$4"
    local say="$wording" upto="" from="" tempo="auto" fadein=4 fadeout=12
    if [[ "$options" != "-" ]]; then
        local opt
        IFS=',' read -ra opts <<<"$options"
        for opt in "${opts[@]}"; do
            case "$opt" in
                say=*) say="${opt#say=}" ;;
                upto=*) upto="${opt#upto=}" ;;
                from=*) from="${opt#from=}" ;;
                tempo=*) tempo="${opt#tempo=}" ;;
                fadein=*) fadein="${opt#fadein=}" ;;
                fadeout=*) fadeout="${opt#fadeout=}" ;;
                *) echo "$file: unknown option $opt" >&2; return 1 ;;
            esac
        done
    fi

    local raw="$work/$file.raw.wav" a="$work/$file.a.wav" b="$work/$file.b.wav"
    local start end
    read -r start end <<<"$(synth "$say" "$raw" "$upto" "$from")"
    local cut=()
    if [[ -n "$from" ]]; then
        if awk -v b="$start" 'BEGIN { exit !(b < 0) }'; then
            echo "$file: word '$from' not found in '$say'" >&2; return 1
        fi
    else
        start=0
    fi
    if [[ -n "$upto" ]]; then
        if awk -v e="$end" 'BEGIN { exit !(e <= 0) }'; then
            echo "$file: word '$upto' not found in '$say'" >&2; return 1
        fi
        cut=(trim "$start" "=$end")
    elif [[ -n "$from" ]]; then
        cut=(trim "$start")
    fi

    # Resample, cut, level, trim silence; then any sox pitch shift and brightness.
    local shift=()
    if [[ "$PITCH" != "0" ]]; then shift=(pitch "$PITCH"); fi
    sox "$raw" "${FORMAT[@]}" "$a" "${cut[@]}" gain -n -6 rate -v 22050 gain -n -1 "${TRIM[@]}"
    sox "$a" "${FORMAT[@]}" "$b" "${shift[@]}" gain -3 treble +3 3500 gain -n -1 "${TRIM[@]}"

    local len target minv
    len="$(ms_of "$b")"
    if [[ "$ms" == "-" ]]; then
        target=$NO_DURATION_CAP; minv=0
    else
        target=$((ms - FIT_MARGIN))
        minv="$(awk -v m="$ms" 'BEGIN { printf "%d", m * (m >= 800 ? 0.70 : 0.40) * 1.06 }')"
    fi
    if [[ "$tempo" == "auto" ]]; then
        tempo="$(awk -v l="$len" -v t="$target" -v v="$minv" 'BEGIN {
            x = 1; if (l > t) x = l / t; else if (l < v) x = l / v; printf "%.3f", x }')"
    fi
    if awk -v x="$tempo" -v hi="$MAX_TEMPO" -v lo="$MIN_TEMPO" 'BEGIN { exit !(x > hi || x < lo) }'; then
        echo "$file: '$wording' needs tempo $tempo ($len ms for $ms ms): change the wording" >&2
        return 1
    fi
    local tempo_fx=()
    if [[ "$tempo" != "1.000" && "$tempo" != "1" ]]; then tempo_fx=(tempo -s "$tempo"); fi
    sox "$b" "${FORMAT[@]}" "$work/$file.c.wav" "${tempo_fx[@]}" gain -n -1 "${TRIM[@]}"
    sox "$work/$file.c.wav" "${FORMAT[@]}" "$out/$file.wav" fade t "$(awk -v f="$fadein" 'BEGIN { print f / 1000 }')" -0 "$(awk -v f="$fadeout" 'BEGIN { print f / 1000 }')"

    printf '%-14s %5s ms  file %5d ms  voiced %5d ms  tempo %s  "%s"\n' \
        "$file.wav" "$ms" "$(ms_of "$out/$file.wav")" "$(voiced_ms "$out/$file.wav")" "$tempo" "$wording"
}

make_voice() {
    local want=("$@") file ms wording options _
    while IFS=$'\t' read -r file ms wording options _; do
        [[ -z "$file" || "$file" == \#* ]] && continue
        if ((${#want[@]})); then
            local hit=0 w
            for w in "${want[@]}"; do [[ "$w" == "$file" || "$w" == "$file.wav" ]] && hit=1; done
            ((hit)) || continue
        fi
        make_line "$file" "$ms" "$wording" "${options:--}"
    done <"$lines"
}

# ---------------------------------------------------------------- effects

# fx NAME SOX-ARGS...: writes sounds/NAME from sox's null input.
fx() {
    local name="$1"; shift
    sox -n "${FORMAT[@]}" "$work/fx.wav" "$@"
    finish "$name"
}

# finish NAME: levels the effect built in fx.wav and writes sounds/NAME. Peaks
# stay 3 dB below full scale, and a loud effect (a pure tone, a buzz) is
# brought down to EFFECT_RMS so that no effect is much louder than Purla.
finish() {
    local name="$1" rms
    sox "$work/fx.wav" "${FORMAT[@]}" "$work/fx3.wav" gain -n -3
    rms="$(sox "$work/fx3.wav" -n stats 2>&1 | awk '/RMS lev dB/ { print $4 }')"
    sox "$work/fx3.wav" "${FORMAT[@]}" "$out/$name" \
        vol "$(awk -v r="$rms" -v t="$EFFECT_RMS" 'BEGIN { printf "%.2f", (r > t ? t - r : 0) }')dB"
    printf '%-14s file %5d ms\n' "$name" "$(ms_of "$out/$name")"
}

# tone FILE SECONDS FREQ: a soft bell-like note (fundamental, octave and
# twelfth), plucked and decaying.
tone() {
    local f="$1" len="$2" hz="$3"
    sox -n "${FORMAT[@]}" "$work/t1.wav" synth "$len" sine "$hz"
    sox -n "${FORMAT[@]}" "$work/t2.wav" synth "$len" sine "$(awk -v h="$hz" 'BEGIN { print h * 2 }')" vol 0.35
    sox -n "${FORMAT[@]}" "$work/t3.wav" synth "$len" sine "$(awk -v h="$hz" 'BEGIN { print h * 3 }')" vol 0.12
    sox -m "$work/t1.wav" "$work/t2.wav" "$work/t3.wav" "${FORMAT[@]}" "$f" fade h 0.005 "$len" "$(awk -v l="$len" 'BEGIN { print l * 0.9 }')"
}

# click FILE SECONDS CENTRE VOLUME: a short wooden knock.
click() {
    sox -n "${FORMAT[@]}" "$1" synth "$2" whitenoise band "$3" 900 fade q 0.001 "$2" "$(awk -v l="$2" 'BEGIN { print l - 0.002 }')" vol "$4"
}

make_effects() {
    # A card spinning on the table: 18 flicks, one per 25 ms frame (40 Hz).
    fx rotate.wav synth 0.45 pinknoise band 2600 1800 tremolo 40 95 fade q 0.02 0.45 0.08

    # Six whooshes of a flying card, each 300 ms (the flight's length).
    fx whizz.wav  synth 0.30 sine 1800-450 fade q 0.01 0.30 0.08
    fx whizz2.wav synth 0.30 sine 350-1400 fade q 0.01 0.30 0.08
    fx whizz3.wav synth 0.30 pinknoise band 1400 1000 fade h 0.12 0.30 0.15
    fx whizz4.wav synth 0.30 triangle 900-1500 tremolo 28 70 fade q 0.005 0.30 0.10
    fx whizz5.wav synth 0.30 square 1200-300 vol 0.5 lowpass 2500 fade q 0.005 0.30 0.10
    fx whizz6.wav synth 0.30 sawtooth 250-750 lowpass 1800 tremolo 14 60 fade q 0.01 0.30 0.10

    # A spring: a low note swinging fast around a rising pitch, dying away.
    sox -n "${FORMAT[@]}" "$work/b1.wav" synth 0.56 sine 160-360 sine fmod 16 2>/dev/null ||
        sox -n "${FORMAT[@]}" "$work/b1.wav" synth 0.56 sine 160-360
    sox "$work/b1.wav" "${FORMAT[@]}" "$work/fx.wav" tremolo 16 40 fade h 0.005 0.55 0.40
    finish "boing.wav"

    # The dice: a rattle leaving the cup, a knock on the wall, the landing.
    local i parts=()
    for i in 1 2 3 4 5 6; do
        click "$work/r$i.wav" 0.022 "$((2200 + i * 230))" "0.$((9 - i))"
        sox -n "${FORMAT[@]}" "$work/g$i.wav" trim 0 "0.0$((i % 3 + 1))"
        parts+=("$work/r$i.wav" "$work/g$i.wav")
    done
    sox "${parts[@]}" "${FORMAT[@]}" "$work/fx.wav"
    finish "Dice1.wav"

    click "$work/k1.wav" 0.05 1500 1.0
    click "$work/k2.wav" 0.04 2000 0.5
    sox -n "${FORMAT[@]}" "$work/kg.wav" trim 0 0.035
    sox "$work/k1.wav" "$work/kg.wav" "$work/k2.wav" "${FORMAT[@]}" "$work/fx.wav"
    finish "Dice3.wav"

    click "$work/l1.wav" 0.06 1200 1.0
    click "$work/l2.wav" 0.05 1400 0.6
    click "$work/l3.wav" 0.04 1600 0.35
    click "$work/l4.wav" 0.03 1800 0.2
    sox -n "${FORMAT[@]}" "$work/lg1.wav" trim 0 0.09
    sox -n "${FORMAT[@]}" "$work/lg2.wav" trim 0 0.06
    sox -n "${FORMAT[@]}" "$work/lg3.wav" trim 0 0.04
    sox "$work/l1.wav" "$work/lg1.wav" "$work/l2.wav" "$work/lg2.wav" "$work/l3.wav" "$work/lg3.wav" "$work/l4.wav" \
        "${FORMAT[@]}" "$work/fx.wav"
    finish "Dice4.wav"

    # A box shutter: a wooden slide, then the thud of the shutter.
    sox -n "${FORMAT[@]}" "$work/s1.wav" synth 0.36 brownnoise band 900 700 tremolo 55 50 fade q 0.04 0.36 0.03 vol 0.6
    sox -n "${FORMAT[@]}" "$work/s2.wav" synth 0.16 sine 140-70 fade l 0.002 0.16 0.15
    click "$work/s3.wav" 0.03 1100 0.8
    sox -m "$work/s2.wav" "$work/s3.wav" "${FORMAT[@]}" "$work/s4.wav"
    sox "$work/s1.wav" "$work/s4.wav" "${FORMAT[@]}" "$work/fx.wav"
    finish "closing2.wav"

    # Eight rising notes of the C major scale, C5 to C6.
    local hz=(523.25 587.33 659.25 698.46 783.99 880.00 987.77 1046.50) n
    for n in 1 2 3 4 5 6 7 8; do
        tone "$work/fx.wav" 0.45 "${hz[n-1]}"
        finish "note$n.wav"
    done

    # A rising firework whistle, wavering a little as the rocket climbs.
    sox -n "${FORMAT[@]}" "$work/w1.wav" synth 1.2 sine 700-2600 tremolo 9 25 fade q 0.15 1.2 0.1
    sox -n "${FORMAT[@]}" "$work/w2.wav" synth 1.2 pinknoise highpass 3000 fade q 0.3 1.2 0.2 vol 0.15
    sox -m "$work/w1.wav" "$work/w2.wav" "${FORMAT[@]}" "$work/fx.wav"
    finish "whistle.wav"

    # A firework: a bang, then a crackle of sparks thinning out.
    sox -n "${FORMAT[@]}" "$work/f1.wav" synth 0.6 brownnoise lowpass 900 fade p 0.003 0.6 0.57
    awk 'BEGIN {
        srand(7); rate = 22050; n = int(1.76 * rate)
        print "; Sample Rate " rate; print "; Channels 1"
        for (i = 0; i < n; i++) {
            t = i / rate; p = 0.004 * (1 - t / 1.75)
            if (t > 0.12 && rand() < p) { amp = 0.3 + 0.7 * rand(); d = 0 }
            v = 0
            if (amp > 0.01) { v = amp * (2 * rand() - 1) * exp(-d / 40); d++; if (d > 200) amp = 0 }
            printf "%.6f %.6f\n", t, v
        } }' >"$work/f2.dat"
    sox "$work/f2.dat" "${FORMAT[@]}" "$work/f2.wav" vol 0.7 highpass 1500 fade q 0 1.75 0.4
    sox "$work/f1.wav" "${FORMAT[@]}" "$work/f1p.wav" pad 0 1.15
    sox -m "$work/f1p.wav" "$work/f2.wav" "${FORMAT[@]}" "$work/fx.wav"
    finish "firework.wav"

    # Back to the cards: a cheerful little tune, C E G C' G C'.
    local tune=(523.25:0.16 659.25:0.16 783.99:0.16 1046.50:0.30 783.99:0.16 1046.50:0.70) k=0 part
    parts=()
    for part in "${tune[@]}"; do
        k=$((k + 1))
        tone "$work/j$k.wav" "${part#*:}" "${part%%:*}"
        parts+=("$work/j$k.wav")
    done
    sox "${parts[@]}" "${FORMAT[@]}" "$work/fx.wav"
    finish "backgame.wav"
}

case "${1:-all}" in
    all) make_voice; make_effects ;;
    voice) make_voice ;;
    effects) make_effects ;;
    *) make_voice "$@" ;;
esac
