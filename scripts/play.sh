#!/usr/bin/env bash
# Sets up, builds and opens the game's window. Extra arguments go to the program (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
exec "$root/build/desktop/brimlowe" "$@"
