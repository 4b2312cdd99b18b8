#!/usr/bin/env bash
# Two outputs on software OpenGL keep the frame interval together: the hack
# draws their frames one after another on one thread, so each surface's scale
# is chosen for its share of the interval. --fps reports each output's frame
# rate on standard error; both reach the interval's rate at the same time.
#   test_layer_shell_frame_interval.sh HACK_BINARY
set -euo pipefail
hack_binary=$1
source "$(dirname "$0")/sway_session.sh"

sway_start
as_user swaymsg output HEADLESS-1 mode 640x480 position 0 0 >/dev/null
as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-2 mode 640x480 position 640 0 >/dev/null
hack=$(install_for_user "$hack_binary")

# Ten frames a second. Were each surface's scale chosen for the whole
# interval, the two would draw about 5.5 frames a second each.
wanted=8
start_as_user "$hack" --layer-shell --fps --delay 100000 2>"$work/errors"
hack_pid=$started

# The frame rate in OUTPUT's latest report, in whole frames a second. The
# first two reports (10 s) are left out: the scale starts at its smallest,
# where any number of surfaces keep up, and grows from there.
latest_rate() {
    { grep -o "$1: [0-9.]* fps" "$work/errors" || true; } | sed -n '3,$p' | tail -n 1 | sed 's/.*: \([0-9]*\).*/\1/'
}
for _ in $(seq 240); do
    runs "$hack_pid" || fail "the hack ended: $(cat "$work/errors")"
    first=$(latest_rate HEADLESS-1) second=$(latest_rate HEADLESS-2)
    [ "${first:-0}" -ge "$wanted" ] && [ "${second:-0}" -ge "$wanted" ] && break
    sleep 0.5
done
tail -n 4 "$work/errors"
[ -n "${LUMORA_SHOT_DIR:-}" ] && shot "$LUMORA_SHOT_DIR/layer-shell-frame-interval.png"
[ "${first:-0}" -ge "$wanted" ] && [ "${second:-0}" -ge "$wanted" ] \
    || fail "HEADLESS-1 at ${first:-no} fps, HEADLESS-2 at ${second:-no} fps: not both at $wanted or more"
echo "PASS: both outputs at $wanted frames a second or more together (HEADLESS-1 $first, HEADLESS-2 $second)"
