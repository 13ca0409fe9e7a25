#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Kelvra and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/deps.sh"
bash "$here/tools/build.sh"
# The browser test's driver, playwright-core as pinned in its lock file (no browser download).
browser="$here/tests/browser"
if [ ! -f "$browser/node_modules/.package-lock.json" ] \
   || [ "$browser/package-lock.json" -nt "$browser/node_modules/.package-lock.json" ]; then
  (cd "$browser" && npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$here/build"
ctest --output-on-failure --parallel "$(nproc)"
