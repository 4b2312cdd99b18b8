# A private Wayland session for the tests: Debian's sway on its headless
# backend with software rendering, run by an unprivileged user (sway refuses
# to run as root) with a runtime folder of its own. Sourced by the tests:
#   sway_start [COLOUR]    starts the compositor (one output, HEADLESS-1), with
#                          swaybg painting the desktop in COLOUR if given
#   as_user COMMAND...     runs a command as the session's user, in the session
#   shot FILE [OUTPUT]     grim's screenshot of an output, or of everything
#   pixel FILE X Y         "R G B", 0 to 255
#   brightest FILE         the brightest grey level, 0 to 255
#   fail MESSAGE           ends the test
#   start_as_user COMMAND... starts a command in the background; its pid in $started
# The session and the commands started end with the test.

user=lumora-wayland
work=$(mktemp -d /tmp/lumora-sway.XXXXXX)
chmod 755 "$work"
mkdir -p "$work/home" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"

fail() { echo "FAIL: $*"; [ -f "$work/sway.log" ] && tail -n 20 "$work/sway.log"; exit 1; }

# setpriv becomes the command (runuser would wait beside it and keep
# signals from it), so that a background command's $! is its own pid.
as_session_user=()
if [ "$(id -u)" -eq 0 ]; then
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /bin/sh "$user"
    chown "$user" "$work/home" "$work/runtime"
    as_session_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups --)
fi

session_environment() {
    local socket
    socket=$(cd "$work/runtime" && ls -d wayland-[0-9] 2>/dev/null | head -n 1)
    echo HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" \
        SWAYSOCK="$(ls "$work"/runtime/sway-ipc.*.sock 2>/dev/null | head -n 1)" LIBGL_ALWAYS_SOFTWARE=1
}
# shellcheck disable=SC2046
as_user() { "${as_session_user[@]}" env -i PATH=/usr/bin:/bin $(session_environment) "$@"; }

started_pids=()
# shellcheck disable=SC2046
start_as_user() {
    "${as_session_user[@]}" env -i PATH=/usr/bin:/bin $(session_environment) "$@" &
    started=$!
    started_pids+=("$started")
}

sway_session_end() {
    # The programs first, then the servers they use.
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do kill "${started_pids[i]}" 2>/dev/null || true; done
    [ -z "${sway_pid:-}" ] || kill "$sway_pid" 2>/dev/null || true
    wait 2>/dev/null
    rm -rf "$work"
}
trap sway_session_end EXIT

# swaybg's surface lies on the background layer too, above those that come
# after it: tests of background surfaces go without it.
sway_start() {
    cat >"$work/home/sway.config" <<CONFIG
xwayland disable
default_border none
default_floating_border none
CONFIG
    [ -n "${1:-}" ] && echo "output * bg $1 solid_color" >>"$work/home/sway.config"
    "${as_session_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$work/home/sway.config" >"$work/sway.log" 2>&1 </dev/null &
    sway_pid=$!
    for _ in $(seq 100); do as_user swaymsg -t get_version >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "sway did not start"
}

# Programs under test are copied where the session's user can run them.
install_for_user() {
    cp "$1" "$work/bin/"
    chmod 755 "$work/bin/$(basename "$1")"
    echo "$work/bin/$(basename "$1")"
}

shot() {
    local file=$1 output=${2:-}
    if [ -n "$output" ]; then as_user grim -o "$output" "$work/home/shot.png"; else as_user grim "$work/home/shot.png"; fi
    cp "$work/home/shot.png" "$file"
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:; }
brightest() { convert "$1" -colorspace gray -format '%[fx:int(255*maxima+0.5)]' info:; }
size_of() { identify -format '%w %h' "$1"; }
