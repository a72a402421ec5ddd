#!/usr/bin/env bash
# Builds the Debian package from the build tree, has lintian judge it, checks its control
# fields and metadata files, unpacks it into a throwaway root and runs what it installed there.
# Usage: tst_package.sh BUILD_DIR [--hardened]
# With --hardened the executables must also carry every hardening feature of Debian's
# build flags, as lintian sees them.
set -euo pipefail
build=$1
hardened=${2:-}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/almavera-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "one .deb expected, found: ${debs[*]}"
deb=${debs[0]}

# Debian's own judge: any error or warning fails, info and pedantic notes do not, except
# the hardening tags where the build must have Debian's flags.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian"; }
cat "$work/lintian.log"
if [ "$hardened" = --hardened ] && grep -q ' hardening-' "$work/lintian.log"; then
    fail "lintian: built without some of Debian's hardening flags (configure as scripts/deps.sh's configure_almavera does)"
fi

# The package is the version of its changelog's latest entry.
version=$(dpkg-deb -f "$deb" Version)
logged=$(dpkg-parsechangelog -l "$source/packaging/changelog" -S Version)
[ "$version" = "$logged" ] || fail "package version $version, changelog's latest entry $logged"

[ "$(dpkg-deb -f "$deb" Package)" = almavera ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Debian 13 renamed the libraries whose interface has a 64-bit time_t with a t64 ending.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libjpeg62-turbo liblcms2-2 \
               fonts-liberation2; do
    grep -Eq "(^|, )$package(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
# What it depends on is what this system has: the package installs where it was built.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; fail "the package's Depends cannot be met here"; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/almavera usr/bin/almavera-render \
            usr/share/applications/io.github.almavera.Almavera.desktop \
            usr/share/metainfo/io.github.almavera.Almavera.metainfo.xml \
            usr/share/man/man1/almavera.1.gz usr/share/man/man1/almavera-render.1.gz \
            usr/share/doc/almavera/copyright usr/share/doc/almavera/changelog.Debian.gz \
            usr/share/icons/hicolor/scalable/apps/almavera.svg; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 32 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/almavera.png" | grep -q "PNG image data, $size x $size" \
        || fail "icon ${size}x${size}"
done

desktop-file-validate "$root/usr/share/applications/io.github.almavera.Almavera.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.almavera.Almavera.metainfo.xml" || fail "metainfo"
for page in almavera almavera-render; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# The installed renderer draws a page by itself, with no display and no platform named.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
    "$root/usr/bin/almavera-render" --year 2027 --layout landscape --out "$work/page.png" || fail "installed renderer"
file "$work/page.png" | grep -q "PNG image data, 744 x 468" || fail "rendered page: $(file "$work/page.png")"
"$root/usr/bin/almavera-render" --help | grep -q -- "--years" || fail "installed renderer's help"

# The installed program starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/almavera" || status=$?
[ "$status" -eq 124 ] || fail "installed program ended by itself with status $status"
echo "package ${deb##*/} passed"
