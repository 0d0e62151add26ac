#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch
# root with dpkg -x and checks it as a user's machine meets it: the program,
# its data, desktop entry, metainfo and icon where the entry and the program
# look; both validators; every library found; and the unpacked program
# started headless, reading its start page from the installed data folder
# and ending cleanly when its window is closed.
#
#   scripts/check-package.sh [BUILD_DIR]      (default: build/)
# Exit code 0 when all holds, 1 on a fault, 77 when a tool is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

fail() { echo "FAULT: $*" >&2; exit 1; }
for tool in cpack dpkg-deb desktop-file-validate appstreamcli readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d /tmp/orlavo-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log") \
  || { cat "$scratch/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
echo "Package: $(basename "$deb")"

# Dependencies were found from the libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6webenginecore6 libqt6webenginecore6-bin libqt6webenginewidgets6 libqt6widgets6 \
               libespeak-ng1 libpcaudio0 libqt6sql6-sqlite; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] \
    || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
usr=$scratch/root/usr
app_id=com.brenmoor.Orlavo2000
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
[[ -x $usr/bin/orlavo ]] || fail "no program at usr/bin/orlavo"
for file in start.html orlavohelp.txt quellon.acf translations/orlavo_de.qm; do
  [[ -f $usr/share/orlavo-2000/$file ]] || fail "no $file in usr/share/orlavo-2000"
done
[[ -f $desktop ]] || fail "no desktop entry $app_id.desktop"
[[ -f $metainfo ]] || fail "no metainfo $app_id.metainfo.xml"

# The desktop entry starts the program the package holds, with its icon;
# the metainfo names that entry.
grep -qx 'Exec=orlavo %u' "$desktop" || fail "the desktop entry does not start 'orlavo %u'"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no icon $icon.svg in hicolor"
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [[ -f $png ]] || fail "no ${size}x${size} icon"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "the ${size}x${size} icon is $(file -b "$png")"
done
# The window's class, by which a desktop matches the window to the entry,
# is the program's name as --version gives it (the toolkit's rule).
name=$("$usr/bin/orlavo" --version | sed 's/ [^ ]*$//')
grep -qx "StartupWMClass=$name" "$desktop" || fail "StartupWMClass is not \"$name\""
[[ -f $usr/share/man/man1/orlavo.1.gz ]] || fail "no manual page"
for doc in copyright changelog.gz; do
  [[ -f $usr/share/doc/orlavo-2000/$doc ]] || fail "no $doc in usr/share/doc/orlavo-2000"
done
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not name $app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
if command -v lintian >/dev/null; then
  # Errors and warnings fail; information tags are shown.
  lintian --tag-display-limit 0 -I "$deb" 2>&1 | grep -v 'root privileges' | tee "$scratch/lintian.log" || true
  if grep -qE '^[EW]: ' "$scratch/lintian.log"; then fail "lintian reports errors or warnings"; fi
  if command -v man >/dev/null; then
    warnings=$(zcat "$usr/share/man/man1/orlavo.1.gz" | man -l --warnings -E UTF-8 - 2>&1 >/dev/null | grep -v 'root privileges' || true)
    [[ -z $warnings ]] || fail "the manual page: $warnings"
  fi
else
  echo "lintian is not installed: the package's policy checks are left out"
fi
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

# Nothing points back into the build folder, and every library is found.
if readelf -d "$usr/bin/orlavo" | grep -qE 'RPATH|RUNPATH'; then fail "the program carries a library path"; fi
if ldd "$usr/bin/orlavo" | grep -q 'not found'; then fail "libraries missing: $(ldd "$usr/bin/orlavo" | grep 'not found')"; fi
"$usr/bin/orlavo" --version | grep -q '^Orlavo 2000 ' || fail "--version"

# Started as the desktop starts it, headless; File > Exit must end it.
/usr/bin/python3 "$root/tests/desktop/atspi_walk.py" --program "$usr/bin/orlavo" \
  --expect-text "Welcome to Orlavo 2000" \
  --expect-address-prefix "file://$usr/share/orlavo-2000/start.html"
echo "The package installs, validates and runs."
