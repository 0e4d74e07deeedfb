#!/usr/bin/env bash
# Runs the hostile-file tests as an ordinary user, where the kernel itself refuses what a root
# run can only refuse through the file layer's fault seam (files without permission).
#
#   bash tests/as-ordinary-user.sh path/to/bubblegrove_tests
#
# Run by root, it drops to the user nobody (setpriv) with a data folder of that user's own;
# run by anyone else, it runs the tests as they are. Exits 77 (skipped) where there is no
# ordinary user to become or the test program is out of that user's reach.
set -euo pipefail
tests="$1"
filter='HostileFilesTest.*:PlayerPrefsHostileFilesTest.*:PlayerPrefsFileSafetyTest.*'
if [ "$(id -u)" != 0 ]; then
    exec "$tests" --gtest_filter="$filter"
fi
if ! command -v setpriv >/dev/null || ! getent passwd nobody >/dev/null; then
    echo "no ordinary user to run the tests as; skipped"
    exit 77
fi
as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
if ! "${as_nobody[@]}" test -x "$tests"; then
    echo "the user nobody cannot run $tests (a private folder on the way); skipped"
    exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/data" "$scratch/tmp"
chown nobody "$scratch/home" "$scratch/data" "$scratch/tmp"
chmod 755 "$scratch"
"${as_nobody[@]}" env HOME="$scratch/home" BUBBLEGROVE_DATA="$scratch/data" TMPDIR="$scratch/tmp" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tests" --gtest_filter="$filter"
# The player's home stays as it was: empty.
[ -z "$(ls -A "$scratch/home")" ] || { echo "the tests wrote into HOME" >&2; exit 1; }
