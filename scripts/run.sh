#!/usr/bin/env bash
# Installs what is missing, builds and starts the browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target orlavo
# The program sets up the web engine's environment itself; arguments (a page
# to open, --help) go on to it.
exec "${ORLAVO_BUILD_DIR:-$root/build}/bin/orlavo" "$@"
