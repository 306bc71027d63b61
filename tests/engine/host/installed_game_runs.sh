#!/usr/bin/env bash
# The installed game, with its desktop entry and icon, opens its window from a folder far from the
# source tree and ends cleanly.
# usage: installed_game_runs.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/oranthe share/applications/oranthe.desktop share/icons/hicolor/256x256/apps/oranthe.png \
    share/oranthe/data/platform/store_settings.json; do
    [[ -e "$prefix/$file" ]] || { echo "the install has no $file"; exit 1; }
done
grep -qx "Exec=oranthe" "$prefix/share/applications/oranthe.desktop" || { echo "the entry does not start oranthe"; exit 1; }
grep -qx "Icon=oranthe" "$prefix/share/applications/oranthe.desktop" || { echo "the entry names no icon"; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/oranthe.desktop"; fi
head -c 8 "$prefix/share/icons/hicolor/256x256/apps/oranthe.png" | cmp -s - <(printf '\x89PNG\r\n\x1a\n') ||
    { echo "the icon is not a PNG"; exit 1; }

cd "$elsewhere"
"$here/window_opens.sh" "$prefix/bin/oranthe"
