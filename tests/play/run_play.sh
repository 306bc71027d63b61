#!/usr/bin/env bash
# Runs a play script on a fresh data folder whose preferences hold the chosen graphics tier, from its own
# output folder so that its screenshots land there.
# usage: run_play.sh PLAYTEST OUTPUT_DIR SCRIPT [--tier Low|Medium|High|Ultra] [OPTION...]
set -euo pipefail
playtest="$(realpath "$1")" output="$2" script="$(realpath "$3")"
shift 3
options=()
tier=""
while [[ $# -gt 0 ]]; do
    if [[ "$1" == "--tier" ]]; then
        tier="$2"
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
    # The driver hands the folder to the game as its data home, in which the game keeps its own folder.
    # Phones drop a stored tier on their first start unless they have already done so once.
    mkdir -p "$data/oranthe"
    printf '{"corvane_quality": %d, "corvane_quality_mobile_v2": 1}\n' "$number" >"$data/oranthe/preferences.json"
fi
mkdir -p "$output"
cd "$output"
exec "$playtest" --data-dir "$data" "${options[@]}" "$script"
