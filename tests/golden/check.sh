#!/usr/bin/env bash
# Runs one recorded game and compares what it leaves with the recording, byte for byte.
#   check.sh EXPECTED ACTUAL state COMMAND...   COMMAND writes ACTUAL itself (--state-out)
#   check.sh EXPECTED ACTUAL stdout COMMAND...  COMMAND's standard output is the result
# Each run gets a data folder of its own beside ACTUAL. With BUBBLEGROVE_RECORD_GOLDEN=1 the
# result replaces the recording instead (review the difference before committing it). A
# COMMAND that exits non-zero fails the check even when its result holds (or was recorded):
# the autoplay runs pass --min-wins, so that a level the player can no longer win fails them.
set -u
expected=$1 actual=$2 mode=$3
shift 3
data="$actual.data"
rm -rf "$data" "$actual"
mkdir -p "$data"
export BUBBLEGROVE_DATA="$data" HOME="$data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$mode" = stdout ]; then
    "$@" >"$actual"
else
    "$@" >/dev/null
fi
status=$?
rm -rf "$data"
if [ ! -f "$actual" ]; then
    echo "golden: the run left no result (exit status $status): $*" >&2
    exit 1
fi
if [ "${BUBBLEGROVE_RECORD_GOLDEN:-}" = 1 ]; then
    cp "$actual" "$expected"
    echo "golden: recorded $expected"
elif ! cmp -s "$expected" "$actual"; then
    echo "golden: $actual differs from the recording $expected:" >&2
    diff -u "$expected" "$actual" | head -60 >&2
    exit 1
else
    echo "golden: $(basename "$expected") holds"
fi
if [ "$status" -ne 0 ]; then
    echo "golden: the run failed (exit status $status): $*" >&2
    exit 1
fi
