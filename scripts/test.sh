#!/usr/bin/env bash
# Builds lumora and runs every test under a private X server.
# Extra arguments go to ctest (for example -R test_app).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh"
build=${LUMORA_BUILD_DIR:-$root/build}
"$root/scripts/xvfb.sh" -- ctest --test-dir "$build" --output-on-failure "$@"
