#!/usr/bin/env bash
# What a user feels who shows today's schedule in a shell prompt: the batch
# export of one day from the benchmark calendar, as a whole process, beside
# `iconv -f CP932 -t UTF-8` over the same file; and the peak resident size
# of the export of the whole span, beside the file's size.
#
#   bench/batch_day_export_bench.sh [build folder]     (default: build)
#
# Needs hyperfine and GNU time (/usr/bin/time).
set -euo pipefail

source "$(dirname "$0")/batch_bench_setup.sh" batch-day "$@"

day="-export:i=bench.cal,o=-,r=+0-+0"
full="-export:i=bench.cal,o=full.txt,r=1980/01/01-2099/12/31,m=AE"

echo "bench.cal: $(stat -c %s bench.cal) bytes"
hyperfine -N --warmup 3 --runs 30 \
    -n iconv "iconv -f CP932 -t UTF-8 bench.cal" \
    -n export-day "$morivo $day"

# Peak resident size of the whole span, three runs.
for run in 1 2 3; do
    /usr/bin/time -f "export-full: %e s, peak %M KB" "$morivo" "$full"
done
