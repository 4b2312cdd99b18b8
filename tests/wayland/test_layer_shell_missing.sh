#!/usr/bin/env bash
# The hack asked for the layer shell by a compositor that has none (Weston,
# like GNOME's, offers no wlr layer shell): it says so in one line and ends
# with status 2, drawing nothing.
#   test_layer_shell_missing.sh HACK_BINARY
set -euo pipefail
hack_binary=$1
source "$(dirname "$0")/sway_session.sh"

# Weston 12 and later name the backend "headless", earlier ones by its file.
weston_start() {
    "${as_session_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        weston --backend="$1" --socket=wayland-1 --idle-time=0 >"$work/weston.log" 2>&1 </dev/null &
    weston_pid=$!
    started_pids+=("$weston_pid")
    local limit=$((SECONDS + 60))
    until [ -S "$work/runtime/wayland-1" ]; do
        runs "$weston_pid" || return 1
        [ "$SECONDS" -lt "$limit" ] || fail "Weston made no socket in 60 s: $(tail -n 5 "$work/weston.log")"
        sleep 0.1
    done
}
weston_start headless || weston_start headless-backend.so || fail "Weston ended: $(tail -n 5 "$work/weston.log")"
hack=$(install_for_user "$hack_binary")

set +e
message=$(as_user timeout 60 "$hack" --layer-shell 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "on Weston: status $status, not 2 ($message)"
[ "$(wc -l <<<"$message")" -eq 1 ] || fail "on Weston: not one line: $message"
grep -q '^lumora-xscreensaver: .*no layer shell (zwlr_layer_shell_v1)' <<<"$message" \
    || fail "on Weston: the message was: $message"
echo "PASS: on a compositor without the layer shell: status 2, \"$message\""
