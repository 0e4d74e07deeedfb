#!/usr/bin/env bash
# Builds the game for the browser and serves it:
#   bash tools/web.sh                  installs what is missing, builds, serves on localhost:8080
#   bash tools/web.sh --no-serve       builds only
#   bash tools/web.sh --port 9000      another port
#   bash tools/web.sh --host 0.0.0.0   serve to the network too (a phone on the same Wi-Fi)
# The site is build/web/site: static files that any web server can host.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=true
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
    case "$1" in
    --no-serve) serve=false ;;
    --port)
        port="${2:?--port needs a number}"
        shift
        ;;
    --host)
        host="${2:?--host needs an address}"
        shift
        ;;
    *)
        echo "web.sh: unknown option $1 (see the top of tools/web.sh)" >&2
        exit 2
        ;;
    esac
    shift
done
case "$port" in '' | *[!0-9]*)
    echo "web.sh: --port wants a number, not $port" >&2
    exit 2
    ;;
esac

bash tools/install-deps.sh --web
bash tools/web/libs.sh build/web-toolchain
cmake --preset web >/dev/null
cmake --build --preset web -j"${BUBBLEGROVE_WEB_JOBS:-$(nproc)}"
echo "web: the site is build/web/site ($(du -sh build/web/site | cut -f1))"
$serve || exit 0
exec python3 tools/web/serve.py build/web/site "$host" "$port"
