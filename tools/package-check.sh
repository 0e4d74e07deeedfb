#!/usr/bin/env bash
# Checks what a desktop install gets: the menu entry and the AppStream metadata validate, the
# release build packs into a .deb that lintian passes without an error or a warning, and the
# game unpacked from that .deb into a scratch root finds its assets there and plays a level
# headless. Run after the default build (tools/test.sh does): packing builds nothing itself.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"

desktop-file-validate packaging/*.desktop
appstreamcli validate --no-net --explain packaging/*.metainfo.xml

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
[ -x "$build/src/bubblegrove" ] || { echo "package-check: build the game first ($build/src/bubblegrove)" >&2; exit 1; }
(cd "$build" && cpack -G DEB -B "$scratch/pack" >/dev/null)
deb="$(ls "$scratch"/pack/bubblegrove_*.deb)"
echo "package: $(basename "$deb")"
# lintian's own notice about running as root (CI does) is not a finding.
if ! lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2); then
    echo "package-check: lintian found errors or warnings in the package" >&2
    exit 1
fi
echo "package-check: lintian finds no error or warning"
dpkg-deb -x "$deb" "$scratch/root"
for f in usr/games/bubblegrove usr/share/applications/org.bubblegrove.Bubblegrove.desktop \
    usr/share/metainfo/org.bubblegrove.Bubblegrove.metainfo.xml usr/share/man/man6/bubblegrove.6.gz \
    usr/share/doc/bubblegrove/copyright usr/share/doc/bubblegrove/changelog.gz \
    usr/share/icons/hicolor/16x16/apps/bubblegrove.png usr/share/icons/hicolor/256x256/apps/bubblegrove.png \
    usr/share/icons/hicolor/scalable/apps/bubblegrove.svg usr/share/bubblegrove/MapData/config_level_data_1.txt \
    usr/share/bubblegrove/locale/de/LC_MESSAGES/bubblegrove.mo usr/share/man/de/man6/bubblegrove.6.gz; do
    [ -e "$scratch/root/$f" ] || { echo "package-check: $f is missing from the package" >&2; exit 1; }
done

# The unpacked game started by name through PATH, as the menu entry starts it, with an empty home,
# its own data folder and another working folder: it must find the assets beside itself, and
# the catalogues in them (German here).
mkdir -p "$scratch/home" "$scratch/data"
(cd "$scratch" && env -u BUBBLEGROVE_ASSETS PATH="$scratch/root/usr/games:$PATH" HOME="$scratch/home" \
    BUBBLEGROVE_DATA="$scratch/data" bubblegrove --headless --lang de --level 1 --frames 300 \
    --state-out "$scratch/state.json" 2>"$scratch/log.txt")
grep -q '"scene":"GameScene"' "$scratch/state.json" && grep -q '"gameStarted":true' "$scratch/state.json" &&
    grep -q '"language":"de"' "$scratch/state.json" || {
    echo "package-check: the unpacked game did not start level 1:" >&2
    cat "$scratch/state.json" "$scratch/log.txt" >&2
    exit 1
}
[ -z "$(ls -A "$scratch/home")" ] || { echo "package-check: the game wrote into HOME" >&2; exit 1; }
echo "package-check: the unpacked package plays level 1 in German"
