#!/usr/bin/env bash
# Runs a test when the programs it needs are installed; otherwise says which
# are missing and ends with 77, the status CTest is told means "skipped".
#   requires.sh PROGRAM... -- COMMAND [ARGUMENT...]
set -euo pipefail
missing=()
while [ "$1" != -- ]; do
    command -v "$1" >/dev/null || missing+=("$1")
    shift
done
shift
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
fi
exec "$@"
