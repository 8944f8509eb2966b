#!/usr/bin/env bash
# Peer benchmark: one ruvenk-cli call per piece (SymbTr text or .rvk score to
# PDF) against MuseScore 3 converting the same piece to PDF from the MusicXML
# our own export writes, interleaved piece by piece so that both see the same
# machine load; then both batch modes (PDF and MIDI of every piece in one
# call). Prints per-piece times, their ratio and PDF sizes, and the medians.
#
# Usage: bench/peers.sh [ROUNDS] [PIECE...]
#   PIECE defaults to the SymbTr sample pieces in ../shared/symbtr-sample/
#   (beside the project folder) when present, else to examples/*.rvk.
#   RUVENK_CLI=path measures another build (default: the release build,
#   built when missing). Installs nothing: without mscore3 (Debian package
#   musescore3) only our own times are printed. Outputs go to a temporary
#   folder that is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
rounds=${1:-3}
[ $# -gt 0 ] && shift
cli=${RUVENK_CLI:-$root/build/release/src/cli/ruvenk-cli}
if [ -z "${RUVENK_CLI:-}" ] && [ ! -x "$cli" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target ruvenk-cli
fi

pieces=("$@")
if [ ${#pieces[@]} -eq 0 ]; then
  samples="$root/../shared/symbtr-sample"
  if compgen -G "$samples/*.txt" >/dev/null; then
    pieces=("$samples"/*.txt)
  else
    pieces=("$root"/examples/*.rvk)
  fi
fi

mscore=$(command -v mscore3 || command -v musescore3 || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

# Clock readings in microseconds from bash itself: running `date` for them
# would add a process start (several milliseconds here) to every time taken.
now_us() { REPLY=${EPOCHREALTIME/[.,]/}; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) / 1000}'; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
size() { stat -c %s "$1" 2>/dev/null || echo 0; }

echo "load: $(uptime | sed 's/.*load average/load average/')"
echo "ruvenk-cli: $cli"
echo "peer: ${mscore:-none (install the Debian package musescore3 to compare)}"
echo "pieces: ${#pieces[@]}, rounds per piece: $rounds (median taken)"

# MusicXML from our own export, made before any timing.
mkdir -p "$work/xml" "$work/ours" "$work/peer"
for p in "${pieces[@]}"; do
  name=$(basename "${p%.*}")
  "$cli" convert "$p" "$work/xml/$name.musicxml" 2>/dev/null
done

# Warm both programs up once (libraries and fonts into the page cache).
"$cli" convert "${pieces[0]}" "$work/ours/warm.pdf" 2>/dev/null || true
if [ -n "$mscore" ]; then
  first=$(basename "${pieces[0]%.*}")
  "$mscore" -o "$work/peer/warm.pdf" "$work/xml/$first.musicxml" >/dev/null 2>&1 || true
fi

printf '\n%-60s %9s %9s %7s %9s %9s\n' piece "ours ms" "mscore ms" ratio "ours KB" "mscore KB"
ratios=()
for p in "${pieces[@]}"; do
  name=$(basename "${p%.*}")
  ours=()
  peer=()
  for _ in $(seq "$rounds"); do
    now_us; t0=$REPLY
    "$cli" convert "$p" "$work/ours/$name.pdf" 2>/dev/null || true
    now_us; t1=$REPLY
    ours+=("$(ms "$t0" "$t1")")
    if [ -n "$mscore" ]; then
      now_us; t0=$REPLY
      "$mscore" -o "$work/peer/$name.pdf" "$work/xml/$name.musicxml" >/dev/null 2>&1 || true
      now_us; t1=$REPLY
      peer+=("$(ms "$t0" "$t1")")
    fi
  done
  o=$(median "${ours[@]}")
  if [ -n "$mscore" ]; then
    m=$(median "${peer[@]}")
    ratio=$(awk -v a="$m" -v b="$o" 'BEGIN {printf "%.1f", a / (b > 0 ? b : 1)}')
    ratios+=("$ratio")
  else
    m=- ratio=-
  fi
  printf '%-60.60s %9s %9s %7s %9d %9d\n' "$name" "$o" "$m" "$ratio" \
    $(($(size "$work/ours/$name.pdf") / 1024)) $(($(size "$work/peer/$name.pdf") / 1024))
done
if [ ${#ratios[@]} -gt 0 ]; then
  echo "median ratio (MuseScore time / ours): $(median "${ratios[@]}")"
fi

# Batch: every piece to PDF and MIDI in one call each, the two programs
# taking turns for as many rounds (median taken).
echo
if [ -n "$mscore" ]; then
  mkdir -p "$work/batch-peer"
  {
    echo "["
    sep=""
    for p in "${pieces[@]}"; do
      name=$(basename "${p%.*}")
      printf '%s{"in": "%s", "out": ["%s", "%s"]}\n' "$sep" "$work/xml/$name.musicxml" \
        "$work/batch-peer/$name.pdf" "$work/batch-peer/$name.mid"
      sep=","
    done
    echo "]"
  } >"$work/job.json"
fi
ours_batches=()
peer_batches=()
for _ in $(seq "$rounds"); do
  now_us; t0=$REPLY
  "$cli" convert --to pdf,mid --out-dir "$work/batch-ours" "${pieces[@]}" >/dev/null 2>&1 || true
  now_us; t1=$REPLY
  ours_batches+=("$(ms "$t0" "$t1")")
  if [ -n "$mscore" ]; then
    now_us; t0=$REPLY
    "$mscore" -j "$work/job.json" >/dev/null 2>&1 || true
    now_us; t1=$REPLY
    peer_batches+=("$(ms "$t0" "$t1")")
  fi
done
ours_batch=$(median "${ours_batches[@]}")
echo "batch, ${#pieces[@]} pieces to PDF and MIDI: ours $ours_batch ms"
if [ -n "$mscore" ]; then
  peer_batch=$(median "${peer_batches[@]}")
  echo "batch, ${#pieces[@]} pieces to PDF and MIDI: mscore3 $peer_batch ms," \
    "ratio $(awk -v a="$peer_batch" -v b="$ours_batch" 'BEGIN {printf "%.1f", a / (b > 0 ? b : 1)}')"
fi
echo "load: $(uptime | sed 's/.*load average/load average/')"
