#!/usr/bin/env bash
# Installs the Debian packages that lumora needs and that are missing.
#   install-deps.sh build   what building and running the saver needs
#   install-deps.sh test    that, and what the tests and checks need
#   install-deps.sh windows what cross-building lumora.scr and its installer needs
#   install-deps.sh windows-qt  that, and what building Qt for Windows needs
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config
    qtbase5-dev qtbase5-dev-tools libgl-dev libx11-dev libxext-dev libxcb1-dev libxfixes-dev
    libgl1-mesa-dri libglx-mesa0 mesa-utils
    xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-symbola openbox
    qtbase5-private-dev libwayland-dev liblayershellqtinterface-dev layer-shell-qt qtwayland5
)
test_packages=(
    xdotool x11-xserver-utils
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 glslang-tools
    clang libclang-rt-14-dev
    xscreensaver xsecurelock mate-screensaver dbus-daemon python3-dbusmock dpkg-dev file
    wine wine64 icoutils
    libgl1 libxcomposite1 libxcursor1 libxi6 libxinerama1 libxrandr2 libxrender1
    sway grim
    xserver-xorg-core xserver-xorg-video-dummy
)
windows_packages=(
    cmake ninja-build xz-utils
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis
)
windows_qt_packages=(make perl dpkg-dev)

case "${1:-build}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    windows-qt) wanted=("${windows_packages[@]}" "${windows_qt_packages[@]}") ;;
    *) echo "usage: install-deps.sh [build|test|windows|windows-qt]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
