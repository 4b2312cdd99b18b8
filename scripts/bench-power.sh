#!/usr/bin/env bash
# What the hack costs while nobody sees it and on battery, measured side by
# side in one run on a private X server (and a private system bus with a
# mock UPower):
#   bench-power.sh [BUILD_DIR] [SECONDS]
# 1. Its own window at --delay 0, seen and then unmapped: processor share of
#    the hack and of the X server over SECONDS each.
# 2. A small window at the default frame interval, on mains and then on
#    battery: processor share of the hack over SECONDS each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-5}
hack=$build/lumora-xscreensaver
hz=$(getconf CLK_TCK)

fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp +extension GLX -screen 0 1920x1080x24 3>"$fifo" 2>/dev/null &
server=$!
read -r display <"$fifo"; rm -f "$fifo"
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1
bus_out=$(mktemp)
dbus-daemon --session --nofork --print-address=1 >"$bus_out" &
bus=$!
pids=()
cleanup() {
    for pid in "${pids[@]}" "$bus" "$server"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -f "$bus_out"
}
trap cleanup EXIT
until [ -s "$bus_out" ]; do sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS=$(head -1 "$bus_out")
/usr/bin/python3 -m dbusmock --system --template upower >/dev/null 2>&1 &
pids+=($!)
# The mock's power supply, over the (private) system bus.
upower() {
    /usr/bin/python3 -c '
import dbus, sys
upower = dbus.SystemBus().get_object("org.freedesktop.UPower", "/org/freedesktop/UPower")
properties = dbus.Interface(upower, "org.freedesktop.DBus.Properties")
if len(sys.argv) > 1:
    properties.Set("org.freedesktop.UPower", "OnBattery", dbus.Boolean(sys.argv[1] == "true"))
else:
    properties.Get("org.freedesktop.UPower", "OnBattery")
' "$@" 2>/dev/null
}
until upower; do sleep 0.2; done

# Processor ticks (user and system) of a process so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Per cent of one core each of the processes used over the measuring time.
shares() {
    local before=() after=() pid
    for pid in "$@"; do before+=("$(ticks "$pid")"); done
    sleep "$seconds"
    for pid in "$@"; do after+=("$(ticks "$pid")"); done
    local i
    for i in "${!before[@]}"; do
        awk -v a="${after[$i]}" -v b="${before[$i]}" -v hz="$hz" -v s="$seconds" \
            'BEGIN { printf "%.1f ", 100 * (a - b) / hz / s }'
    done
}

# Starts the hack in a window of its own; sets hack_pid and window.
start_hack() {
    "$hack" --window "$@" &
    hack_pid=$!
    pids+=("$hack_pid")
    window=$(xdotool search --sync --name "^Lumora$" | head -1)
}

start_hack --delay 0
# The first frames build the program and settle the scale.
sleep 3
read -r seen_hack seen_server <<<"$(shares "$hack_pid" "$server")"
xdotool windowunmap "$window"
sleep 1
read -r hidden_hack hidden_server <<<"$(shares "$hack_pid" "$server")"
kill "$hack_pid"; wait "$hack_pid" 2>/dev/null || true

echo "--delay 0, per cent of a core over $seconds s"
printf '%-16s %8s %8s\n' "" hack "X server"
printf '%-16s %8s %8s\n' "window seen" "$seen_hack" "$seen_server"
printf '%-16s %8s %8s\n' "window unmapped" "$hidden_hack" "$hidden_server"
awk -v a="$hidden_hack" -v b="$seen_hack" -v c="$hidden_server" -v d="$seen_server" \
    'BEGIN { printf "unmapped / seen: hack %.3f, X server %.3f\n", (b > 0 ? a / b : 0), (d > 0 ? c / d : 0) }'

start_hack --scale 0.25
xdotool windowsize "$window" 320 180
sleep 3
read -r mains <<<"$(shares "$hack_pid")"
upower true
sleep 1
read -r battery <<<"$(shares "$hack_pid")"
upower false
echo
echo "320 x 180 window at the default interval, per cent of a core over $seconds s"
printf '%-16s %8s\n' "on mains" "$mains" "on battery" "$battery"
awk -v a="$battery" -v b="$mains" 'BEGIN { printf "battery / mains: %.3f\n", (b > 0 ? a / b : 0) }'
