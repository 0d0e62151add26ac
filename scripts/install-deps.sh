#!/usr/bin/env bash
# Installs the Debian packages Orlavo 2000 needs to build, run and test.
# Only what is missing is installed: as root directly, otherwise through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  qt6-webchannel-dev libqt6webenginecore6-bin libqt6opengl6-dev libgl-dev
  libqt6sql6-sqlite libpoppler-qt6-dev
  libespeak-ng-dev espeak-ng-data libpcaudio-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  libtesseract-dev tesseract-ocr-eng
  qt6-qpa-plugins fonts-dejavu-core
  qt6-l10n-tools qt6-translations-l10n
  # Keys sent through the X server (XTEST) by the key echo benchmark.
  libxtst-dev
)
if [[ "${1:-}" == "--test" ]]; then
  # Tools the test suite and benchmarks compare against, and clang with its
  # fuzzing and sanitizer runtimes for the fuzz targets.
  PACKAGES+=(sox w3m python3.11-doc clang-14 libclang-rt-14-dev)
  # Packaging and its checks; the program seen through the accessibility
  # bus under a headless X server.
  PACKAGES+=(dpkg-dev file desktop-file-utils appstream lintian
             xvfb xdotool dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0)
  # Debian's own speech-dispatcher and its eSpeak NG module: the hearing
  # tests start a daemon of their own and read its log.
  PACKAGES+=(speech-dispatcher speech-dispatcher-espeak-ng)
  # The linter of the page scripts.
  PACKAGES+=(eslint)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
  SUDO=(sudo)
else
  echo "Cannot install packages: not root and sudo is not available." >&2
  echo "Run as root:  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
