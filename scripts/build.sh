#!/usr/bin/env bash
# Configures and builds lumora into build/ (or $LUMORA_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMORA_BUILD_DIR:-$root/build}
# The Qt that install-deps.sh installs on this release, also where the other
# major is installed too; LUMORA_QT_MAJOR chooses another.
qt_major=${LUMORA_QT_MAJOR:-$("$root/scripts/install-deps.sh" qt-major)}
cmake -S "$root" -B "$build" -G Ninja -DLUMORA_QT_MAJOR="$qt_major" "$@" >/dev/null
cmake --build "$build"
