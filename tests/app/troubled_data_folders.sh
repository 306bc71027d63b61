#!/usr/bin/env bash
# The game on machines that make saving hard: a data folder with a Chinese name and no sound device, the
# same folder read-only and then full, and the smallest window. Play goes on in each, and a save that could
# not be written is never shown as saved. The read-only and full folders are mounts in a namespace of the
# test's own; where the system allows none, those two cases say so and are left out.
# usage: troubled_data_folders.sh PLAYTEST SCRIPTS_DIR HARBOR_SAVE OUTPUT_DIR
set -euo pipefail
playtest="$(realpath "$1")" scripts="$(realpath "$2")" harbor="$(realpath "$3")" output="$4"
# Big enough for the saves, which are a few kilobytes; filled up before the game starts.
full_folder_size=1m

mkdir -p "$output"
output="$(realpath "$output")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A driver run whose screenshots land in OUTPUT_DIR/CASE. usage: play CASE DATA_DIR SCRIPT OPTION...
play() {
    local case="$1" data="$2" script="$3"
    shift 3
    mkdir -p "$output/$case"
    echo "--- $case"
    (cd "$output/$case" && "$playtest" --data-dir "$data" "$@" "$scripts/$script")
}

# The same inside a mount namespace, after the shell commands in SETUP have made its mounts.
# usage: play_mounted CASE DATA_DIR SETUP SCRIPT OPTION...
play_mounted() {
    local case="$1" data="$2" setup="$3" script="$4"
    shift 4
    mkdir -p "$output/$case"
    echo "--- $case"
    (cd "$output/$case" && unshare -rm bash -c "set -e; $setup; exec \"\$0\" --data-dir \"$data\" \"\$@\" \"$scripts/$script\"" \
        "$playtest" "$@")
}

# A folder with spaces and Chinese characters in its name, and a sound system that has no device: a run is
# played and left for the harbor, which writes its checkpoint.
chinese="$work/港口 存档"
mkdir -p "$chinese/oranthe"
echo '{"corvane_test_skip_first_run": 1}' >"$chinese/oranthe/preferences.json"
cp "$harbor" "$chinese/oranthe/corvane_harbor.json"
SDL_AUDIODRIVER=no-such-device play chinese_name "$chinese" leave_a_run.txt --scene Graybox --size 1920x1080
[[ -s "$chinese/oranthe/corvane_run.json" ]] || { echo "FAILED: the run left no checkpoint"; exit 1; }

play tiny_window "$work/tiny" tiny_window.txt --scene Graybox --size 320x240 --seed 5

if ! unshare -rm true 2>/dev/null; then
    echo "--- read_only, full: left out, this system allows no mount namespace"
    exit 0
fi

# That run resumed from the same folder, mounted read-only over itself.
readonly_dir="$work/read-only"
cp -r "$chinese" "$readonly_dir"
play_mounted read_only "$readonly_dir" \
    "mount --bind '$readonly_dir' '$readonly_dir'; mount -o remount,bind,ro '$readonly_dir'" \
    save_refused.txt --scene Harbor --size 1920x1080

# And from a small disk with no room left on it.
full_dir="$work/full"
mkdir -p "$full_dir"
play_mounted full "$full_dir" \
    "mount -t tmpfs -o size=$full_folder_size tmpfs '$full_dir'; cp -r '$chinese/oranthe' '$full_dir/'; \
     dd if=/dev/zero of='$full_dir/filler' bs=4k 2>/dev/null || true" \
    save_refused.txt --scene Harbor --size 1920x1080

# Neither folder may have changed: the run waits there as it was left.
cmp "$chinese/oranthe/corvane_run.json" "$readonly_dir/oranthe/corvane_run.json"
echo "all cases passed"
