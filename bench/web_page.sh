#!/usr/bin/env bash
# The browser build's page load and LEVEL 1 frame rate in headless Chromium
# (bench/web_page.mjs). Build first: bash scripts/web_test (or scripts/web,
# with tests/web's npm packages installed).
#   bash bench/web_page.sh [seconds of driving]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/site/game.wasm ] || { echo "no build/web/site: run bash scripts/web first" >&2; exit 2; }
[ -d tests/web/node_modules/puppeteer-core ] || { echo "no puppeteer-core: run bash scripts/web_test once" >&2; exit 2; }
exec node bench/web_page.mjs build/web/site "${1:-20}"
