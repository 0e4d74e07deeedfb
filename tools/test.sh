#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once in the release build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build in headless
# Chromium (BUBBLEGROVE_SKIP_WEB=1 leaves that out). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
web=true
[ "${BUBBLEGROVE_SKIP_WEB:-}" = 1 ] && web=false
if $web; then bash tools/install-deps.sh --web; else bash tools/install-deps.sh; fi
jobs="$(nproc)"
# The includes, the format and clang-tidy, which reads the default preset's compile database:
# over all of src/ in CI (a fresh clone has no branch to compare with), else the changed files.
cmake --preset default >/dev/null
if [ "${CI:-}" = true ]; then
    bash tools/check-sources.sh --tidy
else
    bash tools/check-sources.sh
fi

# The release tests run with HOME pointing at an empty folder and no XDG_* variables: a test
# that reaches into the player's home leaves something there, and the run fails.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
run_tests() {
    if [ "$1" = default ]; then
        env $(env | sed -n 's/^\(XDG_[A-Z_]*\)=.*/-u \1/p') HOME="$home" ctest --preset "$1" -j"$jobs"
        if [ -n "$(ls -A "$home")" ]; then
            echo "The tests wrote into HOME:" >&2
            find "$home" -mindepth 1 >&2
            return 1
        fi
    else
        # LeakSanitizer is on; tools/lsan.supp names the system libraries it leaves alone.
        ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
            ctest --preset "$1" -j"$jobs"
    fi
}

for preset in default sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    echo "== $preset tests"
    run_tests "$preset"
done

echo "== package"
bash tools/package-check.sh build/default

if $web; then
    echo "== web build"
    bash tools/web.sh --no-serve
    echo "== web tests"
    # Like the release tests: an empty HOME that must stay empty.
    env $(env | sed -n 's/^\(XDG_[A-Z_]*\)=.*/-u \1/p') HOME="$home" bash tests/web/run.sh
    if [ -n "$(ls -A "$home")" ]; then
        echo "The web tests wrote into HOME:" >&2
        find "$home" -mindepth 1 >&2
        exit 1
    fi
fi
