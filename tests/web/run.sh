#!/usr/bin/env bash
# The browser build's end-to-end tests (web-test.mjs) against build/web/site, with the desktop
# build's game and autoplay for the same seeded runs. tools/test.sh runs it after both builds.
#   bash tests/web/run.sh [--only NAME] [--screenshots DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
for need in "$root/build/web/site/index.html" "$root/build/default/src/bubblegrove" \
    "$root/build/default/tools/autoplay/autoplay"; do
    [ -e "$need" ] || {
        echo "web tests: $need is missing (bash tools/web.sh --no-serve, and the default build)" >&2
        exit 1
    }
done
# puppeteer-core at the version package-lock.json pins; npm's cache stays in the build folder.
if [ ! -f "$here/node_modules/.package-lock.json" ] ||
    [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm_config_cache="$root/build/npm-cache" npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
exec node "$here/web-test.mjs" --site "$root/build/web/site" --game "$root/build/default/src/bubblegrove" \
    --autoplay "$root/build/default/tools/autoplay/autoplay" "$@"
