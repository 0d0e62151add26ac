#!/usr/bin/env bash
# Installs what is missing, builds and starts the browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target orlavo
# The web engine reads the desktop's accessibility tree only when asked.
export QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1
# The engine's sandbox cannot start as root; a normal user keeps it on.
if [[ $(id -u) -eq 0 ]]; then
  echo "Running as root: the web engine's sandbox is switched off." >&2
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "${ORLAVO_BUILD_DIR:-$root/build}/bin/orlavo"
