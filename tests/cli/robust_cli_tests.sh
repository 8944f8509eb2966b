#!/usr/bin/env bash
# Hostile inputs, damaged scores, numbers out of range and outputs that cannot
# be written, through every subcommand. Nothing may crash or hang: every
# failure is told with the path and the reason and has its exit code (1 for a
# damaged score, 2 for usage and input/output errors).
set -u
root=$1
cli=${RUVENK_CLI:?}
. "$(dirname "$0")/check_lib.sh"
export QT_QPA_PLATFORM=offscreen

example=$root/tests/perform/fixtures/koma.rvk  # plays without findings
long=$root/tests/golden/page-limit.rvk
head -c 122 "$example" >"$work/cut.rvk"  # its last section breaks off
printf 'char T\n' >"$work/script"
mkfifo "$work/fifo"
mkdir "$work/folder"

# Every subcommand that reads a score, with the arguments that follow it.
readers=(
  "info"
  "dump"
  "walk"
  "check"
  "notes"
  "trace"
  "midi @OUT.mid"
  "convert @OUT.rvk"
  "convert @OUT.png"
  "convert @OUT.svg"
  "convert @OUT.pdf"
  "convert @OUT.musicxml"
  "convert @OUT-one-call.mid"
  "edit @OUT.rvk --script $work/script"
)
run_reader() {  # NAME EXIT INPUT SUBCOMMAND-LINE [EXTRA...]
  local name=$1 want=$2 input=$3 line=$4
  shift 4
  local words=(${line//@/$work/})
  timeout 60 "$cli" "${words[0]}" "$input" "${words[@]:1}" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$want" ] || { fail "$name: exit $got, expected $want"; cat "$work/err"; }
}

# Not a score file: refused at once, nothing written.
for input in "$work/folder" "$work/fifo" /dev/zero; do
  for line in "${readers[@]}"; do
    run_reader "$input via ${line%% *}" 2 "$input" "$line"
    expect_err "$input via ${line%% *}" "cannot read $input: "
  done
  run_reader "$input as edit script" 2 "$example" "edit @OUT.rvk --script $input"
  expect_err "$input as edit script" "cannot read $input: "
done
check "SymbTr folder" 2 timeout 60 "$cli" convert "$work/folder/x.txt" "$work/OUT.rvk"
[ -z "$(ls "$work" | grep OUT)" ] || fail "not a score: an output was written: $(ls "$work")"

# A damaged score: every command tells the read error and exits 1; no file is
# made from it without --partial.
for line in "${readers[@]}"; do
  run_reader "damaged via $line" 1 "$work/cut.rvk" "$line"
  expect_err "damaged via $line" "cut.rvk: Dosyada, sistemlerde hata var!"
done
[ -z "$(ls "$work" | grep OUT)" ] || fail "damaged: an output was written: $(ls "$work")"
for line in "${readers[@]:6}"; do
  run_reader "damaged via $line --partial" 1 "$work/cut.rvk" "$line" --partial
  expect_err "damaged via $line --partial" "cut.rvk: Dosyada, sistemlerde hata var!"
done
[ "$(ls "$work" | grep -c OUT)" = 7 ] || fail "damaged --partial: outputs $(ls "$work" | grep OUT)"

# Every numeric option with zero, minus one, a huge value and text: a clear
# usage error (exit 2) or, where the value is allowed, success; never a crash.
# OPTION COMMAND-LINE EXITS-FOR(0 -1 huge text)
options=(
  "--screen-width|dump|2 2 2 2"
  "--screen-width|walk|2 2 2 2"
  "--screen-width|check|2 2 2 2"
  "--screen-width|notes|2 2 2 2"
  "--screen-width|midi @o.mid|2 2 2 2"
  "--screen-width|edit @o.rvk --script $work/script|2 2 2 2"
  "--screen-width|trace|2 2 2 2"
  "--screen-width|convert @o.png|2 2 2 2"
  "--dpi|convert @o.pdf|2 2 2 2"
  "--print-width|trace --page 1|2 2 2 2"
  "--page|trace --print-width 4800|2 2 2 2"
  "--from|walk|0 2 2 2"
  "--to|walk|0 2 2 2"
  "--from|notes --listen|0 2 2 2"
  "--to|midi @o.mid --listen|0 2 2 2"
  "--ahenk|notes|0 2 2 2"
  "--instrument1|midi @o.mid|0 2 2 2"
  "--instrument2|notes|0 2 2 2"
  "--kudum|notes|0 2 2 2"
  "--volume1|notes|0 2 2 2"
  "--volume2|midi @o.mid|0 2 2 2"
  "--kudum-volume|notes --listen|0 2 2 2"
  "--tempo|notes|2 2 2 2"
)
values=(0 -1 99999999999999999999 yirmi)
for entry in "${options[@]}"; do
  IFS='|' read -r option line exits <<<"$entry"
  read -r -a want <<<"$exits"
  for i in 0 1 2 3; do
    name="$line $option ${values[$i]}"
    run_reader "$name" "${want[$i]}" "$example" "$line" "$option" "${values[$i]}"
    [ "${want[$i]}" = 0 ] || [ -s "$work/err" ] || fail "$name: no message"
  done
  # Just past the largest value the layout carries.
  case $option in
    --screen-width) run_reader "$line $option 20001" 2 "$example" "$line" "$option" 20001 ;;
    --print-width) run_reader "$line $option 40001" 2 "$example" "$line" "$option" 40001 ;;
    --dpi) run_reader "$line $option 2401" 2 "$example" "$line" "$option" 2401 ;;
  esac
