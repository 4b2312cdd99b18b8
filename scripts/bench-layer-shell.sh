#!/usr/bin/env bash
# The frame rate the hack reaches on the background layers of several
# outputs that share its frame interval, on a private headless sway with
# software rendering: the hack's --fps reports (every 5 s per output).
#   bench-layer-shell.sh [BUILD_DIR] [SECONDS] [OUTPUTS] [DELAY_MICROSECONDS]
# Defaults: build/, 30 s, two outputs of 640 x 480, 100000 (ten frames a second).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-30}
outputs=${3:-2}
delay=${4:-100000}
export LUMORA_PICTURE_CHECK=$build/tests/lumora-picture-check
source "$root/tests/wayland/sway_session.sh"

sway_start
for ((i = 1; i <= outputs; i++)); do
    [ "$i" -eq 1 ] || as_user swaymsg create_output >/dev/null
    as_user swaymsg output "HEADLESS-$i" mode 640x480 position $(((i - 1) * 640)) 0 >/dev/null
done
hack=$(install_for_user "$build/lumora-xscreensaver")
start_as_user "$hack" --layer-shell --fps --delay "$delay" 2>"$work/errors"
sleep "$seconds"
echo "$outputs outputs of 640 x 480, frame interval $((delay / 1000)) ms, after $seconds s:"
cat "$work/errors"
