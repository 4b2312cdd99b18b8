#!/usr/bin/env bash
# Cross-builds lumora for 64-bit Windows into build-windows/ (or
# $LUMORA_WINDOWS_BUILD_DIR): lumora.scr, a single executable that needs
# nothing beside it, and its installer lumora-setup.exe. Qt for Windows comes
# from scripts/build-windows-qt.sh (built once, then cached). Extra arguments
# go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMORA_WINDOWS_BUILD_DIR:-$root/build-windows}
"$root/scripts/install-deps.sh" windows
qt=$("$root/scripts/build-windows-qt.sh" | tail -1)
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DLUMORA_QT_MAJOR=5 \
    -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build"
