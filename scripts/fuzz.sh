#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzz targets long, on demand: each until it has executed EXECUTIONS inputs
# (ten million by default), spread over the machine's cores, one shared corpus per
# target kept in build-sanitize/fuzz/corpus. Prints each target's executions and
# findings; an input that fails a target is saved under build-sanitize/fuzz/corpus/findings
# and makes this script fail.
#   scripts/fuzz.sh [EXECUTIONS [TARGET...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/deps.sh"

executions=${1:-10000000}
shift || true
targets=("$@")

install_missing "${build_packages[@]}" "${runtime_packages[@]}" "${sanitizer_packages[@]}" imagemagick libjpeg-turbo-progs \
    libimage-exiftool-perl colord-data
build_sanitized "$root" "$root/build-sanitize"
fuzz=$root/build-sanitize/fuzz
sh "$root/fuzz/make_seeds.sh" "$fuzz/seeds"
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$fuzz"/fuzz_*; do
        if [ -f "$program" ] && [ -x "$program" ]; then targets+=("$(basename "$program")"); fi
    done
fi

workers=$(nproc)
status=0
for target in "${targets[@]}"; do
    logs=$(mktemp -d)
    touch "$logs/started"
    # Each worker runs its share; libFuzzer writes one log a worker into the folder it
    # starts in.
    (cd "$logs" && QT_QPA_PLATFORM=offscreen sh "$root/fuzz/run_fuzzer.sh" "$fuzz/$target" \
        -jobs="$workers" -workers="$workers" -runs=$(( (executions + workers - 1) / workers )) \
        "$fuzz/corpus/$target" "$fuzz/seeds/$target" >/dev/null 2>&1) || status=1
    done_runs=$(cat "$logs"/fuzz-*.log | sed -n 's/^stat::number_of_executed_units: *//p' \
        | awk '{ sum += $1 } END { print sum + 0 }')
    findings=$(find "$fuzz/corpus/findings" -name "$target-*" -newer "$logs/started" 2>/dev/null | wc -l)
    echo "$target: $done_runs executions, $findings findings, corpus $(ls "$fuzz/corpus/$target" | wc -l) inputs"
    if [ "$findings" -gt 0 ]; then
        grep -h -B2 -A20 "SUMMARY\|ERROR" "$logs"/fuzz-*.log | head -80
        status=1
    fi
    rm -rf "$logs"
done
exit $status
