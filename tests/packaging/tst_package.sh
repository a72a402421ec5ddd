#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Judges the Debian package that debian/ builds (scripts/package.sh), or the package as
# installed on this system.
#
#   tst_package.sh PACKAGE_DIR BUILD_DIR   the packages in PACKAGE_DIR: lintian on the
#                                          source and binary packages, their control
#                                          fields, the debug symbols, what a plain
#                                          `cmake --install` of BUILD_DIR writes; then the
#                                          package unpacked into a throwaway root, judged
#                                          as below
#   tst_package.sh --installed             the installed package, as autopkgtest runs it
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/almavera-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
upstream=${version%-*}

# check_installed ROOT: the files the package installs under ROOT ("" for this system),
# judged by their own validators, and its two commands run.
check_installed() {
    local root=$1 file size page status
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
    grep -q '^License: GPL-3+$' "$root/usr/share/doc/almavera/copyright" || fail "copyright file grants no GPL-3+"

    desktop-file-validate "$root/usr/share/applications/io.github.almavera.Almavera.desktop" || fail "desktop entry"
    appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/io.github.almavera.Almavera.metainfo.xml" \
        || fail "metainfo"
    for page in almavera almavera-render; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man page $page: $warnings"
    done
    for option in --help --version; do
        zcat "$root/usr/share/man/man1/almavera.1.gz" | grep -q -- "^\.B.* \\\\-\\\\-${option#--}" \
            || fail "the man page does not list almavera $option"
    done

    # The installed renderer draws a page by itself, with no display and no platform named.
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
        "$root/usr/bin/almavera-render" --year 2027 --layout landscape --out "$work/page.png" || fail "installed renderer"
    file "$work/page.png" | grep -q "PNG image data, 744 x 468" || fail "rendered page: $(file "$work/page.png")"
    "$root/usr/bin/almavera-render" --help | grep -q -- "--years" || fail "installed renderer's help"

    # The program answers --version and --help without a display, and names the
    # package's upstream version.
    [ "$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/almavera" --version)" = "almavera $upstream" ] \
        || fail "almavera --version: not 'almavera $upstream'"
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/almavera" --help | grep -q -- "--version" \
        || fail "almavera --help"

    # The installed program starts and keeps running until it is stopped.
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/almavera" || status=$?
    [ "$status" -eq 124 ] || fail "installed program ended by itself with status $status"
}

if [ "$1" = --installed ]; then
    check_installed ""
    echo "installed package passed"
    exit
fi

packages=$(cd "$1" && pwd) build=$2
deb=$packages/almavera_${version}_$(dpkg --print-architecture).deb
dbgsym=$packages/almavera-dbgsym_${version}_$(dpkg --print-architecture).deb
changes=$packages/almavera_${version}_$(dpkg --print-architecture).changes
for file in "$deb" "$dbgsym" "$changes"; do [ -f "$file" ] || fail "no $file"; done

# Debian's own judge, of the source package and both binary packages: any error or
# warning fails, info and pedantic notes do not, except the hardening tags: the build
# must have every hardening feature of Debian's build flags.
lintian --fail-on error,warning --display-info "$changes" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian"; }
cat "$work/lintian.log"
if grep -q ' hardening-' "$work/lintian.log"; then
    fail "lintian: built without some of Debian's hardening flags"
fi

[ "$(dpkg-deb -f "$deb" Package)" = almavera ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version, changelog's latest entry $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Debian 13 renamed the libraries whose interface has a 64-bit time_t with a t64 ending;
# libqpdf's name has its interface's number.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libjpeg62-turbo liblcms2-2 \
               "libqpdf[0-9]+" libspng0 libcups2 fonts-liberation2 qt6-translations-l10n; do
    grep -Eq "(^|, )$package(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
# What it depends on is what this system has: the package installs where it was built.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; fail "the package's Depends cannot be met here"; }

root=$work/root
dpkg-deb -x "$deb" "$root"
# The executables are stripped, and their symbols are in the -dbgsym package, found by
# each one's build id.
dpkg-deb -x "$dbgsym" "$work/dbgsym"
for program in almavera almavera-render; do
    file "$root/usr/bin/$program" | grep -q ', stripped' || fail "/usr/bin/$program is not stripped"
    id=$(readelf -n "$root/usr/bin/$program" | sed -n 's/^ *Build ID: //p')
    debug=$work/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    [ -n "$id" ] && [ -f "$debug" ] || fail "no debug symbols for /usr/bin/$program (build id '$id')"
    readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' || fail "$debug has no .debug_info"
done

# A plain install writes the program's own files; what only a Debian package holds (its
# copyright file, changelog, lintian overrides) comes from dh, and the man pages are
# compressed by it.
DESTDIR=$work/install cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/install" && find . -type f | sort) >"$work/installed"
(cd "$root" && find . -type f | sort | grep -v '^\./usr/share/doc/almavera/\|^\./usr/share/lintian/overrides/almavera$' \
    | sed 's/\.gz$//') >"$work/packaged"
diff -u "$work/packaged" "$work/installed" || fail "the package holds other files than cmake --install and dh write"

check_installed "$root"
echo "package ${deb##*/} passed"