done
# The widest ones still lay out (no overflow under the sanitizers).
check "widest screen" 0 "$cli" trace "$long" --screen-width 20000
check "widest page" 0 "$cli" trace "$long" --print-width 40000 --page 1
check "glyphs scale 0" 2 "$cli" glyphs "$work/g.png" --scale 0
check "glyphs scale text" 2 "$cli" glyphs "$work/g.png" --scale bir
check "glyphs scale huge" 2 "$cli" glyphs "$work/g.png" --scale 1e999

# Saving: through a symbolic link to its target, onto a device, and never over
# a read-only file.
mkdir "$work/real"
cp "$example" "$work/real/score.rvk"
ln -s real/score.rvk "$work/link.rvk"
check "save through a link" 0 "$cli" convert "$long" "$work/link.rvk"
[ -L "$work/link.rvk" ] || fail "save through a link: the link was replaced"
cmp -s "$work/real/score.rvk" "$long" || fail "save through a link: target not written"
check "save onto a device" 0 "$cli" convert "$example" /dev/null
[ -c /dev/null ] || fail "save onto a device: /dev/null is no longer a device"
cp "$example" "$work/readonly.rvk"
chmod 444 "$work/readonly.rvk"
check "save over a read-only file" 2 "$cli" convert "$long" "$work/readonly.rvk"
expect_err "save over a read-only file" "cannot write $work/readonly.rvk: the file is read-only"
cmp -s "$work/readonly.rvk" "$example" || fail "save over a read-only file: replaced"
check "edit over a read-only file" 2 "$cli" edit "$example" "$work/readonly.rvk" --script "$work/script"

# No output replaces the score it is made from, whatever name reaches it: a
# second hard link or a symbolic link is the same file. A score file saved
# over itself loses nothing and is allowed.
mkdir "$work/self"
cp "$example" "$work/self/k.rvk"
ln "$work/self/k.rvk" "$work/self/hard"
ln -s k.rvk "$work/self/soft"
for out in hard soft; do
  check "midi over its input ($out)" 2 "$cli" midi "$work/self/k.rvk" "$work/self/$out"
  expect_err "midi over its input ($out)" "k.rvk: would be written over itself"
  check "wav over its input ($out)" 2 "$cli" play "$work/self/k.rvk" --wav "$work/self/$out"
  expect_err "wav over its input ($out)" "k.rvk: would be written over itself"
done
for out in soft.pdf soft.png hard.musicxml; do
  case $out in
    soft*) ln -s k.rvk "$work/self/$out" ;;
    *) ln "$work/self/k.rvk" "$work/self/$out" ;;
  esac
  check "$out over its input" 2 "$cli" convert "$work/self/k.rvk" "$work/self/$out"
