#!/usr/bin/env bash
# convert in one call (a SymbTr text score straight to every format, the same
# bytes and pages as importing first), convert of many files in one call,
# and what the program itself loads: no window system, fonts or synthesiser.
set -u
cli=${RUVENK_CLI:?}
root=${1:?}
. "$(dirname "$0")/check_lib.sh"
same() {  # NAME FILE1 FILE2: equal bytes
  cmp -s "$2" "$3" || fail "$1: $2 and $3 differ"
}
row() {  # KOD NOTA53 KOMA53 PAY PAYDA MS LNS SOZ OFFSET
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t96\t%s\t%s\n' "$n" "$1" "$2" "$2" "$3" "$3" "$4" "$5" "$6" "$7" "$8" "$9"
  n=$((n + 1))
}

piece=$work/hicaz--sarki--sofyan--deneme--ruvenk.txt
n=1
{
  printf 'Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n'
  row 51 "" 0 4 4 0 6 Sofyan 0.0
  row 9 La4 305 1 4 1000 95 "Ey" 0.25
  row 9 Si4b4 310 1 4 1000 95 "gül" 0.5
  row 9 Do5#4 323 1 4 1000 95 "" 0.75
  row 9 Re5 327 1 4 1000 95 "" 1.0
  row 9 Do5#4 323 1 8 500 95 "" 1.125
  row 9 Si4b4 310 1 8 500 95 "" 1.25
  row 9 La4 305 1 2 2000 95 "" 1.75
} >"$piece"

# The program itself: --help and info start without Qt or FluidSynth.
check "help" 0 "$cli" --help
expect_out "help" "usage: ruvenk-cli info FILE.rvk"
[ ! -s "$work/err" ] || fail "help: wrote to standard error"
if command -v ldd >/dev/null; then
  ldd "$cli" >"$work/libs"
  if grep -E 'libQt6|fluidsynth|libSDL' "$work/libs"; then fail "the program links a GUI or sound library"; fi
fi
dir=$(dirname "$cli")
[ -f "$dir/ruvenk-cli-draw.so" ] && [ -f "$dir/ruvenk-cli-synth.so" ] ||
  fail "the drawing and synthesiser modules are not beside the program"

# One call against two: import first, then convert the score file.
check "import" 0 "$cli" convert "$piece" "$work/two.rvk"
check "two-call MIDI" 0 "$cli" midi "$work/two.rvk" "$work/two.mid"
check "two-call MusicXML" 0 "$cli" convert "$work/two.rvk" "$work/two.musicxml"
check "two-call PDF" 0 "$cli" convert "$work/two.rvk" "$work/two.pdf"
check "two-call PNG" 0 "$cli" convert "$work/two.rvk" "$work/two.png"
for ext in rvk mid musicxml pdf png svg; do
  check "one call to .$ext" 0 "$cli" convert "$piece" "$work/one.$ext"
  [ -s "$work/one.$ext" ] || fail "one call to .$ext: nothing written"
done
same "one-call score file" "$work/one.rvk" "$work/two.rvk"
same "one-call MIDI" "$work/one.mid" "$work/two.mid"
same "one-call MusicXML" "$work/one.musicxml" "$work/two.musicxml"
same "one-call PNG" "$work/one.png" "$work/two.png"
if command -v pdftoppm >/dev/null; then
  pdftoppm -r 72 -png "$work/one.pdf" "$work/one-page"
  pdftoppm -r 72 -png "$work/two.pdf" "$work/two-page"
  same "one-call PDF page" "$work/one-page-1.png" "$work/two-page-1.png"
fi
# The font configuration the build wrote beside the program draws the same
# pages as the system's.
[ -f "$dir/ruvenk-fonts.conf" ] || fail "no font configuration beside the program"
if [ -f /etc/fonts/fonts.conf ]; then
  system=(env FONTCONFIG_FILE=/etc/fonts/fonts.conf "$cli")
  check "one call to .png, system fonts" 0 "${system[@]}" convert "$piece" "$work/system.png"
  check "one call to .pdf, system fonts" 0 "${system[@]}" convert "$piece" "$work/system.pdf"
  same "the program's fonts, PNG" "$work/one.png" "$work/system.png"
  # With a font configuration of the user's own the drawing module writes
  # the PDF file: its page prints as the program's own, to antialiasing.
  if command -v pdftoppm >/dev/null && command -v compare >/dev/null; then
    pdftoppm -r 72 -png "$work/system.pdf" "$work/system-page"
    differ=$(compare -metric AE -fuzz 25% "$work/one-page-1.png" "$work/system-page-1.png" /dev/null 2>&1)
    [ "$differ" = 0 ] || fail "the program's fonts, PDF page: $differ pixels differ"
  fi
