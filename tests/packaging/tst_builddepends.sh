#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# debian/control names the packages that scripts/deps.sh installs: Build-Depends are its
# build packages (but those of build-essential, which every Debian build has), and, for
# the tests only (<!nocheck>), the run-time and offscreen-test packages; the program's
# Depends name the run-time packages. A Build-Depends entry of alternatives ("A | B")
# stands for a package that only some releases have: it must be deps.sh's on a release
# that has its first package, and is not asked for on one that has not. Names each
# package that is on one side only.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
source "$source/scripts/deps.sh"

# field PARAGRAPH_START NAME: the value of a field of debian/control's paragraph that
# starts with PARAGRAPH_START, one entry a line.
field() {
    awk -v start="$1" -v name="$2" '
        /^$/ { inside = 0 }
        index($0, start) == 1 { inside = 1 }
        inside && /^[^ \t]/ { reading = (index($0, name ":") == 1); if (reading) sub(/^[^:]*:/, "") }
        inside && reading { print }
    ' "$source/debian/control" | tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | { grep -v '^$' || true; }
}

# names ENTRIES: each entry's package, for an entry of alternatives its first, when this
# release has that package.
names() {
    local entry first
    while IFS= read -r entry; do
        first=$(awk '{ print $1 }' <<<"$entry")
        if [[ $entry == *"|"* ]] && [ -z "$(apt-cache show --no-all-versions "$first" 2>/dev/null)" ]; then
            continue
        fi
        echo "$first"
    done
}

# same WHAT CONTROL_NAMES DEPS_NAMES: fails naming the packages on one side only.
status=0
same() {
    local only
    only=$(comm -23 <(tr ' ' '\n' <<<"$2" | grep -v '^$' | sort -u) <(tr ' ' '\n' <<<"$3" | grep -v '^$' | sort -u) | tr '\n' ' ')
    [ -z "$only" ] || { echo "FAIL: $1: debian/control names, scripts/deps.sh does not: $only" >&2; status=1; }
    only=$(comm -13 <(tr ' ' '\n' <<<"$2" | grep -v '^$' | sort -u) <(tr ' ' '\n' <<<"$3" | grep -v '^$' | sort -u) | tr '\n' ' ')
    [ -z "$only" ] || { echo "FAIL: $1: scripts/deps.sh names, debian/control does not: $only" >&2; status=1; }
}

builds=$(field 'Source: almavera' Build-Depends)
plain=$({ grep -v '<!nocheck>' <<<"$builds" || true; } | { grep -v '^debhelper-compat ' || true; } | names)
nocheck=$({ grep '<!nocheck>' <<<"$builds" || true; } | names)
essential=$(printf '%s\n' "${build_packages[@]}" | grep -vxE 'g\+\+|make|dpkg-dev')
same "Build-Depends" "$plain" "$essential"
same "Build-Depends <!nocheck>" "$nocheck" "${runtime_packages[*]} ${check_packages[*]}"
depends=$(field 'Package: almavera' Depends | awk '{ print $1 }' | { grep -v '^\${' || true; })
same "Depends" "$depends" "${runtime_packages[*]}"
grep -qx 'debhelper-compat (= 13)' <<<"$builds" || { echo "FAIL: Build-Depends lack debhelper-compat (= 13)" >&2; status=1; }
[ $status -eq 0 ] && echo "debian/control and scripts/deps.sh name the same packages"
exit $status
