#!/usr/bin/env bash
# Runs a script that must fail, and checks that the driver exits 1 and names the failing line.
# usage: expect_failure.sh PLAYTEST SCRIPT PATTERN [OPTION...]
set -uo pipefail
playtest="$1" script="$2" pattern="$3"
shift 3
output=$("$playtest" "$@" "$script" 2>&1)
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
