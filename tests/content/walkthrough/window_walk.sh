#!/bin/sh
# The game binary's scripted player in a real window: an X server of its own
# (xvfb-run), SDL's x11 driver and Mesa's software GL, a fresh data folder.
# The short route (LEVEL 1-4, then level 1 of STUNT MODE and of MULTIPLAYER)
# has every kind of screen and popup of the full route in a third of its
# driving, since every frame is drawn by the CPU: the test suite's sanitizer
# build plays it. The full route (two levels of every ladder after LEVEL 1-4,
# and a free drive) is what CI plays with the release build; the headless
# walkthrough test plays it too.
#
# Passes when the game exits 0, its summary shows every run won and the
# window really opened, and the save file (read back by savetool) holds the
# ladders unlocked and the gold the summary reports. Exits 77 (skipped) when
# xvfb-run is not installed.
#
#   window_walk.sh GAME SAVETOOL DATA_FOLDER [short|full]
set -u
game=$1
savetool=$2
data=$3
route=${4:-short}
case "$route" in
    short) walk=--walkthrough=short ;;
    full) walk=--walkthrough ;;
    *) echo "window walk: the route is short or full, not \"$route\""; exit 2 ;;
esac

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: there is no window to play in"
    exit 77
fi

rm -rf "$data"
out=$(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
      xvfb-run -a -s "-screen 0 1280x720x24" \
      "$game" "$walk" --data-folder "$data" --width 640 --height 360 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
    echo "window walk: the game exited with $status"
    exit 1
fi

fail() {
    echo "window walk: $1"
    exit 1
}
has() { printf '%s\n' "$2" | grep -q -- "$1" || fail "\"$1\" is missing from ${3:-the game's output}"; }

has "walkthrough ($route route), in a window" "$out"
has "walkthrough complete" "$out"
save=$("$savetool" "$data/GameState.Gd") || fail "savetool cannot read $data/GameState.Gd"
if [ "$route" = short ]; then
    has "LEVEL: won 4 of 4 runs" "$out"
    has "STUNT MODE: won 1 of 1 runs" "$out"
    has "MULTIPLAYER: won 1 of 1 runs" "$out"
    has '"LastUnlockedLevel": 5,' "$save" "the save file"
    has '"LastUnlockedLevelStuntMode": 2,' "$save" "the save file"
    has '"LastUnlockedLevelMultiPlayer": 2,' "$save" "the save file"
else
    has "LEVEL: won 4 of 4 runs" "$out"
    for mode in "STUNT MODE" "MULTIPLAYER" "CHALLENGE MODE" "MEGA RAMP"; do
        has "$mode: won 2 of 2 runs" "$out"
    done
    has "FREE: won 1 of 1 runs" "$out"
    has '"LastUnlockedLevel": 5,' "$save" "the save file"
    for field in LastUnlockedLevelStuntMode LastUnlockedLevelMultiPlayer LastUnlockedChalllengeLevel LastUnlockedLevelMegaRamp; do
        has "\"$field\": 3," "$save" "the save file"
    done
fi
gold=$(printf '%s\n' "$save" | sed -n 's/^  "PlayerGold": \([0-9]*\),$/\1/p')
[ -n "$gold" ] || fail "the save file has no gold"
has "balance: gold $gold," "$out"
echo "window walk: passed, gold $gold saved"
