#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Kelvra and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/deps.sh"
bash "$here/tools/build.sh"
cd "$here/build"
ctest --output-on-failure --parallel "$(nproc)"
