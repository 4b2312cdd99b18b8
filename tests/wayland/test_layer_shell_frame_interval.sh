#!/usr/bin/env bash
# Two outputs on software OpenGL share the frame interval: the hack draws
# their frames one after another on one thread, so each surface's scale is
# chosen for its share. With --fps the hack reports each output's figures on
# standard error every 5 s, named after the output, with the scale and how
# many surfaces it is chosen for: here both. (The frame rate this reaches
# depends on the machine: scripts/bench-layer-shell.sh prints it.)
#   test_layer_shell_frame_interval.sh HACK_BINARY
set -euo pipefail
hack_binary=$1
source "$(dirname "$0")/sway_session.sh"

sway_start
as_user swaymsg output HEADLESS-1 mode 640x480 position 0 0 >/dev/null
as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-2 mode 640x480 position 640 0 >/dev/null
hack=$(install_for_user "$hack_binary")

start_as_user "$hack" --layer-shell --fps --delay 100000 2>"$work/errors"
hack_pid=$started

# OUTPUT's latest report but its first (which may come before the other
# surface is shown).
latest_report() {
    { grep "^lumora-xscreensaver: $1: " "$work/errors" || true; } | sed -n '2,$p' | tail -n 1
}
shared_by_both() { grep -q '(surfaces sharing the interval: 2)$' <<<"$(latest_report "$1")"; }
limit=$((SECONDS + 120))
until shared_by_both HEADLESS-1 && shared_by_both HEADLESS-2; do
    runs "$hack_pid" || fail "the hack ended: $(cat "$work/errors")"
    [ "$SECONDS" -lt "$limit" ] || fail "no report of two surfaces sharing the interval for both outputs in 120 s:
$(cat "$work/errors")"
    sleep 0.5
done
report='^lumora-xscreensaver: HEADLESS-[12]: [0-9]+\.[0-9] fps, [0-9]+\.[0-9] ms per frame, scale (0\.[1-9][0-9]|1\.00) \(surfaces sharing the interval: [12]\)$'
unexpected=$(grep ' fps, ' "$work/errors" | grep -Ev "$report" || true)
[ -z "$unexpected" ] || fail "not a report with a scale from 0.10 to 1.00: $unexpected"
latest_report HEADLESS-1
latest_report HEADLESS-2
echo "PASS: each output's scale chosen for two surfaces sharing the interval"
