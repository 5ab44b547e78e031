#!/bin/sh
# The game binary where a window cannot be had: a DISPLAY or WAYLAND_DISPLAY
# that no server answers (SDL would otherwise slip to its windowless offscreen
# driver and the game would run unseen until killed), an X server without GLX,
# and a GL driver that raises an X error while the window is made (indirect
# GLX asked for a 3.3 context; Xlib's default answer is to exit the game).
# Each case must end on its own with a line saying what failed, then play the
# headless game for its --seconds and stop. With X_ERROR_SHIM (a library that
# makes the game's 60th buffer swap raise an X error), a game whose window is
# open must stop with the reason and exit 1. The X server cases are skipped
# when xvfb-run is not installed; the whole test exits 77 (skipped) only when
# nothing could be tried.
#
#   dead_display.sh GAME WORK_FOLDER [X_ERROR_SHIM]
set -u
game=$1
work=$2
shim=${3:-}
rm -rf "$work"
mkdir -p "$work"

# A display number with no server: no socket and no lock file. Far from the
# numbers xvfb-run and the players' own servers take.
dead=599
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

failures=0
ran=0

# report NAME PROBLEM OUTPUT: the verdict on one case.
report() {
    if [ -n "$2" ]; then
        failures=$((failures + 1))
        echo "FAIL: $1: $2"
        printf '%s\n' "$3" | sed 's/^/    /'
    else
        echo "ok: $1"
        printf '%s\n' "$3" | grep -E "no window:|^game: " | sed 's/^/    /'
    fi
}

# check NAME EXPECTED-REASON COMMAND...: runs the game under COMMAND's set-up
# (an env or xvfb-run prefix) and checks what it printed and how it ended.
check() {
    name=$1
    reason=$2
    shift 2
    ran=$((ran + 1))
    data="$work/data-$ran"
    # The hang guard only: a run that is right ends in seconds.
    out=$(timeout 300 "$@" "$game" --seconds 1 --data-folder "$data" 2>&1)
    status=$?
    problem=""
    if [ "$status" -eq 124 ]; then
        problem="did not end (killed after 300 s)"
    elif [ "$status" -ne 0 ]; then
        problem="exited with $status"
    elif ! printf '%s\n' "$out" | grep -qF -- "no window: $reason"; then
        problem="does not say \"no window: $reason\""
    elif ! printf '%s\n' "$out" | grep -qF "headless game (no window could be opened)"; then
        problem="did not fall back to the headless game"
    elif ! printf '%s\n' "$out" | grep -qE '^\[ *[0-9.]+ s\] stopped on '; then
        problem="the headless game did not run to its end"
    elif printf '%s\n' "$out" | grep -q "^X Error of failed request"; then
        problem="Xlib's own handler saw an X error"
    fi
    report "$name" "$problem" "$out"
}

# An X error in a game whose window is open: it stops with the reason, exit 1.
check_stops() {
    name=$1
    shift
    ran=$((ran + 1))
    out=$(timeout 300 "$@" "$game" --seconds 60 --data-folder "$work/data-$ran" 2>&1)
    status=$?
    problem=""
    if [ "$status" -eq 124 ]; then
        problem="did not end (killed after 300 s)"
    elif [ "$status" -ne 1 ]; then
        problem="exited with $status, not 1"
    elif ! printf '%s\n' "$out" | grep -q "^game: the GL driver failed while drawing: X error BadPixmap"; then
        problem="does not say that the GL driver failed while drawing"
    elif printf '%s\n' "$out" | grep -q "^X Error of failed request"; then
        problem="Xlib's own handler saw the X error"
    fi
    report "$name" "$problem" "$out"
}

check "DISPLAY=:$dead with no X server" "DISPLAY=:$dead cannot be opened" \
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$dead" SDL_AUDIODRIVER=dummy
check "a WAYLAND_DISPLAY with no compositor" "WAYLAND_DISPLAY=dead-display-test cannot be opened" \
    env -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY=dead-display-test XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy

if command -v xvfb-run >/dev/null 2>&1; then
    check "an X server without GLX" "the GL window cannot be made: GLX is not supported" \
        env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        xvfb-run -a -n 612 -s "-screen 0 640x360x24 -extension GLX"
    check "a GL driver that raises an X error" "the GL driver failed while the window was made: X error" \
        env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_INDIRECT=1 \
        xvfb-run -a -n 612 -s "-screen 0 640x360x24"
    if [ -n "$shim" ]; then
        # The sanitizer runtime must come first; the shim is preloaded after it.
        check_stops "an X error while the window is open" \
            env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
            ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" LD_PRELOAD="$shim" \
            xvfb-run -a -n 612 -s "-screen 0 640x360x24"
    fi
else
    echo "skipped the X server cases: xvfb-run is not installed"
fi

rm -rf "$work"
[ "$ran" -gt 0 ] || exit 77
[ "$failures" -eq 0 ] || exit 1
exit 0
