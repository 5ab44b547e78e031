#!/usr/bin/env bash
# Peak memory of the game in a real window, GL driver included: runs the
# release game (in Xvfb when there is no display) for some seconds, or for a
# scripted player's walk, and reports the process's high-water mark of
# resident memory.
#   bash bench/window_memory.sh [SECONDS] [extra game options...]
#   bash bench/window_memory.sh 1 --walkthrough=short   # menus and six runs (--seconds does not apply)
# Build first: cmake --preset release && cmake --build --preset release --target game
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
game=build/release/apps/game
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

run() {
    "$game" --seconds "$seconds" --offline --data-folder "$data" "$@" >/dev/null 2>&1 &
    local pid=$! peak=0 now
    while kill -0 "$pid" 2>/dev/null; do
        now=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
        sleep 0.2
    done
    wait "$pid" || true
    echo "peak resident memory: $((peak / 1024)) MB (game --seconds $seconds $*)"
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    run "$@"
else
    # No display: the same script again inside a virtual one.
    exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$seconds" "$@"
fi
