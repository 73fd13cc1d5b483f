#!/bin/sh
# Sets up a fresh Debian machine, builds and runs every test through ctest: once on the normal
# build, whose reader then walks a person's journeys on a real X server (scripts/journeys), and
# once on an AddressSanitizer + UndefinedBehaviorSanitizer build, where every fuzz target also
# runs over its seed corpus and changed copies of it for a few seconds.
# ./test.sh --quick skips the sanitizer build.
set -eu
cd "$(dirname "$0")"
scripts/bootstrap
export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)

scripts/build build
ctest --test-dir build --output-on-failure -j "$JOBS"
scripts/journeys build

if [ "${1:-}" != "--quick" ]; then
    scripts/build build-asan -DVG_SANITIZE=ON -DVG_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j "$JOBS"
fi
