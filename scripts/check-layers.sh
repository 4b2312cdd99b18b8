#!/usr/bin/env bash
# Prints, for each folder of the program, the folders its sources include,
# and fails when an include runs upward: each folder may use only the
# folders before it in this list, from the ground floor up.
set -euo pipefail
cd "$(dirname "$0")/.."
floors=(core platform render kit windows dialogs app)

failed=0
for ((level = 0; level < ${#floors[@]}; ++level)); do
    folder=${floors[level]}
    below=" ${floors[*]:0:level} "
    used=$(grep -ho '^#include "[a-z]*/' "$folder"/*.h "$folder"/*.cpp | sed 's|#include "||; s|/$||' | sort -u)
    echo "$folder:" $used
    for other in $used; do
        if [ "$other" != "$folder" ] && [[ "$below" != *" $other "* ]]; then
            echo "  upward include: $folder uses $other"
            failed=1
        fi
    done
done
exit $failed
