#!/usr/bin/env bash
# Builds lumora and runs it in run mode on this display. Without a display it
# runs on a private X server for a few seconds and saves a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" build
"$root/scripts/build.sh"
binary=${LUMORA_BUILD_DIR:-$root/build}/lumora

if [ -n "${DISPLAY:-}" ]; then
    exec "$binary" /s
fi

shot=${LUMORA_BUILD_DIR:-$root/build}/screenshot.png
# A window manager makes the windows full screen, as on a desktop. Software
# OpenGL draws a large screen slowly, so the private screen is small.
"$root/scripts/xvfb.sh" -screen 0 1024x576x24 -- bash -c '
    openbox & sleep 1
    "$1" /s & saver=$!
    sleep 8
    import -window root "$2"
    kill $saver; wait $saver 2>/dev/null || true' _ "$binary" "$shot"
echo "No display: ran the saver on a private X server; screenshot: $shot"
