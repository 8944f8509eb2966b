#!/usr/bin/env bash
# The core's directories depend on each other one way only. Each may include
# the headers of the directories listed after it in the table below and no
# other; in particular the checks and the MIDI builder both stand on the
# walker and neither includes the other, and only the commands above them run
# one after the other. A new directory under src/ must be given its row (or be
# named as an adapter, which may include anything).
#
#   scripts/check-layers.sh [ROOT]
set -u
root=$(cd "${1:-$(dirname "$0")/..}" && pwd) || exit 2
cd "$root/src" || exit 2

# directory: the directories its files may include (itself always).
declare -A may_include=(
  [platform]=""
  [model]="platform"
  [walk]="model platform"
  [figures]="model platform"
  [view]="figures model platform"
  [perform]="walk model platform"
  [check]="walk model platform"
  [interchange]="figures walk model platform"
  [pdf]="figures model platform"
  [commands]="perform check walk model platform"
  [dialogs]="view perform check interchange walk figures model platform"
)
adapters="qt audio cli app"

failures=0
for dir in */; do
  dir=${dir%/}
  if [ -z "${may_include[$dir]+set}" ]; then
    case " $adapters " in
      *" $dir "*) continue ;;
    esac
    echo "src/$dir has no row in scripts/check-layers.sh: say what it may include"
    failures=$((failures + 1))
    continue
  fi
  allowed=" $dir ${may_include[$dir]} "
  # Every include of a header of another source directory, quoted or bracketed,
  # also through "../".
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=$(sed -E 's/^[^:]*:[0-9]+:\s*#\s*include\s*["<](\.\.\/)*([A-Za-z_]+)\/.*/\2/' <<<"$hit")
    [ -d "$target" ] || continue
    case "$allowed" in
      *" $target "*) ;;
      *)
        echo "src/$hit"
        echo "  src/$dir may include only: $dir ${may_include[$dir]}"
        failures=$((failures + 1))
        ;;
    esac
  done < <(grep -rnE '^\s*#\s*include\s*["<](\.\./)*[A-Za-z_]+/' "$dir")
done

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "the core's directories include one way"
