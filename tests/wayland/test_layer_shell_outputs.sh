#!/usr/bin/env bash
# The hack on the background layer while sway's outputs come and go: a new
# output is covered; with every output gone the hack goes on, and an output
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

still_runs() { runs "$1" || fail "the hack ended $2: $(cat "$work/errors")"; }

start_as_user "$hack" --layer-shell 2>"$work/errors"
hack_pid=$started
check_output HEADLESS-1 640 480

# An output made while the hack runs.
plugged=$(now_ms)
new_output 640x480 640
second=$output
check_output "$second" 640 480
echo "new output: the animation shown within $(($(now_ms) - plugged)) ms"
[ -n "${LUMORA_SHOT_DIR:-}" ] && shot "$LUMORA_SHOT_DIR/layer-shell-new-output.png"

# Every output unplugged: the hack goes on, and one output back gets the
# animation again from the same hack. (sway 1.7's headless outputs cannot be
# switched off: there the outputs stay, and this shows only that the hack
# takes the commands in its stride.)
unplug_output HEADLESS-1
unplug_output "$second"
still_runs "$hack_pid" "with every output gone"
back=$(now_ms)
replug_output "$second" 640x480 640
check_output "$output" 640 480
echo "output back after all were gone: the animation shown within $(($(now_ms) - back)) ms"
still_runs "$hack_pid" "after an output came back"
replug_output HEADLESS-1 640x480 0
check_output "$output" 640 480
ends_on_signal "$hack_pid" TERM

# An output named before it exists, with frame options: waited for, then
# covered, and the others left alone.
named=HEADLESS-$((outputs_made + 1))
start_as_user "$hack" --layer-shell --output "$named" --scale 0.5 --delay 50000 2>"$work/errors"
hack_pid=$started
for _ in $(seq 100); do grep -q 'waiting for it' "$work/errors" && break; sleep 0.1; done
grep -q "no Wayland output named $named yet" "$work/errors" || fail "no word of the missing output: $(cat "$work/errors")"
bystander=$output
new_output 640x480 1280
check_output "$named" 640 480
check_bare "$bystander"
# Unplugged and back: covered again.
unplug_output "$named"
still_runs "$hack_pid" "with its output gone"
replug_output "$named" 640x480 1280
if [ "$output" = "$named" ]; then
    check_output "$named" 640 480
else
    # Back under a new name, it is not the one named.
    check_bare "$output"
fi
ends_on_signal "$hack_pid" TERM
echo "PASS: new outputs covered, outputs back covered again, the hack alive in between, ended by SIGTERM"
