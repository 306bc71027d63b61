#!/usr/bin/env bash
# The real game opens its window on an X server, runs, and ends cleanly on SIGTERM.
# usage: window_opens.sh GAME
set -uo pipefail
game="$1"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export XDG_DATA_HOME
XDG_DATA_HOME=$(mktemp -d)
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '"$0" 2>"$1" & pid=$!; sleep 3; kill -TERM $pid; wait $pid' \
    "$game" "$log"
status=$?
rm -rf "$XDG_DATA_HOME"
cat "$log"
if [[ $status -ne 0 ]]; then
    echo "the game ended with status $status"
    exit 1
fi
grep -q "Opened a .* window with OpenGL" "$log" || { echo "no window was opened"; exit 1; }
