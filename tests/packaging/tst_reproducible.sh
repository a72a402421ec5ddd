#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages a second time, as another builder would, and compares them
# byte for byte with those in PACKAGE_DIR: in another, deeper folder, under umask 002,
# in a time zone 14 hours from UTC, from files with other time stamps, and without the
# tests (nocheck), which must not change what the packages hold. diffoscope shows what
# differs.
#
#   tst_reproducible.sh PACKAGE_DIR
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
first=$1
work=$(mktemp -d /var/tmp/almavera-again.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The build runs as nobody when started by root, and must reach its folder.
chmod 755 "$work"
second=$work/built/once/more

(umask 002 && TZ=Pacific/Kiritimati DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} nocheck" bash "$source/scripts/package.sh" "$second") \
    || { echo "FAIL: the second build" >&2; exit 1; }

status=0
compared=0
for file in "$first"/*.deb "$first"/*.dsc "$first"/*.tar.xz; do
    name=${file##*/}
    compared=$((compared + 1))
    if cmp "$file" "$second/$name"; then
        echo "same: $name"
    else
        status=1
        echo "FAIL: $name differs between the two builds" >&2
        diffoscope --text - --no-progress "$file" "$second/$name" 2>&1 | head -200 >&2 || true
    fi
done
[ $compared -ge 5 ] || { echo "FAIL: only $compared files to compare in $first" >&2; exit 1; }
exit $status
