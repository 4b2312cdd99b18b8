#!/usr/bin/env bash
# The wallpaper on KDE Plasma's desktop: plasmashell, its wallpaper switched
# to lumora through its D-Bus scripting, as a user's script or the desktop
# settings would, and its panel taken away so that the whole screen shows
# the wallpaper.
#   test_plasma_desktop.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/host_test.sh"
. "$here/plasma_test.sh"

plasma_test_begin plasma-desktop "$1"
host_log="$work/plasmashell.log"
in_plasma_session "$here/desktop_session.sh" >"$host_log" 2>&1 &

shot="$work/desktop.png"
wait_for_picture "$shot"
[ -z "${LUMORA_SHOT_DIR:-}" ] || cp "$shot" "$LUMORA_SHOT_DIR/plasma-desktop.png"
sleep 1
import -window root "$work/later.png"
check_moving "$shot" "$work/later.png"
if grep -q "^lumora:" "$host_log"; then fail "the wallpaper complained"; fi
echo "PASS: the desktop shows the animation"
