#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target with the bounds every target promises to keep:
#   run_fuzzer.sh TARGET [libFuzzer options] CORPUS [SEED_DIR...]
# CORPUS (made if missing) collects the inputs that reach new code. An input that
# crashes, leaks, takes longer than its target's unit timeout, allocates over 256 MiB at
# once or keeps over 2 GiB resident ends the run with a failure and is saved beside the
# corpus, under findings/.
# A target with a dictionary beside this script, dictionaries/TARGET.dict, gets its words.
set -eu
target=$1
shift
for arg in "$@"; do
    case $arg in
        -*) ;;
        *) corpus=$arg; break ;;
    esac
done
mkdir -p "$corpus" "$corpus/../findings"
here=$(cd "$(dirname "$0")" && pwd)
dictionary=$here/dictionaries/$(basename "$target").dict
if [ -f "$dictionary" ]; then
    set -- -dict="$dictionary" "$@"
fi
# The libraries' own leaks are left out as in the tests, in short runs and long ones.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../tests/lsan.supp:print_suppressions=0}"
# The targets that read through a file name rewrite a file with every input: in memory
# that costs a tenth of what a disk does.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
# The unit timeout is some hundred times what an input takes on a quiet machine, so that
# a machine many times overloaded still runs every input in time and a hang still ends
# the run. The PDF page draws a whole page for each input, the other targets read a few
# kilobytes.
case $(basename "$target") in
    fuzz_pdfpicture) timeout=60 ;;
    *) timeout=10 ;;
esac
exec "$target" -timeout=$timeout -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$corpus/../findings/$(basename "$target")-" "$@"
