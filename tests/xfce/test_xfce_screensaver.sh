#!/usr/bin/env bash
# The installed hack under Xfce's real screen saver, found through the
# installed desktop entry: with lumora chosen in the daemon's settings and the
# saver activated, the daemon runs the hack in its window and the animation
# is drawn; deactivated, the hack is gone. The daemon runs on a private X
# server with a private D-Bus session bus (dbus-run-session), where xfconf
# keeps its settings; as root, as an unprivileged user.
#   test_xfce_screensaver.sh [DATA_DIR]    (default /usr/share)
set -euo pipefail
data_dir=${1:-/usr/share}
source "$(dirname "$0")/../support/host_test.sh"
host_test_begin xfce
host_log="$work/session.log"

find_entry_hack "$data_dir"

# One session: settings, the daemon, and the commands that activate it and,
# once the test removes the file "active", deactivate it; the daemon ends
# when the test ends (the file "session" goes).
cat >"$work/session.sh" <<SESSION
set -u
$(declare -f answers_within)
settings() { xfconf-query -c xfce4-screensaver -n "\$@"; }
settings -p /saver/mode -t int -s 2
settings -p /saver/themes/list -a -t string -s screensavers-lumora
settings -p /lock/enabled -t bool -s false
xfce4-screensaver &
answers_within 120 xfce4-screensaver-command --query || exit 1
xfce4-screensaver-command --activate
while [ -e "$work/active" ]; do sleep 0.2; done
xfce4-screensaver-command --deactivate
while [ -e "$work/session" ]; do sleep 0.2; done
xfce4-screensaver-command --exit
wait
SESSION
touch "$work/active" "$work/session"; chmod 666 "$work/active" "$work/session"
end_session() { rm -f "$work/session"; }
host_test_stop=end_session
as_user env XDG_CURRENT_DESKTOP=XFCE XDG_DATA_DIRS="$data_dir" \
    dbus-run-session -- bash "$work/session.sh" >"$host_log" 2>&1 &
host_session=$!
check_theme_run xfce-screensaver
echo "PASS: drawn by Xfce's screen saver and gone after deactivation"
