# What the tests of the hack under real screen-saver hosts share; sourced by
# them after `set -euo pipefail`:
#   host_test_begin NAME     a work folder, an unprivileged user to run the
#                            host as (when run as root), a private X server
#   as_user COMMAND...       COMMAND as that user, on that server, in a
#                            session environment of its own
#   wait_for_picture SHOT    the screen in SHOT once it shows the animation
#                            (a loaded machine takes a while)
#   own_processes [PGREP_OPTION...]
#                            the pids of the user's processes of this test
#   wait_until_started PATTERN, wait_until_gone PATTERN
#                            a process of the user of this test matches
#                            PATTERN, or none; a test that sets host_session
#                            to its host's pid fails at once when the host
#                            ends before PATTERN started
#   answers_within SECONDS COMMAND...
#                            polls COMMAND until it succeeds; after SECONDS
#                            says so and fails (hosts' session scripts, run
#                            by bash, take it with `declare -f`)
#   find_entry_hack DATA_DIR  $hack: the program of the screen-saver desktop
#                            entry installed under DATA_DIR
#   check_theme_run NAME     with a desktop screen saver told to run $hack
#                            while the file $work/active is there: the hack
#                            draws the picture (saved as NAME.png in
#                            $LUMORA_SHOT_DIR if set), and is gone once the
#                            file is removed
# A test may set host_test_stop to a function run first at the end.

# Run as root, the hosts run as an unprivileged user of their own; otherwise
# as the one running the test.
if [ "$(id -u)" -eq 0 ]; then user=lumora-test; else user=$(id -un); fi
source "$(dirname "${BASH_SOURCE[0]}")/picture.sh"

fail() {
    echo "FAIL: $*"
    [ -n "${host_log:-}" ] && [ -f "$host_log" ] && cat "$host_log"
    exit 1
}

# The user's processes of this test: those whose environment points into its
# folder (as_user's does, and the programs the hosts start inherit it). Other
# runs of the tests on the machine are not touched: another checkout's, run
# by the same user, or one in a Debian root, whose users are other names for
# the same uids (a root's processes are in this machine's process list).
own_processes() {
    local pid
    for pid in $(pgrep -u "$user" "$@"); do
        grep -qzF "=$work/" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
    done
    return 0
}

# The user's programs are ended and waited for before their home goes: a
# program still running (a FUSE server, say) keeps files there. Ending the
# test never changes its result.
host_test_end() {
    local status=$?
    set +e
    [ -z "${host_test_stop:-}" ] || "$host_test_stop"
    local pids
    mapfile -t pids < <(own_processes)
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null
    for _ in $(seq 50); do [ -n "$(own_processes)" ] || break; sleep 0.2; done
    mapfile -t pids < <(own_processes)
    [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null
    [ -z "${server:-}" ] || kill "$server" 2>/dev/null
    findmnt -rn -o TARGET | grep "^$work/" | xargs -r -n 1 umount -l 2>/dev/null
    rm -rf "$work" || echo "note: $work is left behind"
    exit "$status"
}

host_test_begin() {
    work=$(mktemp -d "/tmp/lumora-$1.XXXXXX")
    chmod 755 "$work"
    trap host_test_end EXIT
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    if [ "$(id -u)" -eq 0 ]; then
        id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /bin/sh "$user"
        chown "$user" "$work/home" "$work/runtime"
    fi
    local fifo="$work/display"
    mkfifo "$fifo"
    # -noreset: by default the server resets whenever its last client leaves,
    # and drops a connection being opened meanwhile. A host starting while the
    # test's commands come and go (each one the only client) would then end
    # at once, unable to open the display.
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 640x480x24 3>"$fifo" 2>/dev/null &
    server=$!
    local display
    read -r display <"$fifo"
    export DISPLAY=":$display"
}

# The host's session starts from an empty environment, so nothing of the
# caller's session (its XDG folders, which the user may not be able to write,
# its D-Bus bus) reaches it: it has its home, its XDG folders and runtime
# folder inside the test's folder, the display and the program search path.
# GIO keeps to local files, so no virtual file system daemon (and no FUSE
# mount in the home folder) comes up with the host.
as_user() {
    local home="$work/home"
    local environment=(HOME="$home" USER="$user" LOGNAME="$user" PATH="$PATH" DISPLAY="$DISPLAY"
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
        XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$work/runtime"
        QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 GIO_USE_VFS=local GVFS_DISABLE_FUSE=1)
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$user" -- env -i "${environment[@]}" "$@"
    else
        env -i "${environment[@]}" "$@"
    fi
}

wait_for_picture() {
    local limit=$((SECONDS + 120))
    until import -window root "$1" && shows_animation "$1" >/dev/null; do
        [ "$SECONDS" -lt "$limit" ] || fail "no animation on the screen in 120 s: $(shows_animation "$1")"
        sleep 0.5
    done
}

# A host's session gives its daemon two minutes to answer; the hack gets a
# minute more.
wait_until_started() {
    local limit=$((SECONDS + 180))
    until [ -n "$(own_processes -f "$1")" ]; do
        [ -z "${host_session:-}" ] || kill -0 "$host_session" 2>/dev/null \
            || fail "the host's session ended before the hack started"
        [ "$SECONDS" -lt "$limit" ] || fail "the hack did not start in 180 s"
        sleep 0.2
    done
}

# The hack ends after its current frame, which on a busy machine can take
# seconds.
wait_until_gone() {
    local limit=$((SECONDS + 30))
    while [ -n "$(own_processes -f "$1")" ]; do
        [ "$SECONDS" -lt "$limit" ] || fail "the hack still runs 30 s after its host let it go"
        sleep 0.2
    done
}

answers_within() {
    local seconds=$1
    shift
    local limit=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$limit" ]; then
            echo "FAIL: $* did not succeed in $seconds s"
            return 1
        fi
        sleep 0.2
    done
}

# MATE's and Xfce's screen savers list the desktop entries of the
# "screensavers" folder.
find_entry_hack() {
    local entry="$1/applications/screensavers/lumora.desktop"
    [ -f "$entry" ] || fail "no desktop entry $entry"
    hack=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$hack" ] || fail "the entry's program $hack is not there"
}

check_theme_run() {
    local shot="$work/shot.png"
    wait_until_started "$hack"
    wait_for_picture "$shot"
    [ -z "${LUMORA_SHOT_DIR:-}" ] || cp "$shot" "$LUMORA_SHOT_DIR/$1.png"
    rm -f "$work/active"
    wait_until_gone "$hack"
}
