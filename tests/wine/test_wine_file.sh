#!/usr/bin/env bash
# lumora.scr as a file: a 64-bit Windows GUI executable that imports only
# Windows system DLLs, with the icon of resources/ and its version strings.
#   test_wine_file.sh lumora.scr lumora.ico VERSION   (VERSION as 1.0.0.0)
set -euo pipefail
scr=$1 icon=$2 version=$3
scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

headers=$(x86_64-w64-mingw32-objdump -p "$scr")
grep -Eq '^Magic[[:space:]]+020b' <<<"$headers" || fail "not a 64-bit (PE32+) executable"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a GUI subsystem executable"

# DLLs every Windows 10 and 11 has in its system folder.
system_dlls=" advapi32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll"
system_dlls+=" ole32.dll oleaut32.dll opengl32.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll"
system_dlls+=" version.dll winmm.dll winspool.drv ws2_32.dll wtsapi32.dll "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
echo "Imports: $(tr '\n' ' ' <<<"$imports")"
[ -n "$imports" ] || fail "no imports read"
for dll in $imports; do
    [[ "$system_dlls" == *" $dll "* ]] || fail "imports $dll, which Windows does not have"
done

# The icon group is the committed icon, image for image.
wrestool -l "$scr" | grep -q "type=14" || fail "no icon group"
wrestool -x --type=group_icon --output="$scratch" "$scr"
extracted=$(ls "$scratch"/*.ico 2>/dev/null | head -1)
if [ -z "$extracted" ]; then
    fail "the icon group could not be extracted"
else
    sizes() { icotool -l "$1" | sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2x\3/' | sort; }
    [ "$(sizes "$extracted")" = "$(sizes "$icon")" ] || fail "icon group $(sizes "$extracted" | tr '\n' ' ') differs from $(sizes "$icon" | tr '\n' ' ')"
    echo "Icon images: $(sizes "$extracted" | tr '\n' ' ')"
fi

# The version block's strings, UTF-16 in the file.
wrestool -x --raw --type=version "$scr" >"$scratch/version.bin"
# Each name and value is a NUL-terminated string; between them are lengths.
strings=" $(iconv -f UTF-16LE -t UTF-8 <"$scratch/version.bin" 2>/dev/null | tr '\0' ' ' | tr -s ' ') "
for pair in "ProductName Lumora" "OriginalFilename lumora.scr" "FileVersion $version" "ProductVersion $version"; do
    [[ "$strings" == *"$pair "* ]] || fail "no version string $pair"
done
echo "Version strings found: ProductName Lumora, OriginalFilename lumora.scr, FileVersion and ProductVersion $version"
echo "Size: $(stat -c %s "$scr") bytes"
exit $failed
