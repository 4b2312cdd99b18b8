#!/usr/bin/env bash
# The hack under the real xsecurelock, through the saver module that picks
# it: while the screen is locked the animation is drawn; when the locker ends
# (on SIGTERM, as xss-lock and its kind end it) the saver is gone too, with no
# X error and no saver ending with a failure.
#   test_xsecurelock.sh HACK_BINARY SAVER_MODULE
# As root the locker runs as an unprivileged user of its own.
set -euo pipefail
hack_binary=$1
saver_module=$2
source "$(dirname "$0")/../support/host_test.sh"
host_test_begin xsl
host_log="$work/locker.log"

# The module and the hack laid out as installed: the module finds the hack
# in the XScreenSaver folder beside its own.
mkdir -p "$work/libexec/xsecurelock" "$work/libexec/xscreensaver"
cp "$saver_module" "$work/libexec/xsecurelock/saver_lumora"
cp "$hack_binary" "$work/libexec/xscreensaver/lumora-xscreensaver"
chmod -R a+rX "$work/libexec"

as_user env XSECURELOCK_SAVER="$work/libexec/xsecurelock/saver_lumora" xsecurelock >"$host_log" 2>&1 &
locker=$!
hack="$work/libexec/.*lumora-xscreensaver"
wait_until_started "$hack"

# The module runs the hack with the scale it chooses.
shot="$work/shot.png"
wait_for_picture "$shot"
[ -n "${LUMORA_SHOT_DIR:-}" ] && cp "$shot" "$LUMORA_SHOT_DIR/xsecurelock.png"

mapfile -t lockers < <(own_processes -x xsecurelock)
[ ${#lockers[@]} -gt 0 ] || fail "no xsecurelock to end"
kill -TERM "${lockers[@]}"
wait "$locker" || true
wait_until_gone "$hack"
grep -E -i 'X Error|XCB error|core dump|failed with status' "$host_log" && fail "errors in the locker's output"
echo "PASS: drawn while xsecurelock locks and gone when it ends"
