#!/bin/sh
# stunt_headless --play says whether the run's progress reached the save file:
# "saved" and exit 0 when it did; "not saved", the reason and exit 3 when it
# did not (here: another process holds the data folder, so the tool may not
# write to it).
# usage: headless_unsaved.sh STUNT_HEADLESS
set -u
headless=$1
folder=$(mktemp -d "${TMPDIR:-/tmp}/headless-unsaved-XXXXXX")
trap 'rm -rf "$folder"' EXIT

"$headless" --play LEVEL 1 --data "$folder" > "$folder/free.out" 2>&1
rc=$?
[ $rc -eq 0 ] || { echo "free folder: exit $rc"; cat "$folder/free.out"; exit 1; }
grep -q '^gold: [0-9]* (saved +' "$folder/free.out" || { echo "free folder: no saved gold"; cat "$folder/free.out"; exit 1; }

before=$(cksum < "$folder/GameState.Gd")
flock "$folder" "$headless" --play LEVEL 1 --data "$folder" > "$folder/held.out" 2>&1
rc=$?
[ $rc -eq 3 ] || { echo "held folder: exit $rc, not 3"; cat "$folder/held.out"; exit 1; }
grep -q '^gold: [0-9]* (not saved +' "$folder/held.out" || { echo "held folder: gold said saved"; cat "$folder/held.out"; exit 1; }
grep -q '^progress not saved: another copy' "$folder/held.out" || { echo "held folder: no reason"; cat "$folder/held.out"; exit 1; }
[ "$(cksum < "$folder/GameState.Gd")" = "$before" ] || { echo "held folder: the save file was written"; exit 1; }
echo "the failed save is reported and the tool exits 3"
