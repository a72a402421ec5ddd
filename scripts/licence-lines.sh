#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and build file names the project's licence in an SPDX line at its
# top (a script's "#!" line stays first). Lists the files that lack it and fails; with
# --add, gives each of them the line instead.
#
#   bash scripts/licence-lines.sh [--add]
#
# The files: C and C++ sources and headers, CMake files, shell and Python scripts, and
# any other file that starts with "#!" (debian/rules, .ci/run, debian/tests/...), among
# those git knows (tracked, and new ones not ignored). Not the data: fuzz seeds, icons,
# translations, documents, the package's metadata (debian/copyright covers those).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
spdx='SPDX-License-Identifier: GPL-3.0-or-later'
add=${1:-}

# comment FILE: the line as a comment of the file's language.
comment() {
    case $1 in
        *.cpp | *.h | *.c | *.cc | *.hpp) echo "// $spdx" ;;
        *) echo "# $spdx" ;;
    esac
}

is_source() {
    case $1 in
        fuzz/seeds/*) return 1 ;;
        *.cpp | *.h | *.c | *.cc | *.hpp | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) return 0 ;;
    esac
    [ "$(head -c 2 "$1")" = '#!' ]
}

lacking=()
cd "$root"
while IFS= read -r -d '' file; do
    [ -f "$file" ] && is_source "$file" || continue
    line=$(comment "$file")
    if [ "$(head -c 2 "$file")" = '#!' ]; then
        [ "$(sed -n 2p "$file")" = "$line" ] && continue
        [ "$add" = --add ] && sed -i "1a\\$line" "$file"
    else
        [ "$(sed -n 1p "$file")" = "$line" ] && continue
        [ "$add" = --add ] && sed -i "1i\\$line" "$file"
    fi
    lacking+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard)

if [ "$add" = --add ]; then
    echo "added the licence line to ${#lacking[@]} files"
    exit 0
fi
[ ${#lacking[@]} -eq 0 ] && exit 0
printf 'no "%s" line at the top of:\n' "$spdx" >&2
printf '  %s\n' "${lacking[@]}" >&2
exit 1
