#!/usr/bin/env bash
# Prints, for each folder of the program, the folders its sources include,
# and fails when an include runs upward: each folder may use only the folders
# below it.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each folder and the folders it may include besides itself.
declare -A below=(
    [core]=""
    [platform]=""
    [render]="core"
    [kit]=""
    [windows]="render platform core"
    [dialogs]="kit render platform core"
    [app]="windows dialogs kit render platform core"
)
failed=0
for folder in core platform render kit windows dialogs app; do
    used=$(grep -ho '^#include "[a-z]*/' "$folder"/*.h "$folder"/*.cpp | sed 's|#include "||; s|/$||' | sort -u | tr '\n' ' ')
    echo "$folder: ${used% }"
    for other in $used; do
        [ "$other" = "$folder" ] && continue
        if [[ " ${below[$folder]} " != *" $other "* ]]; then
            echo "  upward include: $folder uses $other"
            failed=1
        fi
    done
done
exit $failed
