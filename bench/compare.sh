#!/usr/bin/env bash
# The frame budget: runs the window benchmarks of a release build and prints
# each figure next to the stored baseline (bench/baseline.txt), with the
# change and the goal it must keep:
#   a real level of each environment at 1280x720, default quality, on the CPU
#   rasteriser: >= 60 frames a second, <= 200 draw calls, < 150 MB resident;
#   the menus still < 500 ms after the splash; the idle main menu <= 1 core.
#   bash bench/compare.sh [BUILD_DIR]            # compare (default build/release)
#   bash bench/compare.sh [BUILD_DIR] --write    # and store the figures as the new baseline
# Frame rates and times depend on the machine and its load (the load average
# is printed); draw calls and memory do not. Exits 1 when a goal is missed.
# Build first: cmake --preset release && cmake --build --preset release \
#   --target game bench_level_frame bench_menu_stable
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
write=0
for a in "$@"; do
    case "$a" in
        --write) write=1 ;;
        *) build=$a ;;
    esac
done
baseline=bench/baseline.txt
for b in bench_level_frame bench_menu_stable; do
    [ -x "$build/bench/$b" ] || { echo "no $build/bench/$b: build the release preset first" >&2; exit 2; }
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
now=$(mktemp)
trap 'rm -f "$now"' EXIT

# The counters of one benchmark run (CSV) as "prefix.counter value" lines.
figures() {
    local prefix=$1
    shift
    "$@" --benchmark_format=csv 2>/dev/null | awk -F, -v prefix="$prefix" '
        /^name,/ { gsub(/"/, ""); for (i = 1; i <= NF; i++) { col[$i] = i; head[i] = $i }; n = NF; next }
        n && NF > 5 {
            if (col["error_occurred"] && $col["error_occurred"] == "true") { print prefix ".error 1"; next }
            for (i = 1; i <= n; i++)
                if (head[i] !~ /^(name|iterations|real_time|cpu_time|time_unit|bytes_per_second|items_per_second|label|error_occurred|error_message)$/ && $i != "")
                    print prefix "." head[i] " " $i
        }'
}

for i in 0 1 2; do
    case $i in 0) env=MegaRampLevels_New ;; 1) env=EndlessMode ;; 2) env=Sky_Stunts_Levels ;; esac
    # Each environment in a process of its own, so its memory peak is its own.
    SDL_VIDEODRIVER=offscreen figures "$env" "$build/bench/bench_level_frame" \
        --benchmark_filter="BM_LevelFrame/environment:$i/quality:2/" >>"$now"
done
SDL_VIDEODRIVER=offscreen figures menu "$build/bench/bench_menu_stable" >>"$now"
if command -v xvfb-run >/dev/null || [ -n "${DISPLAY:-}" ]; then
    cores=$(bash bench/window_pace.sh 6 | awk '/^CPU over/ {print $(NF - 1)}')
    [ -n "$cores" ] && echo "menu.idle_cpu_cores $cores" >>"$now"
fi

# llvmpipe draws in LP_NUM_THREADS threads, one per core unless set: the
# frame rate follows it, so it goes with the figures.
threads="llvmpipe threads ${LP_NUM_THREADS:-one per core}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores, $threads"
# name, baseline, now, change, goal.
awk '
    function goal(name, v) {
        if (name ~ /\.fps$/) return v >= 60 ? "ok  >= 60" : "MISS >= 60"
        if (name ~ /\.draw_calls(_most)?$/) return v <= 200 ? "ok  <= 200" : "MISS <= 200"
        if (name ~ /\.peak_MB$/) return v < 150 ? "ok  < 150" : "MISS < 150"
        if (name ~ /stable_menu_ms$/) return v < 500 ? "ok  < 500" : "MISS < 500"
        if (name ~ /idle_cpu_cores$/) return v <= 1 ? "ok  <= 1" : "MISS <= 1"
        if (name ~ /\.error$/) return "MISS (did not run)"
        return ""
    }
    FILENAME == ARGV[1] { if ($1 !~ /^#/) base[$1] = $2; next }
    /^#/ || NF < 2 { next }
    {
        change = ($1 in base) && base[$1] != 0 ? sprintf("%+.1f%%", 100 * ($2 - base[$1]) / base[$1]) : "new"
        g = goal($1, $2 + 0)
        if (g ~ /^MISS/) missed = 1
        printf "%-40s %12s %12.2f %9s  %s\n", $1, ($1 in base) ? base[$1] : "-", $2, change, g
    }
    END { exit missed }' "$( [ -f "$baseline" ] && echo "$baseline" || echo /dev/null )" "$now" && status=0 || status=$?
if [ "$write" = 1 ]; then
    { echo "# The frame budget's figures (bench/compare.sh --write), $(date -u +%Y-%m-%d), load $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores, $threads"
      cat "$now"; } >"$baseline"
    echo "baseline written to $baseline"
fi
exit "$status"
