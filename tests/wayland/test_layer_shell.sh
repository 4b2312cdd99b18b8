#!/usr/bin/env bash
# The hack on the background layer of sway's outputs: the animation fills
# each output it is given (over sway's white desktop), follows an output's
# new size, draws a scaled output in its device pixels, ends with status 0 on SIGTERM and SIGINT within the README's
# promise and without a crash when the compositor goes away; without a Wayland connection it says so and ends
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
record_bare HEADLESS-1

# Every output.
start_as_user "$hack" --layer-shell 2>"$work/errors"
hack_pid=$started
check_output HEADLESS-1 640 480
check_output HEADLESS-2 800 600
[ -n "${LUMORA_SHOT_DIR:-}" ] && shot "$LUMORA_SHOT_DIR/layer-shell-two-outputs.png"

# A new mode for an output: the surface follows.
as_user swaymsg output HEADLESS-1 mode 1024x768 >/dev/null
check_output HEADLESS-1 1024 768

ends_on_signal "$hack_pid" TERM

# One output, named on the command line or by swaylock-plugin.
# The frame options apply on layers too.
as_user swaymsg output HEADLESS-1 mode 640x480 >/dev/null
start_as_user "$hack" --layer-shell --output HEADLESS-2 --scale 0.5 --delay 50000 2>"$work/errors"
check_output HEADLESS-2 800 600
check_bare HEADLESS-1
ends_on_signal "$started" TERM
start_as_user env SWAYLOCK_PLUGIN_OUTPUT_NAME=HEADLESS-1 "$hack" --layer-shell 2>"$work/errors"
check_output HEADLESS-1 640 480
check_bare HEADLESS-2
ends_on_signal "$started" INT

# A scaled output: the surface is drawn in the output's device pixels (a
# buffer of the mode's size, with the output's scale), and --fps shows its box.
as_user swaymsg output HEADLESS-1 mode 640x480 scale 2 >/dev/null
start_as_user env WAYLAND_DEBUG=1 "$hack" --layer-shell --output HEADLESS-1 --fps --scale 1 2>"$work/errors"
check_output HEADLESS-1 640 480
"$LUMORA_PICTURE_CHECK" --frame-rate "$work/HEADLESS-1.png" >"$work/fault" || fail "--fps: $(cat "$work/fault")"
# Qt says the scale as the buffer's scale, or (newer Qt, on a compositor with
# fractional scaling) as a viewport of the logical size. libwayland names
# objects interface@id, newer ones interface#id.
grep -qE 'set_buffer_scale\(2\)|wp_viewport[@#][0-9]+\.set_destination\(320, 240\)' "$work/errors" \
    || fail "on an output of scale 2 the surface never said its buffer holds twice its size"
grep -qE 'create_buffer\(new id wl_buffer[@#][0-9]+, 0, 640, 480,' "$work/errors" \
    || fail "no buffer of the output's 640 x 480 device pixels: $(grep -o 'create_buffer([^)]*)' "$work/errors" | sort -u | tr '\n' ' ')"
echo "scaled output: drawn in 640 x 480 device pixels with buffer scale 2, the --fps box shown"
ends_on_signal "$started" TERM
as_user swaymsg output HEADLESS-1 scale 1 >/dev/null

# The compositor goes away: the hack ends by itself, with a message and a
# failure status, not a signal.
start_as_user "$hack" --layer-shell 2>"$work/errors"
hack_pid=$started
check_output HEADLESS-2 800 600
kill -KILL "$sway_pid"
ends_within "$hack_pid" 30 || fail "the hack still runs 30 s after the compositor died"
echo "compositor gone: status $status, \"$(cat "$work/errors")\""
# Qt ends the program itself: with status 1 on Qt 5, with exit(-1) (255) on
# Qt 6; a status from 128 to 254 would be a signal.
{ [ "$status" -ne 0 ] && { [ "$status" -lt 128 ] || [ "$status" -eq 255 ]; }; } \
    || fail "status $status after the compositor died"
[ -s "$work/errors" ] || fail "no message when the compositor died"
echo "PASS: on the background layer of each output, resized, scaled, ended by SIGTERM, SIGINT and the compositor's end"
