#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them, or all in
# turn, for a while over its saved corpus (tests/fuzz/corpus/TARGET).
#   scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
#   scripts/fuzz.sh all [SECONDS]          SECONDS shared among the targets
# TARGET is score_reader, score_pipeline, editing, symbtr_import or truetype_font; SECONDS
# defaults to 60.
# New inputs go to a scratch folder; with FUZZ_SAVE=1 they are added to the
# saved corpus. A crash leaves its input in build/fuzz/artifacts/ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(score_reader score_pipeline editing symbtr_import truetype_font)
target=${1:-}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
if [ "$target" = all ]; then
  chosen=("${targets[@]}")
  seconds=$((seconds / ${#targets[@]}))
elif [[ " ${targets[*]} " == *" $target "* ]]; then
  chosen=("$target")
else
  echo "usage: scripts/fuzz.sh score_reader|score_pipeline|editing|symbtr_import|truetype_font|all [SECONDS] [libFuzzer options]" >&2
  exit 2
fi
[ "$seconds" -ge 1 ] || seconds=1

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${chosen[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/artifacts
for t in "${chosen[@]}"; do
  corpus=tests/fuzz/corpus/$t
  seeds=()
  case $t in score_reader | score_pipeline) seeds=(tests/golden) ;; esac
  mkdir -p "$work/$t"
  echo "== fuzz_$t for ${seconds}s"
  build/fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/"$t"- \
    "$@" "$work/$t" "$corpus" "${seeds[@]}"
  if [ "${FUZZ_SAVE:-0}" = 1 ]; then
    build/fuzz/tests/fuzz/fuzz_"$t" -merge=1 -max_len=4096 "$corpus" "$work/$t"
  fi
done
