#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Kelvra and starts it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/deps.sh"
bash "$here/tools/build.sh"
exec "$here/build/kelvra/kelvra" "$@"
