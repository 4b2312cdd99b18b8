#!/usr/bin/env bash
# The Debian package: built by CPack from a build folder, it holds the program,
# the hack, their descriptions, icons and man pages where Debian keeps them;
# installed with dpkg, its hack draws the animation in a window.
#   test_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
installed=0
cleanup() {
    [ "$installed" = 1 ] && dpkg -r lumora >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work" >/dev/null) || fail "cpack"
deb=$(ls "$work"/lumora_*.deb)
echo "built $(basename "$deb")"

# The package and its changelog's newest entry are of the project's version.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"
newest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/lumora/changelog.gz | gzip -dc | head -n 1)
[[ "$newest" == "lumora ($version) "* ]] || fail "the changelog's newest entry is not $version: $newest"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/lumora ./usr/share/doc/lumora/changelog.gz ./usr/libexec/xscreensaver/lumora-xscreensaver ./usr/libexec/xsecurelock/saver_lumora \
        ./usr/share/xscreensaver/config/lumora-xscreensaver.xml ./usr/share/applications/lumora.desktop \
        ./usr/share/applications/screensavers/lumora.desktop \
        ./usr/share/man/man1/lumora.1.gz ./usr/share/man/man6/lumora-xscreensaver.6.gz \
        ./usr/share/icons/hicolor/16x16/apps/lumora.png ./usr/share/icons/hicolor/256x256/apps/lumora.png; do
    grep -qx -- "$path" <<<"$contents" || fail "$path is not in the package"
done
# The package follows the Qt the program is linked to (Debian 13 names its
# libraries libqt5core5t64, libqt6core6t64 and so on).
qt=$(objdump -p "$build/lumora" | sed -n 's/.*NEEDED *libQt\([56]\)Core.*/\1/p')
case "$qt" in
    5) other_qt=6 wayland_plugin=qtwayland5 ;;
    6) other_qt=5 wayland_plugin=qt6-wayland ;;
    *) fail "lumora is linked to no Qt 5 or 6 Core" ;;
esac
depends=$(dpkg-deb -f "$deb" Depends)
for library in "libqt${qt}widgets${qt}" "libqt${qt}gui${qt}" "libqt${qt}core${qt}" libx11-6 libopengl0; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -q "libqt$other_qt" <<<"$depends" && fail "Depends names Qt $other_qt too: $depends"
grep -q "$wayland_plugin" <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks $wayland_plugin"
echo "contents and dependencies as expected"

# lintian finds no error but the missing copyright file (the project has no
# licence yet).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh test)"
report=$(lintian --fail-on none "$deb" 2>&1)
errors=$(grep '^E: ' <<<"$report" | grep -v ': no-copyright-file$' || true)
[ -z "$errors" ] || fail "lintian: $errors"
grep '^[EW]: ' <<<"$report" || true
echo "lintian: no error but no-copyright-file"

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the package is not installed"
    exit 0
fi
dpkg -i "$deb" >/dev/null || fail "dpkg -i"
installed=1
hack_version=$(/usr/libexec/xscreensaver/lumora-xscreensaver --version)
[ "$hack_version" = "lumora-xscreensaver $version" ] || fail "the installed hack's --version says: $hack_version"

# The installed hack draws the animation (at full resolution, where the main
# particle's core is white) into a window of its own and ends on SIGTERM with
# status 0. On a loaded machine the first frame takes a while: the screen is
# looked at until the core is there.
shot=$work/shot.png
"$(dirname "$0")/../../scripts/xvfb.sh" -screen 0 640x480x24 -- bash -c '
    /usr/libexec/xscreensaver/lumora-xscreensaver --window --scale 1 & hack=$!
    for _ in $(seq 120); do
        sleep 0.5
        import -window root "$1"
        [ "$(convert "$1" -colorspace gray -format "%[fx:int(255*maxima+0.5)]" info:)" -ge 250 ] && break
    done
    kill -TERM $hack
    wait $hack' _ "$shot" || fail "the installed hack did not end with status 0 on SIGTERM"
brightest=$(convert "$shot" -colorspace gray -format '%[fx:int(255*maxima+0.5)]' info:)
[ "$brightest" -ge 250 ] || fail "the installed hack drew no white particle core (brightest $brightest)"
echo "the installed hack runs"

# MATE's and Xfce's screen savers run the installed hack through its desktop
# entry.
if command -v mate-screensaver >/dev/null && command -v dbus-run-session >/dev/null; then
    "$(dirname "$0")/../mate/test_mate_screensaver.sh" || fail "MATE's screen saver"
fi
if command -v xfce4-screensaver >/dev/null && command -v xfconf-query >/dev/null && command -v dbus-run-session >/dev/null; then
    "$(dirname "$0")/../xfce/test_xfce_screensaver.sh" || fail "Xfce's screen saver"
fi
echo "PASS: package installs and its hack runs"
