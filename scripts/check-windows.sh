#!/usr/bin/env bash
# Compiles every source of the program for Windows, syntax only, with the
# mingw-w64 cross compiler against this machine's Qt 5 headers, so that the
# Windows code paths keep compiling. Also compiles the resource script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
compiler=x86_64-w64-mingw32-g++-posix
# Qt 5's headers, also on a machine whose build uses Qt 6 (qtbase5-dev).
qt=/usr/include/$(gcc -print-multiarch)/qt5
if [ ! -f "$qt/QtCore/QtGlobal" ]; then
    echo "SKIP: Qt 5's headers are not installed in $qt (qtbase5-dev)"
    exit 77
fi

flags=(-std=c++17 -fsyntax-only -Wall -Wextra -Wno-attributes
       -DUNICODE -D_UNICODE -DWIN32 -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB
       -I. -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" -I"$qt/QtWidgets")

# Every source except those written for another platform: the X11, POSIX, Linux, D-Bus and Wayland platform
# files, the XScreenSaver hack and the soak tool, which reads /proc.
# Found by name, not through git: a copy of the sources (the Debian 13 stage's)
# has no repository.
mapfile -t sources < <(find core platform picture opengl session animation framerate kit windows dialogs app tools -name '*.cpp' \
    | grep -v -E '_(x11|unix|linux|dbus|wayland)\.cpp$|^app/hack_main\.cpp$|^tools/lumora_soak\.cpp$' | sort)

# One compiler per core: the sources do not depend on each other.
check_source() {
    "$compiler" "${flags[@]}" "$1" || { echo "FAILED: $1"; return 1; }
}
export -f check_source
export compiler
export flags_text="${flags[*]}"
failed=0
printf '%s\0' "${sources[@]}" \
    | xargs -0 -n 1 -P "$(nproc)" bash -c 'read -r -a flags <<<"$flags_text"; check_source "$0"' || failed=1
echo "Windows syntax check: ${#sources[@]} sources"

if [ -f resources/lumora.rc ]; then
    # The version block's numbers, as CMake defines them from the project's version.
    read -r -a version < <(sed -n 's/^project(lumora VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/-DLUMORA_VERSION_MAJOR=\1 -DLUMORA_VERSION_MINOR=\2 -DLUMORA_VERSION_PATCH=\3/p' CMakeLists.txt)
    x86_64-w64-mingw32-windres -I resources "${version[@]}" resources/lumora.rc -O coff -o /dev/null || failed=1
    echo "Windows resource script compiled"
fi
exit $failed
