#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package in build/ (or
# $LUMORA_BUILD_DIR); prints the package's path, alone on standard output
# (what the steps say goes to standard error).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMORA_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" build >&2
"$root/scripts/install-deps.sh" package >&2
"$root/scripts/build.sh" >&2
# CPack names what it made: "CPack: - package: PATH generated."
(cd "$build" && cpack -G DEB) | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