fi
check "missing SymbTr file to PDF" 2 "$cli" convert "$work/none.txt" "$work/none.pdf"
# --spelling in one call and in a batch: the same as importing with it first.
# The one note is F four komas sharp in the tradition's notation, three in the
# exact spelling, so the two spellings give other pages and other MIDI.
spelt=$work/spelling/rast--sarki--sofyan--imla--ruvenk.txt
mkdir -p "$work/spelling"
{
  printf 'Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n'
  printf '1\t51\t\t\t0\t0\t4\t4\t0\t0\t96\tSofyan\t0.0\n'
  printf '2\t9\tFa5#3\tF5#4\t337\t338\t1\t1\t4000\t95\t96\t\t1.0\n'
} >"$spelt"
for spelling in notation exact; do
  check "import, $spelling spelling" 0 "$cli" convert "$spelt" "$work/$spelling-two.rvk" --spelling $spelling
  check "two-call MIDI, $spelling spelling" 0 "$cli" midi "$work/$spelling-two.rvk" "$work/$spelling-two.mid"
  check "two-call PNG, $spelling spelling" 0 "$cli" convert "$work/$spelling-two.rvk" "$work/$spelling-two.png"
  check "one call to .mid, $spelling spelling" 0 "$cli" convert "$spelt" "$work/$spelling-one.mid" --spelling $spelling
  check "one call to .png, $spelling spelling" 0 "$cli" convert "$spelt" "$work/$spelling-one.png" --spelling $spelling
  check "batch, $spelling spelling" 0 "$cli" convert --to mid,png --spelling $spelling --out-dir "$work/$spelling-batch" "$spelt"
  for ext in mid png; do
    same "one call to .$ext, $spelling spelling" "$work/$spelling-one.$ext" "$work/$spelling-two.$ext"
    same "batch .$ext, $spelling spelling" "$work/$spelling-batch/rast--sarki--sofyan--imla--ruvenk.$ext" "$work/$spelling-two.$ext"
  done
done
! cmp -s "$work/notation-two.mid" "$work/exact-two.mid" || fail "--spelling: both spellings give the same MIDI"
! cmp -s "$work/notation-two.png" "$work/exact-two.png" || fail "--spelling: both spellings give the same page"
check "one call with an unknown spelling" 2 "$cli" convert "$spelt" "$work/kaba.pdf" --spelling kaba
[ ! -e "$work/kaba.pdf" ] || fail "unknown spelling: written"

# A damaged score in one call: the read error told, exit 1, nothing made
# without --partial; a SymbTr score that cannot be imported likewise.
head -c 122 "$root/tests/perform/fixtures/koma.rvk" >"$work/cut.rvk"
for ext in pdf mid; do
  check "damaged to .$ext" 1 "$cli" convert "$work/cut.rvk" "$work/cut.$ext"
  expect_err "damaged to .$ext" "cut.rvk: Dosyada, sistemlerde hata var!"
  [ ! -e "$work/cut.$ext" ] || fail "damaged to .$ext: written without --partial"
  check "damaged to .$ext --partial" 1 "$cli" convert "$work/cut.rvk" "$work/cut.$ext" --partial
  [ -s "$work/cut.$ext" ] || fail "damaged to .$ext --partial: nothing written"
  rm -f "$work/cut.$ext"
done

# Many files in one call; one bad file among good ones.
cp "$root/tests/golden/lyrics.rvk" "$work/buselik.rvk"
bad=$work/bad--sarki--sofyan--x--y.txt
{ head -3 "$piece"; printf '3\t9\tSol4\tG4\t296\n'; } >"$bad"
check "batch with a bad file" 1 "$cli" convert --to pdf,mid --out-dir "$work/batch" "$piece" "$bad" "$work/buselik.rvk"
expect_out "batch summary" "2 dosya dönüştürüldü, 1 dosya dönüştürülemedi"
expect_err "batch names the bad file" "bad--sarki--sofyan--x--y.txt"
for f in hicaz--sarki--sofyan--deneme--ruvenk buselik; do
  for ext in pdf mid; do
    [ -s "$work/batch/$f.$ext" ] || fail "batch: $f.$ext not written"
  done
done
[ ! -e "$work/batch/bad--sarki--sofyan--x--y.pdf" ] || fail "batch: the bad file's PDF was written"

