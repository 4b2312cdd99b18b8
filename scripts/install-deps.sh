#!/usr/bin/env bash
# Installs the Debian packages that lumora needs and that are missing.
#   install-deps.sh build   what building and running the saver needs
#   install-deps.sh test    that, and what the tests and checks need
#   install-deps.sh package what making the Debian package needs besides building
#   install-deps.sh windows what cross-building lumora.scr and its installer needs
#   install-deps.sh windows-qt  that, and what building Qt for Windows needs
#   install-deps.sh debian13    what making a Debian 13 root for its tests needs
#   install-deps.sh qt-major    prints the major version of the Qt it installs
#   install-deps.sh release-skips  prints the tests that need what this release
#                            does not ship, one a line
# Debian 12 (bookworm) builds with Qt 5, Debian 13 (trixie) with Qt 6; the
# rest of the packages differ only in name between them. A release not known
# here gets Debian 13's names.
set -euo pipefail

release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "$release" in
    bookworm)
        qt_major=5
        qt_packages=(qtbase5-dev qtbase5-dev-tools qtbase5-private-dev qtwayland5)
        compiler_runtime=(clang libclang-rt-14-dev)
        host_packages=()
        plasma_packages=()
        windows_check_packages=()
        release_skips=(xfce_screensaver)
        ;;
    *)
        [ "$release" = trixie ] || echo "install-deps.sh: $(. /etc/os-release && echo "${PRETTY_NAME:-this system}")" \
            "is neither Debian 12 nor 13; installing Debian 13's packages" >&2
        # Qt 6.5 and later tell of their Wayland connection without private headers.
        qt_major=6
        # Qt Quick for KDE Plasma 6's wallpaper.
        qt_packages=(qt6-base-dev qt6-base-dev-tools qt6-wayland qt6-declarative-dev)
        compiler_runtime=(clang libclang-rt-19-dev)
        # Xfce's screen saver is new in Debian 13; xfconf-query sets its theme.
        host_packages=(xfce4-screensaver xfconf)
        # Plasma 6's lock screen and desktop shell, with what their QML needs
        # to show anything (the folder containment, effects, SVG icons), and
        # qdbus6 for the shell's scripting.
        plasma_packages=(libkscreenlocker6 plasma-workspace plasma-desktop-data plasma-desktop
            qml6-module-qtquick-effects qt6-svg-plugins qdbus-qt6)
        # The Windows program is built with Qt 5: its sources are checked
        # against Qt 5's headers (scripts/check-windows.sh).
        windows_check_packages=(qtbase5-dev)
        release_skips=()
        ;;
esac

build_packages=(
    cmake ninja-build g++ pkg-config
    "${qt_packages[@]}" libgl-dev libx11-dev libx11-xcb-dev libxcb1-dev libxcb-dpms0-dev libxfixes-dev
    libgl1-mesa-dri libglx-mesa0 mesa-utils
    xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-symbola openbox
    libwayland-dev liblayershellqtinterface-dev layer-shell-qt
)
# CPack's Debian generator finds the libraries the programs need with
# dpkg-shlibdeps (dpkg-dev), after telling executables apart with file.
package_packages=(dpkg-dev file)
test_packages=(
    xdotool x11-xserver-utils
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 "${windows_check_packages[@]}" glslang-tools
    "${compiler_runtime[@]}"
    xscreensaver xsecurelock mate-screensaver "${host_packages[@]}" "${plasma_packages[@]}" dbus-daemon python3-dbusmock
    "${package_packages[@]}" lintian
    # MATE's theme is set with gsettings, kept by dconf for the daemon to read.
    libglib2.0-bin dconf-gsettings-backend
    wine wine64 icoutils
    libgl1 libxcomposite1 libxcursor1 libxi6 libxinerama1 libxrandr2 libxrender1
    sway grim weston
    xserver-xorg-core xserver-xorg-video-dummy
)
windows_packages=(
    cmake ninja-build xz-utils
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis
)
windows_qt_packages=(make perl dpkg-dev)
debian13_packages=(debootstrap debian-archive-keyring tar gzip imagemagick)

case "${1:-build}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
    package) wanted=("${package_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    windows-qt) wanted=("${windows_packages[@]}" "${windows_qt_packages[@]}") ;;
    debian13) wanted=("${debian13_packages[@]}") ;;
    qt-major) echo "$qt_major"; exit 0 ;;
    release-skips) printf '%s\n' "${release_skips[@]}"; exit 0 ;;
    *) echo "usage: install-deps.sh [build|test|package|windows|windows-qt|debian13|qt-major|release-skips]" >&2; exit 2 ;;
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
# Other installs on the machine may hold apt's lock for a while.
apt=(apt-get -o DPkg::Lock::Timeout=600)
$sudo "${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
