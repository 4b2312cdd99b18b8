#!/usr/bin/env bash
# Builds lumora and runs its tests under a private X server.
#   test.sh [--all] [ctest arguments]
# By default: the test suite. With --all (as CI runs it): that, then the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer, then every
# fuzzer for a bounded time, then the Windows program under Wine (when Qt for
# Windows is at hand: scripts/test-windows.sh), then this file's plain run
# and scripts/run.sh on a fresh, minimal Debian 13 (scripts/test-debian13.sh,
# as root). Other arguments go to ctest (for example -R test_app).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all=0
if [ "${1:-}" = --all ]; then
    all=1
    shift
fi
"$root/scripts/install-deps.sh" test

echo "== Test suite"
"$root/scripts/build.sh"
"$root/scripts/xvfb.sh" -- ctest --test-dir "${LUMORA_BUILD_DIR:-$root/build}" --output-on-failure "$@"
[ "$all" = 1 ] || exit 0

echo "== Test suite with AddressSanitizer and UndefinedBehaviorSanitizer"
asan_build=$root/build-asan
LUMORA_BUILD_DIR=$asan_build "$root/scripts/build.sh" -DLUMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# The Mesa driver is preloaded ahead of the sanitizer runtime (see
# tests/CMakeLists.txt), which the runtime must be told is fine.
ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0" \
    "$root/scripts/xvfb.sh" -- ctest --test-dir "$asan_build" --output-on-failure -LE unsanitized "$@"

echo "== Fuzzers"
"$root/scripts/fuzz.sh"

echo "== Windows program under Wine"
"$root/scripts/test-windows.sh"

echo "== Debian 13"
"$root/scripts/test-debian13.sh"
