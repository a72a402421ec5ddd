#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages (dpkg-buildpackage -us -uc) from this
# tree's files, committed or not, into OUT: the upstream tarball
# almavera_VERSION.orig.tar.xz (the tree without debian/), the unpacked source and what
# dpkg-buildpackage writes beside it (.dsc, .debian.tar.xz, .deb, -dbgsym .deb,
# .buildinfo, .changes). The build log is OUT/build.log.
#
#   bash scripts/package.sh OUT
#
# As root, the build runs as nobody and without a network, as Debian's build daemons
# run it. The caller's umask, time zone and DEB_BUILD_OPTIONS (nocheck, parallel=N) reach
# the build; nothing else of its environment does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
upstream=${version%-*}
# The upstream tarball's time stamps: the changelog's latest entry, as dpkg-buildpackage
# takes SOURCE_DATE_EPOCH from it, so the tarball depends on the files alone.
epoch=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
rm -rf "$out"
mkdir -p "$out"
source=$out/almavera-$upstream

# The tree's files as git knows them: tracked, and new ones not ignored; not those
# deleted and not yet committed.
(cd "$root" && git ls-files -z --cached --others --exclude-standard) \
    | (cd "$root" && while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done) \
    | LC_ALL=C sort -z >"$out/files"
pack() {
    tar -C "$root" --null -T - --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
        --mode=u+rw,go=rX,a-s --transform="s,^,almavera-$upstream/," -cf -
}
grep -zv '^debian/' "$out/files" | pack | xz -6 -T1 >"$out/almavera_$upstream.orig.tar.xz"
# The build's copy has the times of its unpacking, as a fresh clone has, and, whatever
# the umask, the modes that dpkg-source then records of debian/'s folders.
pack <"$out/files" | tar -C "$out" --touch -xf -
chmod -R go-w "$source"

parallel=
[[ " ${DEB_BUILD_OPTIONS:-} " == *" parallel="* ]] || parallel=" parallel=$(nproc)"
home=${HOME:-/nonexistent} as=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$out"
    home=/nonexistent
    as=(unshare --net setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
build=("${as[@]}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 HOME="$home"
       DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-}$parallel" ${TZ:+TZ="$TZ"}
       sh -c 'cd "$1" && dpkg-buildpackage -us -uc' sh "$source")
status=0
"${build[@]}" >"$out/build.log" 2>&1 || status=$?
if [ $status -ne 0 ]; then
    tail -60 "$out/build.log" >&2
    echo "dpkg-buildpackage failed (status $status); the whole log is $out/build.log" >&2
    exit 1
fi
# What dpkg-buildpackage made, as it reports it at its end.
grep -E '^dpkg-(deb|source|genchanges|buildpackage): info|^ dpkg-genchanges|^dpkg-buildpackage' "$out/build.log" || true
ls -l "$out"/*.deb "$out"/*.changes
