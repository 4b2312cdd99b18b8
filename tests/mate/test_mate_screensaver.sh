#!/usr/bin/env bash
# The installed hack under MATE's real screen saver, found through the
# installed desktop entry: with lumora chosen in the daemon's settings and the
# saver activated, the daemon runs the hack in its window and the animation
# is drawn; deactivated, the hack is gone. The daemon runs on a private X
# server with a private D-Bus session bus (dbus-run-session); as root, as an
# unprivileged user. The daemon runs only savers installed in the folders it
# knows (XScreenSaver's among them), so this runs after the package is
# installed (tests/package/test_installed_host.sh).
#   test_mate_screensaver.sh [DATA_DIR]    (default /usr/share)
set -euo pipefail
data_dir=${1:-/usr/share}
source "$(dirname "$0")/../support/host_test.sh"
host_test_begin mate
host_log="$work/session.log"

find_entry_hack "$data_dir"

# One session: settings (dconf over the session bus), the daemon, and the
# commands that activate it and, once the test removes the file "active",
# deactivate it.
cat >"$work/session.sh" <<SESSION
set -u
$(declare -f answers_within)
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-lumora']"
gsettings set org.mate.screensaver lock-enabled false
mate-screensaver --no-daemon &
answers_within 120 mate-screensaver-command --query || exit 1
mate-screensaver-command --activate
while [ -e "$work/active" ]; do sleep 0.2; done
mate-screensaver-command --deactivate
wait
SESSION
touch "$work/active"; chmod 666 "$work/active"
as_user env XDG_CURRENT_DESKTOP=MATE XDG_DATA_DIRS="$data_dir" \
    dbus-run-session -- bash "$work/session.sh" >"$host_log" 2>&1 &
host_session=$!
check_theme_run mate-screensaver
echo "PASS: drawn by MATE's screen saver and gone after deactivation"
