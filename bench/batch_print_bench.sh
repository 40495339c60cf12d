#!/usr/bin/env bash
# The batch print as a whole process: twelve dense months into a PDF file.
#
#   bench/batch_print_bench.sh [build folder]     (default: build)
#
# Generates bench.cal (a memo on every day of 1980..2099, 2,000 range items,
# 100 series items: see make_batch_bench_data.cpp), then times
#   print-year    2026-01..2026-12, twelve pages, A4 landscape
#   print-month   2026-06 alone (start-up and loading dominate)
# with hyperfine when it is installed, else with /usr/bin/time.
set -euo pipefail

source "$(dirname "$0")/batch_bench_setup.sh" print-bench "$@"

year="-print:i=bench.cal,o=year.pdf,r=2026/01/01-2026/12/31"
month="-print:i=bench.cal,o=month.pdf,r=2026/06/01-2026/06/30"
"$morivo" "$year"
echo "year.pdf: $(pdfinfo year.pdf | grep Pages), $(stat -c %s year.pdf) bytes"

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs 5 -n print-year "$morivo '$year'" -n print-month "$morivo '$month'"
else
    /usr/bin/time -f "print-year %e s" "$morivo" "$year"
    /usr/bin/time -f "print-month %e s" "$morivo" "$month"
fi
