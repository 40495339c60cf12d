#!/usr/bin/env bash
# The batch export as a whole process against remind(1).
#
#   bench/batch_export_bench.sh [build folder]     (default: build)
#
# Generates bench.cal (a memo on every day of 1980..2099, 2,000 range items,
# 100 series items), rules.cal (the 100 series items alone) and rules.rem
# (the same rules for remind), checks that morivo and remind find the same
# dates for the rules over 1990..2075 (the years remind knows), then times:
#   export-full   the whole span 1980-01-01..2099-12-31 of bench.cal, m=AE
#   export-ics    the same span as an iCalendar file, m=A
#   export-span   bench.cal over 1990..2075, m=AE
#   export-rules  rules.cal over 1990..2075, the rules' dates alone
#   remind-rules  remind over the same rules and years
# with hyperfine when it is installed, else with /usr/bin/time.
set -euo pipefail

source "$(dirname "$0")/batch_bench_setup.sh" batch-bench "$@"

full="-export:i=bench.cal,o=full.txt,r=1980/01/01-2099/12/31,m=AE"
ics="-export:i=bench.cal,o=full.ics,r=1980/01/01-2099/12/31,f=ics,m=A"
span="-export:i=bench.cal,o=span.txt,r=1990/01/01-2075/12/31,m=AE"
rules="-export:i=rules.cal,o=rules.csv,r=1990/01/01-2075/12/31,f=csv,m=A"
remind_months=$(( (2075 - 1990 + 1) * 12 ))

# Both must find the same (date, rule) pairs.
"$morivo" "$rules"
iconv -f CP932 -t UTF-8 rules.csv | tr -d '\r' | grep -E ',R[0-9]{3}$' | tr ',' ' ' | sort >morivo-dates.txt
remind -s"$remind_months" rules.rem 1990-01-01 | awk '{print $1, $NF}' | sort >remind-dates.txt
if ! cmp -s morivo-dates.txt remind-dates.txt; then
    echo "morivo and remind disagree on the rules' dates:" >&2
    diff morivo-dates.txt remind-dates.txt | head -20 >&2
    exit 1
fi
echo "rules: $(wc -l <morivo-dates.txt) dates in 1990..2075, the same in morivo and remind"

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs 5 \
        -n export-full "$morivo '$full'" \
        -n export-ics "$morivo '$ics'" \
        -n export-span "$morivo '$span'" \
        -n export-rules "$morivo '$rules'" \
        -n remind-rules "remind -s$remind_months rules.rem 1990-01-01 >/dev/null"
else
    for name in full ics span rules; do
        echo "export-$name:"
        /usr/bin/time -f "  %e s, %M KB" "$morivo" "${!name}"
    done
    echo "remind-rules:"
    /usr/bin/time -f "  %e s, %M KB" remind -s"$remind_months" rules.rem 1990-01-01 >/dev/null
fi
ls -l full.txt full.ics span.txt rules.csv | awk '{print $5, $9}'
