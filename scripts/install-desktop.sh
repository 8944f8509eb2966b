#!/usr/bin/env bash
# Registers the editor with the desktop: the ".rvk" score file type, the
# application entry (open and print) and its icon. For a user into
# ~/.local/share, as root into /usr/local/share. Takes the path of the built
# program (default: the release build).
set -euo pipefail
cd "$(dirname "$0")/.."
app=$(realpath -m "${1:-build/release/src/app/ruvenk}")
if [ "$(id -u)" -eq 0 ]; then
  share=/usr/local/share
else
  share=${XDG_DATA_HOME:-$HOME/.local/share}
fi

install -d "$share/applications" "$share/mime/packages" "$share/icons/hicolor/scalable/apps"
desktop="$share/applications/ruvenk.desktop"
sed "s|@RUVENK@|$app|g" packaging/ruvenk.desktop.in >"$desktop.new"
if cmp -s "$desktop.new" "$desktop" && cmp -s packaging/ruvenk-mime.xml "$share/mime/packages/ruvenk.xml" &&
   cmp -s packaging/ruvenk.svg "$share/icons/hicolor/scalable/apps/ruvenk.svg"; then
  rm -f "$desktop.new"
  exit 0  # already registered
fi
mv "$desktop.new" "$desktop"
install -m 644 packaging/ruvenk-mime.xml "$share/mime/packages/ruvenk.xml"
install -m 644 packaging/ruvenk.svg "$share/icons/hicolor/scalable/apps/ruvenk.svg"

if command -v update-mime-database >/dev/null; then update-mime-database "$share/mime"; fi
if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$share/applications"; fi
echo "Ruvenk registered for .rvk files in $share"
