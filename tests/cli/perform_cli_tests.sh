#!/usr/bin/env bash
# The checking and playing subcommands on real files: walk, check, midi,
# notes, play --wav, and dump's timing column.
set -u
root=$1
cli=${RUVENK_CLI:?}
fixtures=$root/tests/perform/fixtures
. "$(dirname "$0")/check_lib.sh"
hex_of() { od -An -tx1 -v "$1" | tr -d ' \n'; }

repeat=$fixtures/repeat-volta.rvk  # |: A [1 B ] :| [2 C ] D
segno=$fixtures/segno-chain.rvk    # S A [1 B ] [2 C ] D S E
example=$root/examples/buselik.rvk

# walk: the index of every step; the landing of a jump comes twice.
check "walk repeat" 0 "$cli" walk "$repeat"
expect_lines "walk repeat" "0 1 2 3 4 5 6 7 8 9 10 11 12 13 1 2 3 4 5 6 7 14 15 16 17 18 19 20 21 22 23 24 25 "
check "walk segno" 0 "$cli" walk "$segno"
expect_lines "walk segno" "0 1 2 3 4 5 6 7 8 9 10 11 12 14 20 21 22 23 24 25 26 1 2 3 4 5 6 7 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
check "walk range" 0 "$cli" walk "$repeat" --from 2 --to 5
expect_lines "walk range" "2 3 4 "
check "walk bad range" 2 "$cli" walk "$repeat" --from 5 --to 2
check "walk no file" 2 "$cli" walk

# check: one line per finding, exit 1 when there are findings.
check "check clean" 0 "$cli" check "$repeat"
[ -s "$work/out" ] && { echo "FAIL check clean: printed findings"; failures=$((failures + 1)); }
check "check example" 1 "$cli" check "$example"
expect_lines "check example" "2	6	Ölcü ya da usul toplam degerinde hata "
check "check sub-measures" 0 "$cli" check "$segno" --sub-measures
check "check unknown option" 2 "$cli" check "$example" --frobnicate

# midi: the dialog's "Kaydet" with its start values, or the listening file.
check "midi repeat" 0 "$cli" midi "$repeat" "$work/repeat.mid"
hex=$(hex_of "$work/repeat.mid")
case $hex in
  4d5468640000000600010005*) ;;
  *) echo "FAIL midi repeat: not a format-1 file of five tracks"; failures=$((failures + 1)) ;;
esac
# The first complete marker: 4/4 at a quarter = 120 (500000 microseconds).
[[ $hex == *00ff580404022408*00ff510307a120* ]] || { echo "FAIL midi repeat: time signature or tempo"; failures=$((failures + 1)); }
check "midi again" 0 "$cli" midi "$repeat" "$work/again.mid"
cmp -s "$work/repeat.mid" "$work/again.mid" || { echo "FAIL midi again: files differ"; failures=$((failures + 1)); }
check "midi tempo edit" 0 "$cli" midi "$repeat" "$work/slow.mid" --tempo 60 --kudum 1 --instrument1 10
[[ $(hex_of "$work/slow.mid") == *00ff51030f4240* ]] || { echo "FAIL midi tempo edit"; failures=$((failures + 1)); }
check "midi listen" 0 "$cli" midi "$repeat" "$work/listen.mid" --listen
[[ $(hex_of "$work/listen.mid") == *00ff58043caa240800ff51030f4240* ]] || { echo "FAIL midi listen: 3C AA and a quarter = 60"; failures=$((failures + 1)); }
check "midi findings" 1 "$cli" midi "$example" "$work/x.mid"
expect_err "midi findings" "2	6	Ölcü ya da usul toplam degerinde hata"
[ -e "$work/x.mid" ] && { echo "FAIL midi findings: wrote a file"; failures=$((failures + 1)); }
check "midi no metre" 1 "$cli" midi "$fixtures/no-metre.rvk" "$work/x.mid"
expect_err "midi no metre" "Notada ölcü belirtilmemis. Nota icra edilemedi."
check "midi no metre listen" 0 "$cli" midi "$fixtures/no-metre.rvk" "$work/x.mid" --listen
check "midi tempo 0" 2 "$cli" midi "$repeat" "$work/y.mid" --tempo 0
expect_err "midi tempo 0" "Metronom: Dörtlük degeri 4 ile 60000000 arasinda bir tamsayi olmali."
check "midi volume" 2 "$cli" midi "$repeat" "$work/y.mid" --volume1 101
check "midi range without listen" 2 "$cli" midi "$repeat" "$work/y.mid" --from 1 --to 3
check "midi unwritable" 2 "$cli" midi "$repeat" "$work/no/such/dir/y.mid"
check "midi one file" 2 "$cli" midi "$repeat"

# notes: what the build plays, in performance order.
check "notes koma" 0 "$cli" notes "$fixtures/koma.rvk"
expect_lines "notes koma" "2	0	0	9	55	70	71	28800	1920 "
# Exact tuning: the 14-bit bend and the note's cents as an extra column.
check "notes exact" 0 "$cli" notes "$fixtures/koma.rvk" --tuning exact
expect_lines "notes exact" "2	0	0	9	55	70	9197	28800	1920	7024.5283 "
check "notes model named" 0 "$cli" notes "$fixtures/koma.rvk" --tuning model
expect_lines "notes model named" "2	0	0	9	55	70	71	28800	1920 "
check "notes bad tuning" 2 "$cli" notes "$fixtures/koma.rvk" --tuning equal
expect_err "notes bad tuning" "--tuning takes model or exact"
check "midi exact" 0 "$cli" midi "$fixtures/koma.rvk" "$work/exact.mid" --tuning exact
[[ $(hex_of "$work/exact.mid") == *00c01900b06500*b0647f00e0* ]] || { echo "FAIL midi exact: no bend range before the first bend"; failures=$((failures + 1)); }
check "play exact wav" 0 "$cli" play "$fixtures/koma.rvk" --tuning exact --wav "$work/exact.wav"
check "notes repeat" 0 "$cli" notes "$repeat"
[ "$(wc -l <"$work/out")" = 20 ] || { echo "FAIL notes repeat: $(wc -l <"$work/out") notes, expected 20"; failures=$((failures + 1)); }
expect_out "notes repeat" "$(printf '2\t2\t2\t9\t0\t69\t64\t6720\t960')"
check "notes selection" 0 "$cli" notes "$segno" --listen --from 1 --to 7
[ "$(cut -f1 "$work/out" | tr '\n' ' ')" = "2 3 4 5 " ] || { echo "FAIL notes selection"; cat "$work/out"; failures=$((failures + 1)); }

# play: rendered to a WAV file through FluidSynth.
check "play wav" 0 "$cli" play "$fixtures/koma.rvk" --wav "$work/koma.wav"
[ "$(head -c 4 "$work/koma.wav")" = "RIFF" ] || { echo "FAIL play wav: no WAV file"; failures=$((failures + 1)); }
check "play bad soundfont" 2 "$cli" play "$repeat" --wav "$work/z.wav" --soundfont "$work/none.sf2"
expect_err "play bad soundfont" "none.sf2"

# dump: the timing codes of the formal check.
check "dump timing" 0 "$cli" dump "$fixtures/koma.rvk"
expect_out "dump timing" "$(printf '2\tsNota\t0\t9\t0\t')"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checking and playing command-line checks passed"
