#!/usr/bin/env bash
# The hack on the background layer while sway's outputs come and go: a new
# output is covered; with every output gone the hack waits, and an output
# back is covered again; an output named before it exists is covered once it
# does, and only it; SIGTERM ends the hack with status 0. Prints how long a
# new output took to show the animation.
#   test_layer_shell_outputs.sh HACK_BINARY
set -euo pipefail
hack_binary=$1
source "$(dirname "$0")/sway_session.sh"
export MAGICK_THREAD_LIMIT=1

sway_start
as_user swaymsg output HEADLESS-1 mode 640x480 position 0 0 >/dev/null
hack=$(install_for_user "$hack_binary")
record_bare HEADLESS-1

now_ms() { echo $(($(date +%s%N) / 1000000)); }
still_runs() { runs "$1" || fail "the hack ended $2: $(cat "$work/errors")"; }
terminate() {
    kill -TERM "$1"
    ends_within "$1" 30 || fail "the hack still runs 30 s after SIGTERM"
    [ "$status" -eq 0 ] || fail "status $status after SIGTERM: $(cat "$work/errors")"
}

start_as_user "$hack" --layer-shell 2>"$work/errors"
hack_pid=$started
check_output HEADLESS-1 640 480

# An output made while the hack runs.
plugged=$(now_ms)
as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-2 mode 640x480 position 640 0 >/dev/null
check_output HEADLESS-2 640 480
echo "new output: the animation shown within $(($(now_ms) - plugged)) ms"
[ -n "${LUMORA_SHOT_DIR:-}" ] && shot "$LUMORA_SHOT_DIR/layer-shell-new-output.png"

# Every output switched off: no surface is left, and the hack goes on. One
# output back gets a new surface from the same hack.
as_user swaymsg output HEADLESS-1 disable >/dev/null
as_user swaymsg output HEADLESS-2 disable >/dev/null
still_runs "$hack_pid" "with every output off"
back=$(now_ms)
as_user swaymsg output HEADLESS-2 enable >/dev/null
check_output HEADLESS-2 640 480
echo "output back after all were off: the animation shown within $(($(now_ms) - back)) ms"
still_runs "$hack_pid" "after an output came back"
as_user swaymsg output HEADLESS-1 enable >/dev/null
check_output HEADLESS-1 640 480
terminate "$hack_pid"
echo "SIGTERM after the outputs came and went: status 0"

# An output named before it exists, with frame options: waited for, then
# covered, and the others left alone.
start_as_user "$hack" --layer-shell --output HEADLESS-3 --scale 0.5 --delay 50000 2>"$work/errors"
hack_pid=$started
for _ in $(seq 100); do grep -q 'waiting for it' "$work/errors" && break; sleep 0.1; done
grep -q 'no Wayland output named HEADLESS-3 yet' "$work/errors" || fail "no word of the missing output: $(cat "$work/errors")"
as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-3 mode 640x480 position 1280 0 >/dev/null
check_output HEADLESS-3 640 480
check_bare HEADLESS-1
# Switched off and on: covered again.
as_user swaymsg output HEADLESS-3 disable >/dev/null
still_runs "$hack_pid" "with its output off"
as_user swaymsg output HEADLESS-3 enable >/dev/null
check_output HEADLESS-3 640 480
terminate "$hack_pid"
echo "PASS: new outputs covered, outputs back covered again, the hack alive in between, ended by SIGTERM"
