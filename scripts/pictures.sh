#!/usr/bin/env bash
# Remakes the README's pictures in docs/: a frame at full size
# (docs/lumora.png), a short animation of consecutive frames
# (docs/lumora.webp) and a frame for each of a few choices of the picture
# (docs/choice-*.png), each drawn offscreen by build/tools/lumora-frame on a
# private X server with the per-pixel shader, the picture's definition.
#   pictures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMORA_BUILD_DIR:-$root/build}
# The moment of the still frame and of the animation's first frame, in
# seconds; the animation's length in frames and the time between them in
# hundredths of a second.
still_time=5
start_time=3
frame_count=32
frame_step=10
# The choices' frames: a name and the options that make it, at the still
# frame's time.
choices=(
    "crowded:--stars 300 --trail 2"
    "turned:--hue 150"
    "sparse:--stars 30 --trail 0.6 --hue 220"
    "still-colours:--speed 0.5 --hue 320 --drift 0"
)

[ -f "$build/CMakeCache.txt" ] || "$root/scripts/build.sh" >/dev/null
cmake --build "$build" --target lumora-frame >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
mkdir -p "$root/docs"
"$root/scripts/xvfb.sh" -- bash -c '
    set -e
    export LUMORA_RENDERER=shader
    "$1/tools/lumora-frame" --time "$3" --size 960x540 --out "$2/lumora.png"
    for ((i = 0; i < $5; i++)); do
        "$1/tools/lumora-frame" --time "$(awk -v start="$4" -v i="$i" -v step="$6" "BEGIN { print start + i * step / 100 }")" \
            --size 480x270 --out "$(printf "%s/%03d.png" "$7" "$i")"
    done
    frame_tool=$1/tools/lumora-frame docs=$2 still=$3
    shift 7
    for choice in "$@"; do
        # The options split into words on purpose.
        # shellcheck disable=SC2086
        "$frame_tool" --time "$still" --size 400x225 ${choice#*:} --out "$docs/choice-${choice%%:*}.png"
    done' _ "$build" "$root/docs" "$still_time" "$start_time" "$frame_count" "$frame_step" "$frames" "${choices[@]}"
# Lossless: lossy frames that only patch what changed leave blocks on the
# dark gradient.
convert -delay "$frame_step" -loop 0 "$frames"/*.png -define webp:lossless=true "$root/docs/lumora.webp"
echo "Pictures: $root/docs/lumora.png, $root/docs/lumora.webp ($(stat -c %s "$root/docs/lumora.webp") bytes), $root/docs/choice-*.png"
