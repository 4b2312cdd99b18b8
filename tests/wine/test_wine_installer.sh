#!/usr/bin/env bash
# lumora-setup.exe under Wine, silent (/S), in a fresh Wine prefix in this
# folder, on the X display the suite runs on:
#   test_wine_installer.sh lumora-setup.exe lumora.scr
# Installing puts lumora.scr into the system folder, selects it and registers
# the uninstaller; the installed saver runs; uninstalling removes the file
# and the registration and puts back the saver selected before (or none).
set -euo pipefail
setup=$1 scr=$2
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d "$PWD/wineprefix-XXXXXX")
saver=
trap '[ -z "$saver" ] || kill "$saver" 2>/dev/null; wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
unset QT_QPA_PLATFORM
failed=0
fail() { echo "FAIL: $*"; failed=1; }

desktop='HKCU\Control Panel\Desktop'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora'
system=$WINEPREFIX/drive_c/windows/system32
installed='C:\windows\system32\lumora.scr'

# The value's data, or nothing when there is no such value.
value() {
    { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' \
        | awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
# Runs a Windows program and waits for every program of the prefix to end
# (the uninstaller runs on as a copy of itself).
run_to_end() { wine "$@"; wineserver --wait; }

wineboot --init 2>/dev/null
wineserver --wait

for previous in 'C:\windows\system32\scrnsave.scr' ''; do
    echo "== previous screen saver: '${previous:-none}'"
    if [ -n "$previous" ]; then
        wine reg add "$desktop" /v SCRNSAVE.EXE /t REG_SZ /d "$previous" /f >/dev/null
    else
        wine reg delete "$desktop" /v SCRNSAVE.EXE /f >/dev/null 2>&1 || true
    fi

    run_to_end "$setup" /S || fail "the installer failed"
    cmp -s "$scr" "$system/lumora.scr" || fail "lumora.scr is not in the system folder"
    selected=$(value "$desktop" SCRNSAVE.EXE)
    [ "${selected,,}" = "${installed,,}" ] || fail "selected screen saver is '$selected'"
    [ "$(value "$desktop" ScreenSaveActive)" = 1 ] || fail "the screen saver is not active"
    [ "$(value "$uninstall_key" DisplayName)" = "Lumora screen saver" ] || fail "no uninstaller registered"
    uninstaller=$(value "$uninstall_key" UninstallString | tr -d '"')
    [ -n "$uninstaller" ] && [ -f "$(winepath -u "$uninstaller")" ] || fail "no uninstaller at '$uninstaller'"
    echo "installed: $selected, uninstaller $uninstaller"

    # The installed saver runs: a window comes, a key ends it with status 0.
    wine "$installed" /s & saver=$!
    if timeout 120 xdotool search --sync --onlyvisible --pid "$saver" >/dev/null; then
        xdotool key a
        status=0; timeout 60 tail --pid="$saver" -f /dev/null || status=$?
        wait "$saver" || fail "the installed saver ended with $?"
        [ $status = 0 ] || fail "the installed saver did not end after a key"
    else
        fail "the installed saver showed no window"
    fi
    saver=
    wineserver --wait

    run_to_end "$(winepath -u "$uninstaller")" /S || fail "the uninstaller failed"
    [ ! -e "$system/lumora.scr" ] || fail "lumora.scr is still in the system folder"
    [ ! -e "$(winepath -u "$uninstaller")" ] || fail "the uninstaller is still there"
    wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller is still registered"
    restored=$(value "$desktop" SCRNSAVE.EXE)
    [ "$restored" = "$previous" ] || fail "after uninstalling the screen saver is '$restored', not '$previous'"
    echo "uninstalled: screen saver '${restored:-none}'"
done
exit $failed