done
cmp -s "$work/self/k.rvk" "$example" || fail "an output replaced its own input"
check "score over itself" 0 "$cli" convert "$work/self/k.rvk" "$work/self/k.rvk"

# The format follows the extension in any case; an unknown one is refused
# with the known ones, and nothing is written.
for out in OUT.PDF OUT.Png OUT.SVG OUT.Mid OUT.MusicXML OUT.RVK; do
  check "extension $out" 0 "$cli" convert "$example" "$work/self/$out"
done
head -c 4 "$work/self/OUT.PDF" | grep -q '%PDF' || fail "OUT.PDF is not a PDF"
head -c 4 "$work/self/OUT.Png" | grep -q 'PNG' || fail "OUT.Png is not a PNG"
grep -q '<svg' "$work/self/OUT.SVG" || fail "OUT.SVG is not an SVG"
head -c 4 "$work/self/OUT.Mid" | grep -q 'MThd' || fail "OUT.Mid is not a MIDI file"
grep -q '<score-partwise' "$work/self/OUT.MusicXML" || fail "OUT.MusicXML is not MusicXML"
cmp -s "$work/self/OUT.RVK" "$example" || fail "OUT.RVK is not the score"
for out in OUT.doc OUT; do
  check "unknown extension $out" 2 "$cli" convert "$example" "$work/self/$out"
  expect_err "unknown extension $out" "give .rvk, .musicxml, .xml, .mid, .midi, .png, .svg or .pdf"
  [ ! -e "$work/self/$out" ] || fail "unknown extension $out: a file was written"
done

# An output name that is not UTF-8 is written under exactly that name.
name=$'\xfe\xe7alma'
for ext in rvk png svg pdf musicxml mid; do
  case $ext in
    mid) check "raw name .$ext" 0 "$cli" midi "$example" "$work/$name.$ext" ;;
    *) check "raw name .$ext" 0 "$cli" convert "$example" "$work/$name.$ext" ;;
  esac
  [ -s "$work/$name.$ext" ] || fail "raw name .$ext: not written under its name"
done

# A full disk, played by a file size limit of 4 KB: every writer tells the
# reason and exits 2; the older file of that name stays and no temporary file
# is left. Run under the sanitizers, these are the writers' error paths.
limited() { (ulimit -f 4; trap '' XFSZ; exec "$@"); }
symbtr=$work/rast--sarki--sofyan--deneme--ruvenk.txt
{
  printf 'Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n'
  printf '0\t51\t\t\t0\t0\t4\t4\t0\t6\t96\tSofyan\t0.0\n'
  for i in $(seq 1 2000); do printf '%s\t9\tSol4\tG4\t296\t296\t1\t4\t1000\t95\t96\tla \t%s\n' "$i" "$i"; done
} >"$symbtr"
mkdir "$work/full"
for out in o.rvk o.png o.svg o.pdf o.musicxml o.mid imported.rvk o.wav; do
  echo old >"$work/full/$out"
  case $out in
    o.mid) check "full disk: $out" 2 limited "$cli" midi "$long" "$work/full/$out" ;;
    o.wav) check "full disk: $out" 2 limited "$cli" play "$example" --wav "$work/full/$out"
      expect_err "full disk: $out" "cannot write the WAV file $work/full/$out"
      [ "$(cat "$work/full/$out")" = old ] || fail "full disk: $out: the old file was touched"
      continue ;;
    imported.rvk) check "full disk: $out" 2 limited "$cli" convert "$symbtr" "$work/full/$out" ;;
    *) check "full disk: $out" 2 limited "$cli" convert "$long" "$work/full/$out" ;;
  esac
  expect_err "full disk: $out" "$work/full/$out: File too large"
  [ "$(cat "$work/full/$out")" = old ] || fail "full disk: $out: the old file was touched"
done
[ "$(ls "$work/full" | wc -l)" = 8 ] || fail "full disk: files left behind: $(ls "$work/full")"
check "full disk: glyph sheet" 2 limited "$cli" glyphs "$work/full/glyphs.png"
expect_err "full disk: glyph sheet" "File too large"
[ ! -e "$work/full/glyphs.png" ] || fail "full disk: a half glyph sheet"

