#!/usr/bin/env bash
# Headless speed: the whole validation (every level of every ladder, played
# by the expert autopilot in its real gameplay scene) in one process, and the
# game seconds it plays per second of processor time (user + system) that
# process used. Processor time rather than the wall clock, so a busy machine
# does not slow the figure down much. Goal: >= 1000 game seconds per second.
#   bash bench/headless_speed.sh [BUILD_DIR] [validation options...]
#   bash bench/headless_speed.sh build/release --modes LEVEL --levels 1-5   # a part of it
# Build first: cmake --preset release && cmake --build --preset release --target stunt_headless
# Exits 1 when the goal is missed, 2 when the validation itself fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build=$1
    shift
fi
tool=$build/apps/stunt_headless
[ -x "$tool" ] || { echo "no $tool: build the release preset first" >&2; exit 2; }
data=$(mktemp -d)
out=$data/table.txt
trap 'rm -rf "$data"' EXIT

# bash's `times` gives the processor time of the finished children: the
# validation alone, since it is the only child of this subshell.
cpu=$( (
    "$tool" --validate --jobs 1 --data "$data/progress" "$@" >"$out" || echo "failed" >"$data/failed"
    times
) | awk 'NR == 2 {
        total = 0
        for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
        print total
    }')
if [ -f "$data/failed" ]; then
    cat "$out" >&2
    echo "the validation failed" >&2
    exit 2
fi
game=$(awk '/ s of game time played$/ { print $1 }' "$out")
[ -n "$game" ] || { echo "the validation printed no game time" >&2; exit 2; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
tail -n 2 "$out" | head -n 1
awk -v game="$game" -v cpu="$cpu" 'BEGIN {
    speed = cpu > 0 ? game / cpu : 0
    verdict = (speed >= 1000) ? "ok  >= 1000" : "MISS >= 1000"
    printf("game time %.1f s, processor time %.2f s: %.0f game seconds per processor second (%s)\n",
        game, cpu, speed, verdict)
    exit (speed >= 1000) ? 0 : 1
}'
