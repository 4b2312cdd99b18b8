#!/usr/bin/env bash
# The hack under the real XScreenSaver: activated, it draws the animation into
# XScreenSaver's window; deactivated, it is gone within a few seconds, with no
# X errors and no core dump.
#   test_xscreensaver.sh HACK_BINARY [HACK_OPTION...]
# XScreenSaver refuses to start hacks as root, so as root the test runs it as
# an unprivileged user of its own.
set -euo pipefail
hack_binary=$1
shift
hack_options=${*:+ $*}
source "$(dirname "$0")/../support/host_test.sh"
stop_xscreensaver() { as_user xscreensaver-command -exit >/dev/null 2>&1; }
host_test_stop=stop_xscreensaver
host_test_begin xss
host_log="$work/home/xscreensaver.log"

# The hack where the user can run it, at full resolution (on software OpenGL
# it would choose a lower one).
mkdir -p "$work/bin"
cp "$hack_binary" "$work/bin/lumora-xscreensaver"
chmod 755 "$work/bin" "$work/bin/lumora-xscreensaver"
cat >"$work/home/.xscreensaver" <<SETTINGS
timeout:	1:00:00
cycle:	0
lock:	False
splash:	False
fade:	False
unfade:	False
mode:	one
selected:	0
programs:	GL: $work/bin/lumora-xscreensaver --root --scale 1$hack_options \\n
SETTINGS
[ "$(id -u)" -eq 0 ] && chown -R "$user" "$work/home"

as_user xscreensaver --no-splash --log "$host_log" &
daemon=$!
# The daemon answers once its window is on the display (until then the
# command finds none): in a fraction of a second, in a few seconds on a
# loaded machine. A daemon that has ended or has not answered in two minutes
# fails the test with its log.
ready_by=$((SECONDS + 120))
until as_user xscreensaver-command -time >/dev/null 2>&1; do
    if ! kill -0 "$daemon" 2>/dev/null; then
        status=0
        wait "$daemon" || status=$?
        fail "XScreenSaver ended (status $status) before it answered xscreensaver-command -time"
    fi
    [ "$SECONDS" -lt "$ready_by" ] || fail "XScreenSaver did not answer xscreensaver-command -time in 120 s"
    sleep 0.2
done
as_user xscreensaver-command -activate >/dev/null || fail "xscreensaver-command -activate"
hack="$work/bin/lumora-xscreensaver"
wait_until_started "$hack"

shot="$work/shot.png"
wait_for_picture "$shot"
[ -n "${LUMORA_SHOT_DIR:-}" ] && cp "$shot" "$LUMORA_SHOT_DIR/xscreensaver.png"

as_user xscreensaver-command -deactivate >/dev/null || fail "xscreensaver-command -deactivate"
wait_until_gone "$hack"

if grep -E -i 'X Error|XCB error|core dump|signal [0-9]|crashed' "$host_log"; then
    fail "errors in XScreenSaver's log"
fi
# Deactivation kills the hack ("killing pid N (HACK)"); a hack that ended by
# itself, on a signal or with any exit status, is logged as "child pid N
# (HACK) unexpectedly terminated with SIGSEGV" or "... exited abnormally with
# status 1".
if grep -E "child pid [0-9]+ \(.*lumora-xscreensaver\) .*(unexpectedly|abnormally)" "$host_log"; then
    fail "the hack ended while XScreenSaver ran it"
fi
echo "PASS: drawn under XScreenSaver and gone after deactivation"
