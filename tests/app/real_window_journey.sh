#!/usr/bin/env bash
# A player's first two starts of the real game, in a real window under a window manager, with real mouse
# clicks: the first logs in, which sends them out on the tutorial run, and is closed from the window's
# close button; the second finds that expedition waiting in the harbor and continues it, and the window
# is resized, made fullscreen and minimised on the way. Where to click comes from the play-test driver,
# which lays out the same screens at the same size from a copy of the same data folder.
# usage: real_window_journey.sh GAME PLAYTEST STEPS_DIR
set -euo pipefail
game="$(realpath "$1")" playtest="$(realpath "$2")" steps="$(realpath "$3")"
# A minimised game sleeps between looks at its events; it may use at most this share of a core.
max_minimised_cpu_percent=5

if [[ -z "${JOURNEY_ON_DISPLAY:-}" ]]; then
    # A screen larger than the window, so the window manager never shrinks it to fit.
    exec xvfb-run -a -s "-screen 0 1600x1000x24" env JOURNEY_ON_DISPLAY=1 "$0" "$@"
fi

work="$(mktemp -d)"
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill -KILL "$game_pid" 2>/dev/null
    [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

fail() {
    echo "FAILED: $*"
    [[ -f "$work/game.log" ]] && { echo "--- the game's log"; grep -v '^ALSA' "$work/game.log"; }
    exit 1
}

# Waits up to SECONDS for the game's log to have a line matching PATTERN.
wait_for_log() {
    local pattern="$1" seconds="$2"
    for ((i = 0; i < seconds * 10; i++)); do
        grep -q "$pattern" "$work/game.log" 2>/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for \"$pattern\""
        sleep 0.1
    done
    fail "the game's log never said \"$pattern\""
}

window_size() {
    xwininfo -id "$window" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }'
}

start_game() {
    : >"$work/game.log"
    "$game" 2>>"$work/game.log" &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^Oranthe$' | head -1) || fail "no window appeared"
    wait_for_log "Entered scene Harbor" 20
    # The game gives the window its stored shape as it starts, and the window manager takes a moment to
    # follow: plans are made only once the size has stood still for a second.
    local last="" now
    for ((i = 0; i < 20; i++)); do
        now=$(window_size)
        [[ "$now" == "$last" ]] && return 0
        last="$now"
        sleep 1
    done
    fail "the window never settled on a size"
}

# Closes the window as its close button does, and checks that the game ends cleanly.
close_game() {
    wmctrl -i -c "$window"
    local status=0
    timeout 20 tail --pid="$game_pid" -f /dev/null || fail "the game did not end after its window was closed"
    wait "$game_pid" || status=$?
    game_pid=""
    [[ $status -eq 0 ]] || fail "the game ended with status $status"
}

# Plays SCRIPT with the driver on a copy of the data folder, at the window's size as it is now, so that
# position_of can tell where the texts that it listed stand.
plan_positions() {
    local script="$1" width height
    read -r width height < <(window_size)
    rm -rf "$work/copy"
    cp -r "$XDG_DATA_HOME" "$work/copy"
    "$playtest" --data-dir "$work/copy" --size "${width}x${height}" "$script" >"$work/plan.txt" 2>&1 ||
        { cat "$work/plan.txt"; fail "the driver could not lay out $script"; }
}
position_of() {
    local text="$1" line
    line=$(grep -F "\"$text\" at " "$work/plan.txt" | tail -1) || return 1
    awk -v line="$line" 'BEGIN {
        n = split(line, parts, "\" at ")
        split(parts[n], numbers, /[ ,x]+/)
        printf "%d %d\n", numbers[1] + numbers[3] / 2, numbers[2] + numbers[4] / 2
    }'
}
# The window's inner corner on the screen. The window manager frames the window, and xwininfo is what
# tells where its contents really are.
window_corner() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}
click_text() {
    local text="$1" x y left top position
    position=$(position_of "$text") || { cat "$work/plan.txt"; fail "the driver never showed \"$text\""; }
    read -r x y <<<"$position"
    read -r left top < <(window_corner)
    xdotool mousemove "$((left + x))" "$((top + y))" sleep 0.1 click 1
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

# The first start: a fresh data folder stands behind the title until the player logs in, then sets sail.
cat >"$work/first.txt" <<SCRIPT
wait-for "账号登录"
wait 0.5
texts
SCRIPT
start_game
sleep 2
plan_positions "$work/first.txt"
click_text "账号登录"
wait_for_log "Entered scene Graybox" 30
for ((i = 0; i < 100; i++)); do [[ -f "$XDG_DATA_HOME/oranthe/corvane_run.json" ]] && break; sleep 0.1; done
[[ -f "$XDG_DATA_HOME/oranthe/corvane_run.json" ]] || fail "the tutorial run kept no checkpoint"
sleep 2
close_game

# The second start: the account is remembered, the harbor tells its story, and the dock offers the run.
cat >"$work/second.txt" <<SCRIPT
wait-for "轻点继续 ▶"
wait 2
texts
include $steps/harbor_story_intro.txt
click "出海"
wait 1.5
texts
SCRIPT
start_game
grep -q "Entered scene Graybox" "$work/game.log" && fail "the second start went to sea before the player asked"
plan_positions "$work/second.txt"
grep -q "有一场尚未结束的探险" "$work/plan.txt" || fail "the harbor offered no expedition to continue"
# Each tap shows a line whole or turns to the next; the pause lets a slow machine finish typing the line, so
# that five taps always turn the five lines.
for ((i = 0; i < 5; i++)); do
    click_text "轻点继续 ▶"
    sleep 3
done
click_text "出海"
sleep 1.5

# The window is the player's to shape while the game runs; it comes back to its size for the last click.
read -r shaped_width shaped_height < <(window_size)
xdotool windowsize "$window" 1000 640
sleep 1
wmctrl -i -r "$window" -b add,fullscreen
sleep 1.5
read -r full_width full_height < <(window_size)
[[ "$full_width" == 1600 && "$full_height" == 1000 ]] || fail "fullscreen gave ${full_width}x${full_height}"
wmctrl -i -r "$window" -b remove,fullscreen
xdotool windowsize "$window" "$shaped_width" "$shaped_height"
sleep 1.5
xdotool windowminimize "$window"
sleep 1
before=$(cpu_ticks)
sleep 3
after=$(cpu_ticks)
ticks_per_second=$(getconf CLK_TCK)
percent=$(((after - before) * 100 / (3 * ticks_per_second)))
echo "minimised, the game used ${percent}% of a core"
((percent < max_minimised_cpu_percent)) || fail "a minimised game used ${percent}% of a core"
wmctrl -i -a "$window"
sleep 1.5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while its window was shaped"

click_text "继续探险"
wait_for_log "Entered scene Graybox" 30
grep -q "恢复探险失败" "$work/game.log" && fail "the expedition could not be restored"
sleep 2
close_game
if grep -E '^\[(warning|error)\]' "$work/game.log" | grep -v "No sound"; then fail "the journey logged the warnings above"; fi
echo "the journey went as a player's would"
