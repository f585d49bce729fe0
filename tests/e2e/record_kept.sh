#!/bin/bash
# End-to-end: the child's record kept between runs of the real program. A
# first start writes the child typed into the set-up dialog; the next start
# opens the dialog on him and adds to his record; a damaged record is kept
# aside, never overwritten, and the game starts a new one. The record lives
# in the run's own data folder (with_xvfb.sh sets XDG_DATA_HOME).
#
# Usage: record_kept.sh RUN_DIR CLOSE_HELPER OUT_DIR
set -u
run_dir=$1 close_helper=$2 out_dir=$3
screen=1024x768x24
source "$(dirname "$0")/e2e_lib.sh"
run_under_xvfb "$@"

record=$XDG_DATA_HOME/purlas-pondlet/record.txt
folder=$XDG_DATA_HOME/purlas-pondlet
# The problems dealt to the child, summed over his fact lines.
dealt_sum() { awk -F'dealt=' '/^  fact / { split($2, a, " "); s += a[1] } END { print s + 0 }' "$record"; }

# First start: no record yet. The name offered ("Me") is selected: typing replaces it.
[ -e "$record" ] && fail "a record before the first start"
own_setup_dialog=1 start_game
dialog=$(poll 50 setup_dialog) || fail "no set-up dialog"
press_in "$dialog" A d a
setup_dialog_key Return || fail "the set-up dialog did not close"
sleep 3
quit_game
[ -f "$record" ] || fail "no record after the first game was quit"
head -n1 "$record" | grep -qx 'purlas-pondlet-record 1' || fail "the record has no version line"
grep -qx 'last "Ada"' "$record" || fail "the record does not name Ada as the last child"
grep -q '^child "Ada" skill=easy level=addition-0-12 record=on practice=on$' "$record" || fail "no child line for Ada"
[ "$(dealt_sum)" = 7 ] || fail "the first deal is not in the record ($(dealt_sum) problems dealt)"
[ "$(stat -c %a "$record")" = 600 ] || fail "the record is readable by others"

# Second start: the dialog opens on Ada; Return keeps her, and her record grows.
own_setup_dialog=1 start_game
dialog=$(poll 50 setup_dialog) || fail "no set-up dialog"
sleep 0.5
import -window root "$out_dir/dialog_on_last_child.png"
setup_dialog_key Return || fail "the set-up dialog did not close"
sleep 3
quit_game
[ "$(grep -c '^child ' "$record")" = 1 ] || fail "the second start did not open on Ada"
[ "$(dealt_sum)" = 14 ] || fail "the second deal is not in the record ($(dealt_sum) problems dealt)"

# A damaged record: kept aside with its bytes, and a new record begins.
printf 'purlas-pondlet-record 1\nlast "Ada"\nchild "Ada" skill=easy level=addition-0-12 record=on practice=on\n  fact addi' >"$record"
cp "$record" "$out_dir/damaged.txt"
start_game
sleep 3
quit_game
aside=$(ls "$folder" | grep '^record\.txt\.broken-' | head -1)
[ -n "$aside" ] || fail "the damaged record was not kept aside: $(ls "$folder")"
cmp -s "$folder/$aside" "$out_dir/damaged.txt" || fail "the record kept aside is not the damaged file"
grep -q '^end$' "$record" || fail "no new record after the damaged one"
[ "$(dealt_sum)" = 7 ] || fail "the new record does not hold the new game"
echo "PASS"
