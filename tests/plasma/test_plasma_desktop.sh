#!/usr/bin/env bash
# The wallpaper on KDE Plasma's desktop: plasmashell, its wallpaper switched
# to lumora through its D-Bus scripting, as a user's script or the desktop
# settings would.
#   test_plasma_desktop.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/host_test.sh"
. "$here/plasma_test.sh"

needs_plasma "$(command -v plasmashell)" "Plasma's desktop shell (plasma-workspace)"
needs_plasma "$(command -v qdbus6)" "qdbus6"
plasma_test_begin plasma-desktop "$1"
host_log="$work/plasmashell.log"
in_plasma_session "$here/desktop_session.sh" >"$host_log" 2>&1 &

shot="$work/desktop.png"
wait_for_picture "$shot"
[ -z "${LUMORA_SHOT_DIR:-}" ] || cp "$shot" "$LUMORA_SHOT_DIR/plasma-desktop.png"
check_animation "$shot"
sleep 1
import -window root "$work/later.png"
check_moving "$shot" "$work/later.png"
if grep -q "^lumora:" "$host_log"; then fail "the wallpaper complained"; fi
echo "PASS: the desktop shows the animation"