# Outputs that are not plain files: standard output as "-" or /dev/stdout on
# a pipe, a FIFO and a full device, in every format that streams; the WAV
# file, whose header is completed last, too.
check "score file" 0 "$cli" convert "$example" "$work/plain.rvk"
check "midi file" 0 "$cli" midi "$example" "$work/plain.mid"
check "wav file" 0 "$cli" play "$example" --wav "$work/plain.wav"
for to in - /dev/stdout; do
  "$cli" convert "$example" "$to" 2>"$work/err" | cat >"$work/piped.rvk"
  [ "${PIPESTATUS[0]}" = 0 ] && cmp -s "$work/piped.rvk" "$work/plain.rvk" || fail "score to $to on a pipe"
  "$cli" midi "$example" "$to" 2>"$work/err" | cat >"$work/piped.mid"
  [ "${PIPESTATUS[0]}" = 0 ] && cmp -s "$work/piped.mid" "$work/plain.mid" || fail "midi to $to on a pipe"
  "$cli" play "$example" --wav "$to" 2>"$work/err" | cat >"$work/piped.wav"
  [ "${PIPESTATUS[0]}" = 0 ] && cmp -s "$work/piped.wav" "$work/plain.wav" || fail "wav to $to on a pipe"
done
mkfifo "$work/wav.fifo"
exec 3<>"$work/wav.fifo"  # a reader is there before the writer opens
cat "$work/wav.fifo" >"$work/fifo.wav" 3>&- &
reader=$!
check "wav to a fifo" 0 "$cli" play "$example" --wav "$work/wav.fifo"
exec 3>&-
wait $reader
cmp -s "$work/fifo.wav" "$work/plain.wav" || fail "wav to a fifo: not the file's bytes"
check "wav to a full device" 2 "$cli" play "$example" --wav /dev/full
expect_err "wav to a full device" "cannot write /dev/full: No space left on device"

# Standard output that cannot be written: every printing command tells it
# and exits 2, whether the device is full or the file size limit is reached.
for line in "info" "dump" "walk" "notes" "trace" "trace --names" "convert --to rvk --out-dir $work/so"; do
  words=($line)
  "$cli" "${words[0]}" "${words[@]:1}" "$long" >/dev/full 2>"$work/err"
  got=$?
  [ "$got" = 2 ] || fail "${words[0]} to /dev/full: exit $got, expected 2"
  expect_err "${words[0]} to /dev/full" "cannot write standard output: No space left on device"
done
check "--help to /dev/full" 2 sh -c "'$cli' --help >/dev/full"
check "dump under a size limit" 2 limited sh -c "'$cli' dump '$long' >'$work/dump.txt'"
expect_err "dump under a size limit" "cannot write standard output: File too large"
check "dump whole" 0 sh -c "'$cli' dump '$long' >'$work/dump.txt'"

# "--" ends the options: names that begin with "-" after it are files, for
# every command alike.
cp "$example" "$work/-odd.rvk"
(
  cd "$work" || exit 1
  failures=0
  check "info -- -odd.rvk" 0 "$cli" info -- -odd.rvk
  expect_out "info -- -odd.rvk" '"figuresByKind"'
  check "convert -- -odd.rvk -copy.rvk" 0 "$cli" convert -- -odd.rvk -copy.rvk
  cmp -s -- -odd.rvk -copy.rvk || fail "convert -- -odd.rvk -copy.rvk: the copy differs"
  check "midi with an option before --" 0 "$cli" midi --tempo 120 -- -odd.rvk -odd.mid
  [ -s ./-odd.mid ] || fail "midi -- : no -odd.mid"
  check "check -- -odd.rvk" 0 "$cli" check -- -odd.rvk
  check "an option after -- is a name" 2 "$cli" info -- --partial
  exit "$failures"
) || failures=$((failures + $?))

[ $failures -eq 0 ] && echo "hostile inputs and failing outputs are handled"
exit $failures
