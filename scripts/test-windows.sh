#!/usr/bin/env bash
# The Windows stage: cross-builds lumora.scr and its installer
# (scripts/build-windows.sh) and runs the tests labelled "windows" under Wine
# on private X servers. Qt for Windows must be at hand, as a complete cache
# prefix or an archive named by LUMORA_WINDOWS_QT_ARCHIVE; without either the
# stage is skipped (building Qt takes an hour: scripts/build-windows-qt.sh).
# Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qt=${LUMORA_WINDOWS_QT:-$HOME/.cache/lumora/qt-5.15.8-mingw64-static}
if [ ! -f "$qt/lib/cmake/Qt5/Qt5Config.cmake" ] && [ ! -f "${LUMORA_WINDOWS_QT_ARCHIVE:-}" ]; then
    echo "Windows stage skipped: no Qt for Windows in $qt and no LUMORA_WINDOWS_QT_ARCHIVE"
    exit 0
fi
"$root/scripts/install-deps.sh" test
windows_build=${LUMORA_WINDOWS_BUILD_DIR:-$root/build-windows}
LUMORA_WINDOWS_BUILD_DIR=$windows_build "$root/scripts/build-windows.sh"

# The tests are Linux programs that drive the Windows ones; they live in a
# build of their own, so that the Linux suite's build is left as it is.
tests_build=$root/build-windows-tests
cmake -S "$root" -B "$tests_build" -G Ninja -DLUMORA_WINDOWS_BUILD="$windows_build" \
    -DLUMORA_QT_MAJOR="$("$root/scripts/install-deps.sh" qt-major)" >/dev/null
cmake --build "$tests_build" --target test_wine_run test_wine_preview test_wine_settings \
    test_wine_monitors test_wine_files
"$root/scripts/xvfb.sh" -- ctest --test-dir "$tests_build" --output-on-failure -L windows "$@"