# A SymbTr score is imported once for all its formats in a batch: its import
# warning (the short last measure filled with rests) is told once, and the
# formats made from the one import equal those of single calls.
short=$work/hicaz--sarki--sofyan--kisa--ruvenk.txt
n=1
{
  printf 'Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset\n'
  row 51 "" 0 4 4 0 6 Sofyan 0.0
  row 9 La4 305 1 4 1000 95 "Ey" 0.25
} >"$short"
check "batch of a short piece" 0 "$cli" convert --to pdf,mid --out-dir "$work/short" "$short"
[ "$(grep -c 'son ölçü eslerle dolduruldu' "$work/err")" = 1 ] || fail "batch: the import warning not told exactly once: $(cat "$work/err")"
check "short piece to .mid" 0 "$cli" convert "$short" "$work/short.mid"
same "batch .mid from one import" "$work/short/hicaz--sarki--sofyan--kisa--ruvenk.mid" "$work/short.mid"
check "bad SymbTr file to PDF" 1 "$cli" convert "$bad" "$work/bad.pdf"
[ ! -e "$work/bad.pdf" ] || fail "bad SymbTr file to PDF: written"
same "batch MIDI as one call" "$work/batch/hicaz--sarki--sofyan--deneme--ruvenk.mid" "$work/one.mid"
if grep -qF "[1/3]" "$work/err"; then fail "batch: progress lines without a terminal"; fi
if command -v script >/dev/null; then
  script -qec "'$cli' convert --to mid --out-dir '$work/tty' '$piece' '$bad' '$work/buselik.rvk'" \
    /dev/null >"$work/tty.log" 2>&1
  for line in "[1/3] $piece: tamam" "[2/3] $bad: dönüştürülemedi" "[3/3]"; do
    grep -qF -- "$line" "$work/tty.log" || fail "batch on a terminal: no '$line'"
  done
fi
# A damaged score among good ones: told and counted, made only with --partial.
check "batch with a damaged file" 1 "$cli" convert --to pdf,mid --out-dir "$work/dmg" "$piece" "$work/cut.rvk"
expect_out "batch with a damaged file" "1 dosya dönüştürüldü, 1 dosya dönüştürülemedi"
expect_err "batch with a damaged file" "cut.rvk: Dosyada, sistemlerde hata var!"
[ ! -e "$work/dmg/cut.pdf" ] && [ ! -e "$work/dmg/cut.mid" ] || fail "batch: the damaged file's outputs were written"
check "batch --partial" 1 "$cli" convert --to pdf,mid --partial --out-dir "$work/dmg" "$piece" "$work/cut.rvk"
[ -s "$work/dmg/cut.pdf" ] && [ -s "$work/dmg/cut.mid" ] || fail "batch --partial: outputs missing"
# Two inputs with one name would make the same outputs: the second is refused.
mkdir -p "$work/other"
cp "$work/buselik.rvk" "$work/other/buselik.rvk"
check "batch with one name twice" 1 "$cli" convert --to mid --out-dir "$work/twice" "$work/buselik.rvk" "$work/other/buselik.rvk"
expect_err "batch with one name twice" "is already made from another file of this call"
check "batch without files" 2 "$cli" convert --to pdf
check "batch with an unknown format" 2 "$cli" convert --to pdf,doc "$piece"
check "batch into its own input" 1 "$cli" convert --to rvk "$work/buselik.rvk"
expect_err "batch into its own input" "would be written over itself"
# Through a second name of the input (a hard link): the file, not the name, counts.
mkdir "$work/linked"
cp "$work/buselik.rvk" "$work/linked/song.rvk"
ln "$work/linked/song.rvk" "$work/linked/song.mid"
check "batch into its input's second link" 1 "$cli" convert --to mid "$work/linked/song.rvk"
expect_err "batch into its input's second link" "would be written over itself"
cmp -s "$work/linked/song.rvk" "$work/buselik.rvk" || fail "batch into a link: the score was lost"
# Outputs that existed with other content are named in the summary; the same
# content written again is not.
mkdir "$work/again"
echo older >"$work/again/buselik.mid"
check "batch over older outputs" 0 "$cli" convert --to mid,rvk --out-dir "$work/again" "$work/buselik.rvk"
expect_out "batch over older outputs" "önceki çıktının yerine yazıldı: $work/again/buselik.mid"
grep -q "yerine yazıldı: .*buselik.rvk" "$work/out" && fail "batch: a new output named as replaced"
check "batch over the same outputs" 0 "$cli" convert --to mid,rvk --out-dir "$work/again" "$work/buselik.rvk"
grep -q "yerine yazıldı" "$work/out" && fail "batch: unchanged outputs named as replaced"

echo "$failures failed"
[ "$failures" -eq 0 ]
