# The Debian package made from a build folder and, as root, installed for the
# time of a test; sourced after `set -euo pipefail`:
#   package_build BUILD_DIR  $deb: the package CPack makes from BUILD_DIR, in
#                            the folder $work, removed at the end
#   package_install          $deb installed with dpkg and removed at the end;
#                            when not root, the test ends as skipped (77)
fail() { echo "FAIL: $*"; exit 1; }

package_end() {
    local status=$?
    [ "${installed:-0}" = 1 ] && dpkg -r lumora >/dev/null 2>&1
    rm -rf "$work"
    exit "$status"
}

package_build() {
    work=$(mktemp -d)
    trap package_end EXIT
    (cd "$1" && cpack -G DEB -B "$work" >/dev/null) || fail "cpack"
    deb=$(ls "$work"/lumora_*.deb)
    echo "built $(basename "$deb")"
}

package_install() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: not root: the package cannot be installed"
        exit 77
    fi
    dpkg -i "$deb" >/dev/null || fail "dpkg -i"
    installed=1
}
