# What the tests of the wallpaper under KDE Plasma's own programs share;
# sourced after tests/support/host_test.sh:
#   needs_plasma PATH WHAT  skips the test (status 77) when PATH is empty,
#                         saying that WHAT is not installed (for programs
#                         outside the search path)
#   plasma_test_begin NAME BUILD_DIR
#                         the host test's folder, user and X server (the
#                         size of a small monitor), and the build installed
#                         into the folder, where Plasma is told to look for
#                         wallpapers and Qt for QML modules
#   in_plasma_session COMMAND...
#                         COMMAND as the user in a D-Bus session of its own,
#                         finding the installed wallpaper and module
#   check_moving SHOT OTHER  the lower third of the screen (below the lock
#                         screen's clock) changed

# needs_plasma PATH WHAT: the test is skipped (status 77) when PATH is empty.
needs_plasma() {
    [ -n "$1" ] && return 0
    echo "SKIP: not installed: $2"
    exit 77
}

plasma_test_begin() {
    host_test_begin "$1"
    cmake --install "$2" --prefix "$work/install" >/dev/null
    qml_dir=$(dirname "$(dirname "$(find "$work/install" -path '*/Lumora/qmldir' | head -n 1)")")
    [ -d "$qml_dir/Lumora" ] || fail "the build installed no QML module Lumora"
    [ -f "$work/install/share/plasma/wallpapers/lumora/metadata.json" ] \
        || fail "the build installed no wallpaper package"
    mkdir -p "$work/home/.config"
    [ "$(id -u)" -ne 0 ] || chown -R "$user" "$work/home"
}

in_plasma_session() {
    as_user env XDG_DATA_DIRS="$work/install/share:/usr/local/share:/usr/share" QML_IMPORT_PATH="$qml_dir" \
        XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true \
        dbus-run-session -- "$@"
}

check_moving() {
    local changed
    changed=$(compare -metric AE -fuzz 2% -crop 640x120+0+300 "$1" "$2" null: 2>&1 || true)
    [ "${changed%% *}" -gt 50 ] 2>/dev/null \
        || fail "the lower third of the screen did not change between two screenshots ($changed pixels)"
}
