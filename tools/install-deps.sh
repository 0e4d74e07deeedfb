#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run, test and package, if any is missing.
#   bash tools/install-deps.sh         the desktop game
#   bash tools/install-deps.sh --web   that, and the browser build's toolchain and test browser
set -euo pipefail
web=false
[ "${1:-}" = --web ] && web=true

packages=(
    build-essential cmake pkg-config git
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libbox2d-dev libtweeny-dev nettle-dev fonts-dejavu-core fonts-comfortaa
    googletest libgtest-dev libbenchmark-dev openssl
    dpkg-dev file lintian desktop-file-utils appstream gettext
    python3 clang-format clang-tidy
)
if $web; then
    # emscripten; the libraries' Debian sources are unpacked with dpkg-source (dpkg-dev); headless
    # Chromium and node for the tests. node and npm may come from elsewhere than Debian (whose
    # npm package then conflicts): Debian's are added only where the commands are missing.
    # python3-fonttools cuts the fonts down for the download.
    packages+=(emscripten chromium xz-utils python3-fonttools)
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run=()
if [ "$(id -u)" -ne 0 ]; then
    # sudo drops the environment by default: pass the non-interactive front end explicitly.
    if ! { command -v sudo >/dev/null && { sudo -n true 2>/dev/null || sudo -v; }; }; then
        echo "install-deps: cannot become root; as root run: apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    run=(sudo)
fi
# Another apt run (an unattended upgrade, a software centre) may hold the lock: wait for it
# for up to five minutes instead of failing at once.
apt=("${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq "${missing[@]}"
