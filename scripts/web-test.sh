#!/usr/bin/env bash
# The browser play test: installs its pinned npm package (playwright-core, no browser
# download) and plays the built site in Debian's chromium at phone sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/site/index.html ] || { echo "web-test: no site in build/web/site; run make web first" >&2; exit 1; }
if [ ! -d web/test/node_modules/playwright-core ] || [ web/test/package-lock.json -nt web/test/node_modules/.package-lock.json ]; then
  (cd web/test && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
node web/test/play.test.mjs build/web/site docs/screenshots
