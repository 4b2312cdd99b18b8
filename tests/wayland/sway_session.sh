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
#   check_output OUTPUT WIDTH HEIGHT  waits until OUTPUT shows the animation
#                          over the whole of its WIDTH x HEIGHT (for up to two
#                          minutes), or fails
#   new_output SIZE X      plugs in an output of SIZE (WxH) at X; its name in $output
#   unplug_output OUTPUT   takes an output away as an unplugged monitor
#   replug_output OUTPUT SIZE X  brings an unplugged output back; its name in $output
#   record_bare OUTPUT     notes how OUTPUT looks without the animation
#   check_bare OUTPUT      fails unless OUTPUT looks like that
#   runs PID               whether the process PID runs
#   ends_within PID SECONDS  waits for the process to end; its status in $status
#   ends_on_signal PID SIGNAL  sends SIGNAL and fails unless the process ends
#                          with status 0 within $signal_end_limit seconds
# The session and the commands started end with the test.

user=lumora-wayland
work=$(mktemp -d /tmp/lumora-sway.XXXXXX)
chmod 755 "$work"
mkdir -p "$work/home" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"

fail() { echo "FAIL: $*"; [ -f "$work/sway.log" ] && tail -n 20 "$work/sway.log"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/picture.sh"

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
    # A sanitizer build's programs are told what the test run was told.
    local variable
    for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS LD_PRELOAD; do
        [ -z "${!variable:-}" ] || echo "$variable=${!variable}"
    done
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

# An output shows the animation over the whole of its size.
check_output() {
    local output=$1 width=$2 height=$3 file="$work/$1.png" limit=$((SECONDS + 120))
    until shot "$file" "$output" && [ "$(size_of "$file")" = "$width $height" ] && shows_animation "$file" >/dev/null; do
        [ "$SECONDS" -lt "$limit" ] || break
        sleep 0.5
    done
    [ "$(size_of "$file")" = "$width $height" ] || fail "$output is $(size_of "$file"), not $width $height"
    shows_animation "$file" >"$work/fault" || fail "$output: $(cat "$work/fault")"
    echo "$output ($width x $height): the animation is there"
}

# Outputs made so far, the first included: sway names a new headless output
# after their count.
outputs_made=1
new_output() {
    as_user swaymsg create_output >/dev/null
    outputs_made=$((outputs_made + 1))
    output=HEADLESS-$outputs_made
    as_user swaymsg output "$output" mode "$1" position "$2" 0 >/dev/null
}
# sway 1.8 and later destroy an unplugged headless output, and one plugged
# back in is a new one (sway 1.10's headless outputs draw no more frames once
# switched off and on). sway 1.7 can only switch an output off and on.
unplug_output() {
    if as_user swaymsg output "$1" unplug >/dev/null 2>&1; then
        outputs_unplug=1
    else
        outputs_unplug=0
        as_user swaymsg output "$1" disable >/dev/null
    fi
}
replug_output() {
    if [ "$outputs_unplug" = 1 ]; then
        new_output "$2" "$3"
    else
        output=$1
        as_user swaymsg output "$1" enable >/dev/null
    fi
}

record_bare() {
    shot "$work/bare.png" "$1"
    bare="$(pixel "$work/bare.png" 3 3) $(brightest "$work/bare.png")"
}
check_bare() {
    local file="$work/$1.png"
    shot "$file" "$1"
    [ "$(pixel "$file" 3 3) $(brightest "$file")" = "$bare" ] || fail "$1 shows $(pixel "$file" 3 3), not the desktop"
}

# Whether a process runs (an ended child that is not yet waited for does not).
# Its state is read once: the shell may reap the child at any moment, and its
# stat file goes with it.
runs() {
    local state
    state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to SECONDS, from now, for process PID to end; its status in $status.
ends_within() {
    local pid=$1 limit_ms=$(($(now_ms) + $2 * 1000))
    while runs "$pid"; do
        [ "$(now_ms)" -lt "$limit_ms" ] || return 1
        sleep 0.1
    done
    set +e; wait "$pid"; status=$?; set -e
}

# The hack ends on SIGTERM or SIGINT within about half a second (a frame not
# done 0.4 s after the signal is abandoned, the tear-down gets at most another
# 0.4 s); a loaded machine gets a few seconds more, and a sanitizer build,
# whose leak check at exit takes seconds, more again.
signal_end_limit=3
[ -z "${ASAN_OPTIONS:-}" ] || signal_end_limit=10
ends_on_signal() {
    local pid=$1 signal=$2 sent
    kill "-$signal" "$pid"
    sent=$(now_ms)
    ends_within "$pid" "$signal_end_limit" || fail "the hack still runs $signal_end_limit s after SIG$signal"
    [ "$status" -eq 0 ] || fail "status $status after SIG$signal: $(cat "$work/errors" 2>/dev/null)"
    echo "SIG$signal: ended with status 0 after $(($(now_ms) - sent)) ms"
}
