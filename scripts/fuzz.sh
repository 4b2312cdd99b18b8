#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, default 60) from its committed seed corpus. New inputs go to
# a scratch folder; a finding leaves its input in build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=(fuzz_mode_switch fuzz_hack_options fuzz_settings_file fuzz_build_date fuzz_kernel_text)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DLUMORA_FUZZ=ON -DBUILD_TESTING=OFF \
    -DLUMORA_QT_MAJOR="$("$root/scripts/install-deps.sh" qt-major)" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/findings"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
failed=0
for target in "${targets[@]}"; do
    scratch=$(mktemp -d)
    echo "== $target: ${seconds}s"
    if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
            "$scratch" "$root/tests/fuzz/corpus/$target" 2>"$build/findings/$target.log"; then
        tail -40 "$build/findings/$target.log"
        failed=1
    else
        grep -E '^stat::number_of_executed_units|^Done' "$build/findings/$target.log" || true
    fi
    rm -rf "$scratch"
done
exit $failed
