#!/bin/sh
# Saves under fire, with real processes on a real data folder:
#   kill      a writer killed with SIGKILL at random moments inside its saves:
#             the save file always decodes, its gold never goes back, and the
#             next start clears the temporary file the killed save left.
#   two       two copies of the game started together on one folder, many
#             rounds: one writes, the other finds the folder taken and does
#             not; the file is never empty or damaged.
#   two-raw   two writers that ignore the lock, each reading the file back
#             after every save: with a temporary file of its own per save, the
#             file is never empty or damaged, not even for a moment.
# usage: save_under_fire.sh kill|two|two-raw SAVE_WRITER SAVETOOL ROUNDS
set -u
what=$1 writer=$2 savetool=$3 rounds=$4
folder=$(mktemp -d "${TMPDIR:-/tmp}/save-fire-XXXXXX")
trap 'rm -rf "$folder"' EXIT
save="$folder/GameState.Gd"

fail() { echo "round $round: $*"; exit 1; }

# The file decodes as a progress file (or is absent before the first save).
check_file() {
    [ -e "$save" ] || return 0
    [ -s "$save" ] || fail "the save file is empty"
    "$savetool" "$save" > "$folder/json" 2> "$folder/why" || fail "the save file is damaged: $(cat "$folder/why")"
}

gold_of() { sed -n 's/^  "PlayerGold": \([0-9]*\),$/\1/p' "$folder/json"; }

round=0
case $what in
kill)
    last=0
    while [ $round -lt "$rounds" ]; do
        round=$((round + 1))
        "$writer" "$folder" 100000 > /dev/null &
        pid=$!
        # A few milliseconds to tens of milliseconds in: start-up, or somewhere among the saves.
        sleep "0.0$(( (round * 37) % 90 + 5 ))"
        kill -9 $pid 2> /dev/null
        wait $pid 2> /dev/null
        check_file
        if [ -e "$save" ]; then
            gold=$(gold_of)
            [ -n "$gold" ] || fail "no gold in the save"
            [ "$gold" -ge "$last" ] || fail "gold went back from $last to $gold"
            last=$gold
        fi
    done
    # The next start, not killed, clears what the killed saves left behind.
    "$writer" "$folder" 1 > /dev/null || fail "the writer could not start"
    check_file
    leftovers=$(ls "$folder" | grep -c '\.tmp')
    [ "$leftovers" -eq 0 ] || fail "temporary files left: $(ls "$folder")"
    echo "kill: $rounds writers killed mid-save, the file always whole, gold $last"
    ;;
two|two-raw)
    mode=""
    [ "$what" = two-raw ] && mode=--raw
    while [ $round -lt "$rounds" ]; do
        round=$((round + 1))
        saves=20
        [ -n "$mode" ] && saves=200
        "$writer" "$folder" $saves $mode > "$folder/a.out" &
        a=$!
        "$writer" "$folder" $saves $mode > "$folder/b.out" &
        b=$!
        wait $a || fail "writer a failed: $(cat "$folder/a.out")"
        wait $b || fail "writer b failed: $(cat "$folder/b.out")"
        check_file
        if [ -z "$mode" ]; then
            # Exactly one of the two wrote; the other did not write at all
            # (unless the first had already finished when it started).
            zero=$(cat "$folder/a.out" "$folder/b.out" | grep -c ' 0 saved')
            both=$(cat "$folder/a.out" "$folder/b.out" | grep -c ' 20 saved, 0 not saved')
            [ $((zero + both)) -eq 2 ] || fail "a writer saved only part: $(cat "$folder/a.out" "$folder/b.out")"
        fi
        [ "$(ls "$folder" | grep -c '\.tmp')" -eq 0 ] || fail "temporary files left: $(ls "$folder")"
    done
    echo "$what: $rounds rounds of two writers, the file always whole"
    ;;
*)
    echo "unknown case $what"
    exit 2
    ;;
esac
