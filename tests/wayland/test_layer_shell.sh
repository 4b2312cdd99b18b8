#!/usr/bin/env bash
# The hack on the background layer of sway's outputs: the animation fills
# each output it is given (over sway's white desktop), follows an output's
# new size, ends with status 0 on SIGTERM and without a crash when the
# compositor goes away; without a Wayland connection it says so and ends
# with status 2.
#   test_layer_shell.sh HACK_BINARY
set -euo pipefail
hack_binary=$1
source "$(dirname "$0")/sway_session.sh"
export MAGICK_THREAD_LIMIT=1

# Without any Wayland connection.
set +e
message=$(env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET "$hack_binary" --layer-shell 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "without Wayland: status $status, not 2 ($message)"
grep -q 'no Wayland connection' <<<"$message" || fail "without Wayland: the message was: $message"
echo "without Wayland: status 2, \"$message\""

sway_start
as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-1 mode 640x480 position 0 0 >/dev/null
as_user swaymsg output HEADLESS-2 mode 800x600 position 640 0 >/dev/null
hack=$(install_for_user "$hack_binary")
shot "$work/bare.png" HEADLESS-1
bare="$(pixel "$work/bare.png" 3 3) $(brightest "$work/bare.png")"

# An output shows the animation once its gradient's corners and the main
# particle's white core are there.
check_output() {
    local output=$1 width=$2 height=$3 file="$work/$1.png" r g b
    for _ in $(seq 120); do
        shot "$file" "$output"
        read -r r g b <<<"$(pixel "$file" 3 $((height - 2)))"
        [ "$(size_of "$file")" = "$width $height" ] && [ "$b" -le 60 ] && [ "$(brightest "$file")" -ge 250 ] && break
        sleep 0.5
    done
    [ "$(size_of "$file")" = "$width $height" ] || fail "$output is $(size_of "$file"), not $width $height"
    # The gradient's bottom row is (0, 0.1, 0.2); its top row is darker.
    read -r r g b <<<"$(pixel "$file" 3 $((height - 2)))"
    { [ "$r" -le 3 ] && [ "$g" -ge 22 ] && [ "$g" -le 29 ] && [ "$b" -ge 47 ] && [ "$b" -le 55 ]; } \
        || fail "$output: bottom-left pixel is ($r, $g, $b), not the gradient's bottom"
    read -r r g b <<<"$(pixel "$file" $((width - 3)) 1)"
    { [ "$r" -le 3 ] && [ "$g" -le 3 ] && [ "$b" -ge 8 ] && [ "$b" -le 20 ]; } \
        || fail "$output: top-right pixel is ($r, $g, $b), not the gradient's top"
    [ "$(brightest "$file")" -ge 250 ] || fail "$output: no white particle core"
    echo "$output ($width x $height): gradient rows and the main particle are there"
}
# An output without the animation shows the bare desktop.
check_bare() {
    local file="$work/$1.png"
    shot "$file" "$1"
    [ "$(pixel "$file" 3 3) $(brightest "$file")" = "$bare" ] || fail "$1 shows $(pixel "$file" 3 3), not the desktop"
}
# Whether a process runs (an ended child that is not yet waited for does not).
# Its state is read once: the shell may reap the child at any moment, and its
# stat file goes with it.
runs() {
    local state
    state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}
# Waits up to SECONDS for the hack to end; its status in $status.
ends_within() {
    local pid=$1 tenths=$(($2 * 10))
    for _ in $(seq "$tenths"); do
        if ! runs "$pid"; then
            set +e; wait "$pid"; status=$?; set -e
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Every output.
start_as_user "$hack" --layer-shell 2>"$work/errors"
hack_pid=$started
check_output HEADLESS-1 640 480
check_output HEADLESS-2 800 600
[ -n "${LUMORA_SHOT_DIR:-}" ] && shot "$LUMORA_SHOT_DIR/layer-shell-two-outputs.png"

# A new mode for an output: the surface follows.
as_user swaymsg output HEADLESS-1 mode 1024x768 >/dev/null
check_output HEADLESS-1 1024 768

# SIGTERM: an end with status 0 once the frame being drawn is done (on a
# busy machine, software OpenGL may take seconds for one).
kill -TERM "$hack_pid"
started=$(date +%s%N)
ends_within "$hack_pid" 30 || fail "the hack still runs 30 s after SIGTERM"
echo "SIGTERM: ended after $(( ($(date +%s%N) - started) / 1000000 )) ms with status $status"
[ "$status" -eq 0 ] || fail "status $status after SIGTERM: $(cat "$work/errors")"

# One output, named on the command line or by swaylock-plugin.
# The frame options apply on layers too.
as_user swaymsg output HEADLESS-1 mode 640x480 >/dev/null
start_as_user "$hack" --layer-shell --output HEADLESS-2 --scale 0.5 --delay 50000
check_output HEADLESS-2 800 600
check_bare HEADLESS-1
kill -TERM "$started"
ends_within "$started" 30 || fail "the hack on HEADLESS-2 still runs 30 s after SIGTERM"
start_as_user env SWAYLOCK_PLUGIN_OUTPUT_NAME=HEADLESS-1 "$hack" --layer-shell
check_output HEADLESS-1 640 480
check_bare HEADLESS-2
kill -TERM "$started"
ends_within "$started" 30 || fail "the hack on HEADLESS-1 still runs 30 s after SIGTERM"

# An output that does not exist.
set +e
message=$(as_user "$hack" --layer-shell --output NOWHERE-1 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "--output NOWHERE-1: status $status, not 2 ($message)"

# The compositor goes away: the hack ends by itself, with a message and a
# failure status, not a signal.
start_as_user "$hack" --layer-shell 2>"$work/errors"
hack_pid=$started
check_output HEADLESS-2 800 600
kill -KILL "$sway_pid"
ends_within "$hack_pid" 30 || fail "the hack still runs 30 s after the compositor died"
echo "compositor gone: status $status, \"$(cat "$work/errors")\""
{ [ "$status" -ne 0 ] && [ "$status" -lt 128 ]; } || fail "status $status after the compositor died"
[ -s "$work/errors" ] || fail "no message when the compositor died"
echo "PASS: on the background layer of each output, resized, ended by SIGTERM and by the compositor's end"
