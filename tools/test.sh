#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once in the release build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs="$(nproc)"

for preset in default sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    echo "== $preset tests"
    ASAN_OPTIONS=detect_leaks=0 ctest --preset "$preset" -j"$jobs"
done

echo "== package"
bash tools/package-check.sh build/default
