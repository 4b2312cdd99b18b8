#!/usr/bin/env bash
# The wallpaper behind KDE Plasma's lock screen: its greeter, in its testing
# mode (ordinary windows, nothing locked), told by its settings to show the
# lumora wallpaper. Nothing is sent to it: after a key or a pointer move it
# blurs and dims the wallpaper behind its password box.
#   test_plasma_lockscreen.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/host_test.sh"
. "$here/plasma_test.sh"

greeter=$(ls /usr/lib/*/libexec/kscreenlocker_greet 2>/dev/null | head -n 1)
needs_plasma "$greeter" "Plasma's lock screen (libkscreenlocker6)"
plasma_test_begin plasma-lockscreen "$1"
printf '[Greeter]\nWallpaperPlugin=lumora\n' >"$work/home/.config/kscreenlockerrc"
host_log="$work/greeter.log"
in_plasma_session "$greeter" --testing >"$host_log" 2>&1 &

shot="$work/lockscreen.png"
wait_for_picture "$shot"
[ -z "${LUMORA_SHOT_DIR:-}" ] || cp "$shot" "$LUMORA_SHOT_DIR/plasma-lockscreen.png"
sleep 1
import -window root "$work/later.png"
check_moving "$shot" "$work/later.png"
grep -q "Locked at" "$host_log" || fail "the greeter did not start"
if grep -q "^lumora:" "$host_log"; then fail "the wallpaper complained"; fi
echo "PASS: the lock screen shows the animation"
