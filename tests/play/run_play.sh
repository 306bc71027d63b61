#!/usr/bin/env bash
# Runs a play script on a fresh data folder whose preferences hold the chosen graphics tier, from its own
# output folder so that its screenshots land there.
# usage: run_play.sh PLAYTEST OUTPUT_DIR SCRIPT [--tier Low|Medium|High|Ultra] [--pref KEY=NUMBER]... [--harbor-save FILE]
#        [--meta-save FILE] [--run-save FILE] [OPTION...]
set -euo pipefail
playtest="$(realpath "$1")" output="$2" script="$(realpath "$3")"
shift 3
options=()
tier=""
prefs=()
harborSave=""
metaSave=""
runSave=""
while [[ $# -gt 0 ]]; do
    if [[ "$1" == "--tier" ]]; then
        tier="$2"
        shift 2
    elif [[ "$1" == "--pref" ]]; then
        # A whole-number preference the script starts with, such as the one that keeps the harbor from
        # sending a fresh game straight out on its tutorial run.
        [[ "$2" =~ ^[a-z0-9_]+=-?[0-9]+$ ]] || { echo "a preference is KEY=NUMBER, not \"$2\"" >&2; exit 2; }
        prefs+=("\"${2%%=*}\": ${2#*=}")
        shift 2
    elif [[ "$1" == "--harbor-save" ]]; then
        # A harbor the script starts in, rather than a new one; the path is from the project's folder.
        harborSave="$(realpath "$2")"
        shift 2
    elif [[ "$1" == "--meta-save" ]]; then
        # The memories, talents and records of earlier runs that the script starts with.
        metaSave="$(realpath "$2")"
        shift 2
    elif [[ "$1" == "--run-save" ]]; then
        # A suspended run's checkpoint that waits in the harbor; the path is from the project's folder.
        runSave="$(realpath "$2")"
        shift 2
    else
        options+=("$1")
        shift
    fi
done
data="$(mktemp -d "${TMPDIR:-/tmp}/oranthe-play-data-XXXXXX")"
trap 'rm -rf "$data"' EXIT
if [[ -n "$tier" ]]; then
    case "$tier" in
        Low) number=0 ;;
        Medium) number=1 ;;
        High) number=2 ;;
        Ultra) number=3 ;;
        *) echo "unknown tier \"$tier\"" >&2; exit 2 ;;
    esac
    # Phones drop a stored tier on their first start unless they have already done so once.
    prefs+=("\"corvane_quality\": $number" "\"corvane_quality_mobile_v2\": 1")
fi
if [[ ${#prefs[@]} -gt 0 ]]; then
    # The driver hands the folder to the game as its data home, in which the game keeps its own folder.
    mkdir -p "$data/oranthe"
    (IFS=,; printf '{%s}\n' "${prefs[*]}") >"$data/oranthe/preferences.json"
fi
if [[ -n "$harborSave" ]]; then
    mkdir -p "$data/oranthe"
    cp "$harborSave" "$data/oranthe/corvane_harbor.json"
fi
if [[ -n "$metaSave" ]]; then
    mkdir -p "$data/oranthe"
    cp "$metaSave" "$data/oranthe/corvane_meta.json"
fi
if [[ -n "$runSave" ]]; then
    mkdir -p "$data/oranthe"
    cp "$runSave" "$data/oranthe/corvane_run.json"
fi
mkdir -p "$output"
cd "$output"
exec "$playtest" --data-dir "$data" "${options[@]}" "$script"
