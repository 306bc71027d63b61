#!/usr/bin/env bash
# Runs a script that must fail, and checks that the driver exits 1 and names the failing line.
# usage: expect_failure.sh PLAYTEST SCRIPT PATTERN [OPTION...]
# With PLAY_FROM_STDIN=1 the script is fed on standard input, as "-".
set -uo pipefail
playtest="$1" script="$2" pattern="$3"
shift 3
if [[ "${PLAY_FROM_STDIN:-0}" == 1 ]]; then
    output=$("$playtest" "$@" - <"$script" 2>&1)
else
    output=$("$playtest" "$@" "$script" 2>&1)
fi
status=$?
if [[ $status -ne 1 ]]; then
    echo "expected exit status 1, got $status:"
    echo "$output"
    exit 1
fi
if ! grep -qF -- "$pattern" <<<"$output"; then
    echo "expected \"$pattern\" in:"
    echo "$output"
    exit 1
fi
