#!/bin/bash
# Builds the record reader's libFuzzer target with clang (address and
# undefined sanitizers) and runs it for a while from a seed corpus of a
# written record.
#
# Usage: tests/fuzz/run_record_fuzzer.sh [SECONDS] [OUT_DIR]
# Needs clang and its libFuzzer runtime (Debian: clang, libclang-rt-dev).
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${2:-$root/build-fuzz}
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" -o "$out/record_fuzzer" "$here/record_fuzzer.cpp" \
    "$root/record/record_format.cpp" "$root/record/child_record.cpp" "$root/cards/math_levels.cpp"
# The seed: a small record written by hand in the writer's form.
cat > "$out/corpus/seed.txt" <<'RECORD'
purlas-pondlet-record 1
# a comment
last "Mia"
child "Mia" skill=medium level=addition-0-12 record=on practice=on
  games addition-0-12=10 subtraction-0-12=0 addition-0-18=0 subtraction-0-18=0 multiplication-5=0 division-5=0 multiplication-9=0 division-9=1
  fact addition-0-12 3+4 dealt=12 right=5 wrong=2 fished=1 shown=0 asked=3 in=9 last=10111 gave=2+3*2,1+1*1
  fact division-9 72/8 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=1 last=- gave=-
  week 2026-11-30 played=10 won=6 dice=8 dicesum=80 best=3
  game 2027-01-02 addition-0-12 hard books=4-3 dice=12
child "Jo\"\\é" skill=easy level=division-9 record=on practice=off
end
RECORD
"$out/record_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=5 "$out/corpus"
