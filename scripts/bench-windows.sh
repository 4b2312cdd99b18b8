#!/usr/bin/env bash
# The animation's frame cost under Wine next to Linux, measured in one run on
# one private X server: lumora-bench of the Windows build (the widget and
# shaders of lumora.scr, with its Qt and compiler) and of the Linux build
# take turns, and the median of the rounds is printed side by side.
#   bench-windows.sh [ROUNDS] [FRAMES] [SIZE...]
# (defaults: 3 rounds of 9 frames at 320x240 and 800x600)
# Builds what is missing (scripts/build.sh, scripts/build-windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3} frames=${2:-9}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[ $# -gt 0 ] || sizes=(320x240 800x600)
size_options=$(printf ' --size %s' "${sizes[@]}")
linux_bench=${LUMORA_BUILD_DIR:-$root/build}/tools/lumora-bench
windows_build=${LUMORA_WINDOWS_BUILD_DIR:-$root/build-windows}
windows_bench=$windows_build/tools/lumora-bench.exe
[ -x "$linux_bench" ] || "$root/scripts/build.sh"
[ -f "$windows_bench" ] || "$root/scripts/build-windows.sh"

export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "$windows_build/bench-wineprefix-XXXXXX")
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
results=$(mktemp)

"$root/scripts/xvfb.sh" -- bash -c '
    set -euo pipefail
    rounds=$1 frames=$2 linux_bench=$3 windows_bench=$4 results=$5 size_options=$6
    wineboot --init 2>/dev/null; wineserver --wait
    # "320 x 240   widget-ms ...": the size and the widget'"'"'s milliseconds.
    table() { awk -v build="$1" "\$2 == \"x\" { print build, \$1 \"x\" \$3, \$4 }"; }
    for round in $(seq "$rounds"); do
        "$linux_bench" --frames "$frames" $size_options | table linux >>"$results"
        (unset QT_QPA_PLATFORM; wine "$windows_bench" --frames "$frames" $size_options 2>/dev/null) | tr -d "\r" | table wine >>"$results"
        echo "round $round of $rounds done" >&2
    done' _ "$rounds" "$frames" "$linux_bench" "$windows_bench" "$results" "$size_options"

# The median of the rounds for each build and size.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "nan") }'; }
printf '%-11s %14s %14s %12s\n' size "Linux ms" "Wine ms" "Wine / Linux"
for size in $(awk '{ print $2 }' "$results" | awk '!seen[$0]++'); do
    linux=$(awk -v s="$size" '$1 == "linux" && $2 == s { print $3 }' "$results" | median)
    wine=$(awk -v s="$size" '$1 == "wine" && $2 == s { print $3 }' "$results" | median)
    printf '%-11s %14.2f %14.2f %12.2f\n' "$size" "$linux" "$wine" "$(awk -v w="$wine" -v l="$linux" 'BEGIN { print w / l }')"
done
rm -f "$results"
