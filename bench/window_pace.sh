#!/usr/bin/env bash
# The idle main menu's cost in a real window: starts the release game (in Xvfb
# when there is no display), waits for the menus, then over 10 s reads the
# game's CPU time from /proc/<pid>/stat (in cores: 1.0 = one core busy) and
# the frames it drew (its --pace lines). The machine's load average is printed
# alongside, since a busy machine slows the frames but not the CPU figure.
#   bash bench/window_pace.sh [WAIT_SECONDS] [extra game options...]
# Build first: cmake --preset release && cmake --build --preset release --target game
set -euo pipefail
cd "$(dirname "$0")/.."
wait_s=${1:-6}
shift || true
game=build/release/apps/game
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 2; }

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$wait_s" "$@"
fi

data=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$data" "$log"' EXIT
window=10
"$game" --pace --offline --data-folder "$data" --seconds $((wait_s + window + 2)) "$@" >"$log" 2>&1 &
pid=$!
sleep "$wait_s"
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
c0=$(cpu); t0=$(date +%s.%N)
sleep "$window"
c1=$(cpu); t1=$(date +%s.%N)
wait "$pid" || true
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v from="$wait_s" -v to="$((wait_s + window))" '
    /^pace / { t = $2 + 0; if (t > from && t <= to) { n++; frames += $4; again += substr($6, 2) + 0; last = $0 } }
    END {
        printf "CPU over %.1f s: %.2f cores\n", t1 - t0, (c1 - c0) / hz / (t1 - t0)
        if (n) printf "frames: %.1f a second, %.0f%% of them shown again\n", frames / n, frames ? 100 * again / frames : 0
        sub(/^pace [^:]*: /, "", last); print "last second: " last
    }' "$log"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
