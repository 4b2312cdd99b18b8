#!/usr/bin/env bash
# --monitors span on two outputs of different sizes: each output shows its
# part of one picture over the box around both, so the picture joins at their
# shared edge; with --monitors each (the default) each output has a picture
# of its own, which does not.
#   test_layer_shell_span.sh HACK_BINARY
#
# The join is read from the background gradient, which does not move: a
# pixel's blue is (1 - y) / 5 of full, y being its height over the bottom of
# the picture in units of the picture's width. The outputs:
#
#   +------------------+
#   | HEADLESS-1       |
#   | 640 x 480        +---------+
#   |                  | 320x240 |
#   +------------------+---------+
#
# Spanned, the box is 960 x 480 and a row of the small output lies as high as
# the row of the large one beside it: the same blue on both sides of the
# edge (within 5 levels: the faint light of the stars lies over it). Each on
# its own, the small output's rows lie twice as high in its own picture: at
# the rows checked, from 11 to 17 levels less blue than the large output's
# beside them.
set -euo pipefail
hack_binary=$1
source "$(dirname "$0")/sway_session.sh"
export MAGICK_THREAD_LIMIT=1

sway_start
as_user swaymsg output HEADLESS-1 mode 640x480 position 0 0 >/dev/null
new_output 320x240 640
small=$output
as_user swaymsg output "$small" position 640 240 >/dev/null
hack=$(install_for_user "$hack_binary")

# The blue of the gradient in a row of an output, 8 pixels wide from X:
# the sparks only add light, so the least blue there is the gradient's.
least() {
    convert "$1" -crop "8x1+$3+$4" +repage -channel "$2" -separate -format '%[fx:int(255*minima+0.5)]' info:
}
gradient_blue() { least "$1" B "$2" "$3"; }
# The same over the shots NAME-1.png to NAME-4.png, taken over some seconds:
# the main particle's glow, where it lies over the place, moves away.
gradient_blue_of_shots() {
    local shot least_blue=255 blue
    for shot in "$work/$1"-[1-4].png; do
        blue=$(gradient_blue "$shot" "$2" "$3")
        [ "$blue" -ge "$least_blue" ] || least_blue=$blue
    done
    echo "$least_blue"
}

# "large small" blue beside the shared edge in the small output's rows 20,
# 60 and 100 (the large output's 260, 300 and 340), one pair a line.
blues_at_the_edge() {
    local row
    for row in 20 60 100; do
        echo "$(gradient_blue_of_shots large 632 $((row + 240))) $(gradient_blue_of_shots small 0 "$row")"
    done
}

# Waits until an output shows the gradient (blue, without red: not sway's
# grey) over its size: a part of the spanned picture has none of the corners
# the picture check knows.
check_part() {
    local output=$1 width=$2 height=$3 file="$work/$1.png" limit=$((SECONDS + 120))
    until shot "$file" "$output" && [ "$(size_of "$file")" = "$width $height" ] &&
        [ "$(least "$file" R 0 $((height / 2)))" -lt 8 ] && [ "$(gradient_blue "$file" 0 $((height / 2)))" -gt 10 ]; do
        [ "$SECONDS" -lt "$limit" ] || fail "$output shows no picture: $(cat "$work/errors")"
        sleep 0.5
    done
    echo "$output ($width x $height): a picture is there"
}

# Waits until a shot of each output shows the rows beside their shared edge
# on one gradient: a window draws its output's part once it knows its
# output.
wait_until_joined() {
    local limit=$((SECONDS + 120)) row large small_blue joined
    while :; do
        shot "$work/large-now.png" HEADLESS-1 && shot "$work/small-now.png" "$small" || true
        joined=1
        for row in 20 60 100; do
            large=$(gradient_blue "$work/large-now.png" 632 $((row + 240)))
            small_blue=$(gradient_blue "$work/small-now.png" 0 "$row")
            [ $((large - small_blue)) -le 5 ] && [ $((small_blue - large)) -le 5 ] || joined=0
        done
        [ "$joined" = 1 ] && break
        [ "$SECONDS" -lt "$limit" ] || fail "spanned, the pictures never join: blue $large beside $small_blue"
        sleep 0.5
    done
}

# Starts the hack with --monitors NAME, waits for both outputs to show it,
# and keeps their pictures (and all of the screen in
# $LUMORA_SHOT_DIR/layer-shell-NAME.png).
run_with() {
    local name=$1
    start_as_user "$hack" --layer-shell --scale 1 --stars 20 --monitors "$name" 2>"$work/errors"
    hack_pid=$started
    if [ "$name" = each ]; then
        check_output HEADLESS-1 640 480
        check_output "$small" 320 240
    else
        check_part HEADLESS-1 640 480
        check_part "$small" 320 240
        wait_until_joined
    fi
    local i
    for i in 1 2 3 4; do
        shot "$work/large-$i.png" HEADLESS-1
        shot "$work/small-$i.png" "$small"
        sleep 1
    done
    [ -n "${LUMORA_SHOT_DIR:-}" ] && shot "$LUMORA_SHOT_DIR/layer-shell-$name.png"
    ends_on_signal "$hack_pid" TERM
}

run_with span
while read -r large small_blue; do
    echo "span: blue $large beside $small_blue"
    [ $((large - small_blue)) -le 5 ] && [ $((small_blue - large)) -le 5 ] ||
        fail "spanned, the pictures do not join: blue $large beside $small_blue"
done < <(blues_at_the_edge)

run_with each
while read -r large small_blue; do
    echo "each: blue $large beside $small_blue"
    [ $((large - small_blue)) -ge 8 ] || fail "each on its own, the small output's picture is not its own: blue $large beside $small_blue"
done < <(blues_at_the_edge)
echo "PASS: spanned, the outputs' pictures join at their edge; each on its own, they do not"
