#!/usr/bin/env bash
# The settings dialog's animation is opaque on Wayland: under sway, over a
# white desktop, it covers the same area with the same gradient as on X11,
# where window alpha plays no part.
#   test_dialog_opaque.sh LUMORA_BINARY
set -euo pipefail
lumora_binary=$1
source "$(dirname "$0")/sway_session.sh"

# "WxH+X+Y" of the region filled by the pixels of the dark blue-green
# gradient (or of the faint particles over it), in every second pixel: no
# red, more blue than green. Greys (text, frames, the white desktop) are not.
# (ImageMagick 7.1.1's -fx prints a line "list" of its own before it.)
gradient_region() {
    convert "$1" -sample 50% -fx 'r<=12/255 && b>=g+8/255 && b<=64/255' -threshold 50% -format '%@' info: 2>/dev/null \
        | tail -n 1
}
# The gradient's colours near the region's bottom-left and top-left corners.
corner_colours() {
    local w h x y
    IFS='x+' read -r w h x y <<<"$2"
    echo "$(pixel "$1" $((2 * x + 2)) $((2 * (y + h) - 3))) $(pixel "$1" $((2 * x + 2)) $((2 * y + 2)))"
}
drawn() { [ "$(gradient_region "$1" | cut -dx -f1)" -gt 0 ]; }

export MAGICK_THREAD_LIMIT=1

# On X11, on a screen of the size and resolution of sway's output: the
# animation's size follows the screen's.
fifo="$work/display"; mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -noreset -dpi 96 -screen 0 1280x720x24 3>"$fifo" 2>/dev/null &
started_pids+=("$!")
read -r display <"$fifo"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 XDG_CONFIG_HOME="$work/x11-config" "$lumora_binary" &
started_pids+=("$!")
x11_shot="$work/x11.png"
for _ in $(seq 60); do
    DISPLAY=":$display" import -window root "$x11_shot" 2>/dev/null && drawn "$x11_shot" && break
    sleep 0.5
done
drawn "$x11_shot" || fail "no animation in the dialog on X11"

# On Wayland, over sway's white desktop.
sway_start "#ffffff"
program=$(install_for_user "$lumora_binary")
start_as_user env QT_QPA_PLATFORM=wayland "$program"
wayland_shot="$work/wayland.png"
for _ in $(seq 60); do shot "$wayland_shot" && drawn "$wayland_shot" && break; sleep 0.5; done
drawn "$wayland_shot" || fail "no animation in the dialog on Wayland"
[ -n "${LUMORA_SHOT_DIR:-}" ] && cp "$x11_shot" "$LUMORA_SHOT_DIR/dialog-x11.png" \
    && cp "$wayland_shot" "$LUMORA_SHOT_DIR/dialog-wayland.png"

x11_region=$(gradient_region "$x11_shot")
wayland_region=$(gradient_region "$wayland_shot")
echo "gradient region: X11 $x11_region, Wayland $wayland_region"
[ "${x11_region%%+*}" = "${wayland_region%%+*}" ] \
    || fail "the animation's gradient covers $wayland_region on Wayland, $x11_region on X11"
read -r -a x11_colours <<<"$(corner_colours "$x11_shot" "$x11_region")"
read -r -a wayland_colours <<<"$(corner_colours "$wayland_shot" "$wayland_region")"
echo "bottom-left and top-left colours: X11 ${x11_colours[*]}, Wayland ${wayland_colours[*]}"
for i in "${!x11_colours[@]}"; do
    difference=$((x11_colours[i] - wayland_colours[i]))
    [ "${difference#-}" -le 3 ] || fail "the gradient's colours differ: X11 ${x11_colours[*]}, Wayland ${wayland_colours[*]}"
done
echo "PASS: the dialog's animation is as opaque on Wayland as on X11"
