#!/usr/bin/env bash
# Installs every Debian package the project needs (Debian 12). Runs apt-get as
# root, or through sudo for a user; does nothing when all are present.
set -euo pipefail

packages=(
  # build and test
  cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  # format and lint checks
  clang-format clang-tidy python3
  # PDF pages of our own: Flate streams written with libdeflate, read back by the tests with zlib
  libdeflate-dev zlib1g-dev
  # windows, printing, PDF/SVG/PNG
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  # playback and tones
  libfluidsynth-dev fluid-soundfont-gm libsdl2-dev
  # music font and text fonts
  lilypond-fonts fonts-liberation fonts-liberation2 fontconfig
  # desktop integration: the .rvk file type and the application entry
  shared-mime-info desktop-file-utils
  # looking at the program
  xvfb xauth imagemagick poppler-utils qpdf sox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
