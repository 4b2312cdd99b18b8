#!/usr/bin/env bash
# Remakes the README's pictures in docs/: a frame at full size
# (docs/lumora.png) and a short animation of consecutive frames
# (docs/lumora.webp), each drawn offscreen by build/tools/lumora-frame on a
# private X server.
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

[ -f "$build/CMakeCache.txt" ] || "$root/scripts/build.sh" >/dev/null
cmake --build "$build" --target lumora-frame >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
mkdir -p "$root/docs"
"$root/scripts/xvfb.sh" -- bash -c '
    set -e
    "$1/tools/lumora-frame" --time "$3" --size 960x540 --out "$2/lumora.png"
    for ((i = 0; i < $5; i++)); do
        "$1/tools/lumora-frame" --time "$(awk -v start="$4" -v i="$i" -v step="$6" "BEGIN { print start + i * step / 100 }")" \
            --size 480x270 --out "$(printf "%s/%03d.png" "$7" "$i")"
    done' _ "$build" "$root/docs" "$still_time" "$start_time" "$frame_count" "$frame_step" "$frames"
# Lossless: lossy frames that only patch what changed leave blocks on the
# dark gradient.
convert -delay "$frame_step" -loop 0 "$frames"/*.png -define webp:lossless=true "$root/docs/lumora.webp"
echo "Pictures: $root/docs/lumora.png, $root/docs/lumora.webp ($(stat -c %s "$root/docs/lumora.webp") bytes)"
