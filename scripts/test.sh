#!/usr/bin/env bash
# Builds lumora and runs its tests under a private X server.
#   test.sh [--all] [ctest arguments]
# By default: the test suite. With --all (as CI runs it): that, then the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer, then every
# fuzzer for a bounded time, then the Windows program under Wine (when Qt for
# Windows is at hand: scripts/test-windows.sh), then this file's plain run
# and scripts/run.sh on a fresh, minimal Debian 13 (scripts/test-debian13.sh,
# as root). Other arguments go to ctest (for example -R test_app).
# A test whose tools are missing is skipped; the skipped tests are listed at
# the end with their reasons. With --all, or CI=true, a skip fails the run,
# but for tests needing what this Debian release does not ship
# (install-deps.sh release-skips).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all=0
if [ "${1:-}" = --all ]; then
    all=1
    shift
fi
strict=$all
[ "${CI:-}" != true ] || strict=1
"$root/scripts/install-deps.sh" test

# What a skipped test printed about why: its line starting with SKIP (Qt
# Test's "SKIP   : function() reason", or a script's "SKIP: reason").
skip_reason() {
    awk -v name="$2" '
        /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); inside = ($0 == name); next }
        inside && /^<end of output>/ { exit }
        inside && /^SKIP/ { print; exit }' "$1/Testing/Temporary/LastTest.log"
}

# run_suite BUILD_DIR [ctest argument...]: the tests, then the skipped ones.
run_suite() {
    local build=$1
    shift
    local output status=0 name skipped failing=0
    output=$(mktemp)
    "$root/scripts/xvfb.sh" -- ctest --test-dir "$build" --output-on-failure "$@" | tee "$output" || status=$?
    mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$output")
    rm -f "$output"
    [ ${#skipped[@]} -gt 0 ] || return "$status"
    echo "== Skipped tests"
    for name in "${skipped[@]}"; do
        if "$root/scripts/install-deps.sh" release-skips | grep -qx "$name"; then
            echo "$name: $(skip_reason "$build" "$name") (not shipped by this Debian release)"
        else
            echo "$name: $(skip_reason "$build" "$name")"
            failing=1
        fi
    done
    if [ "$strict" = 1 ] && [ "$failing" = 1 ]; then
        echo "FAIL: tests were skipped; install what they need (scripts/install-deps.sh test)"
        return 1
    fi
    return "$status"
}

echo "== Test suite"
"$root/scripts/build.sh"
run_suite "${LUMORA_BUILD_DIR:-$root/build}" "$@"
[ "$all" = 1 ] || exit 0

echo "== Test suite with AddressSanitizer and UndefinedBehaviorSanitizer"
asan_build=$root/build-asan
LUMORA_BUILD_DIR=$asan_build "$root/scripts/build.sh" -DLUMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# The Mesa driver is preloaded ahead of the sanitizer runtime (see
# tests/CMakeLists.txt), which the runtime must be told is fine.
ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0" \
    run_suite "$asan_build" -LE unsanitized "$@"

echo "== Fuzzers"
"$root/scripts/fuzz.sh"

echo "== Windows program under Wine"
"$root/scripts/test-windows.sh"

echo "== Debian 13"
"$root/scripts/test-debian13.sh"
