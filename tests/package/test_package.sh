#!/usr/bin/env bash
# The Debian package: built by CPack from a build folder, it holds the program,
# the hack, their descriptions, icons and man pages where Debian keeps them;
# installed with dpkg (as root; otherwise the test ends there, skipped), its
# hack draws the animation in a window.
#   test_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/package.sh"
source "$(dirname "$0")/../support/picture.sh"
package_build "$build"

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
report=$(lintian --fail-on none "$deb" 2>&1)
errors=$(grep '^E: ' <<<"$report" | grep -v ': no-copyright-file$' || true)
[ -z "$errors" ] || fail "lintian: $errors"
grep '^[EW]: ' <<<"$report" || true
echo "lintian: no error but no-copyright-file"

package_install
hack_version=$(/usr/libexec/xscreensaver/lumora-xscreensaver --version)
[ "$hack_version" = "lumora-xscreensaver $version" ] || fail "the installed hack's --version says: $hack_version"

# The installed hack draws the animation (at full resolution) into a window
# of its own (800 x 450, the screen's size here) and ends on SIGTERM with status 0. On a loaded machine the first
# frame takes a while: the screen is looked at until the animation is there.
shot=$work/shot.png
"$(dirname "$0")/../../scripts/xvfb.sh" -screen 0 800x450x24 -- bash -c '
    /usr/libexec/xscreensaver/lumora-xscreensaver --window --scale 1 & hack=$!
    limit=$((SECONDS + 120))
    until import -window root "$1" && "$LUMORA_PICTURE_CHECK" "$1" >/dev/null; do
        [ "$SECONDS" -lt "$limit" ] || break
        sleep 0.5
    done
    kill -TERM $hack
    wait $hack' _ "$shot" || fail "the installed hack did not end with status 0 on SIGTERM"
shows_animation "$shot" >"$work/fault" || fail "the installed hack's window: $(cat "$work/fault")"
echo "the installed hack runs"

echo "PASS: package installs and its hack runs"
