#!/usr/bin/python3
"""Writes the rokuyo of every day of 1980..2099 as an independent check of
the rokuyo module: new moons and principal terms come from PyEphem (Debian's
python3-ephem, run by /usr/bin/python3), not from the module's own
astronomy, and the calendar rule is counted here again on its own.

    make_rokuyo_ephem_data.py <output file>

One line a day, UTF-8: "yyyy/mm/dd<TAB>label<TAB>lunar date", the lunar date
as "m/d" with "閏" before a leap month's number.
"""

import datetime
import math
import sys

import ephem

FIRST_DAY = datetime.date(1980, 1, 1)
LAST_DAY = datetime.date(2099, 12, 31)
JST = 9 / 24  # days
LABELS = ["大安", "赤口", "先勝", "友引", "先負", "仏滅"]  # (month + day) % 6

# 2033-34 gives no single answer by the month-by-month rule; Japan's calendar
# makers settled on a leap 11th month.  The months beginning on these days
# take that numbering: (first day, number, leap).
SETTLED_MONTHS = {
    datetime.date(2033, 8, 25): (8, False),
    datetime.date(2033, 9, 23): (9, False),
    datetime.date(2033, 10, 23): (10, False),
    datetime.date(2033, 11, 22): (11, False),
    datetime.date(2033, 12, 22): (11, True),
    datetime.date(2034, 1, 20): (12, False),
    datetime.date(2034, 2, 19): (1, False),
}


def jst_date(when):
    """The calendar day in Japan Standard Time of an ephem date (UT)."""
    return ephem.Date(when + JST).datetime().date()


def new_moon_days(start, end):
    days = []
    when = ephem.Date(start)
    while True:
        when = ephem.next_new_moon(when)
        if when > ephem.Date(end):
            return days
        days.append(jst_date(when))
        when = ephem.Date(when + 1)


def solar_longitude(when):
    """Apparent geocentric ecliptic longitude of the Sun, degrees, of date."""
    sun = ephem.Sun(when)
    equatorial = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=when)
    return math.degrees(ephem.Ecliptic(equatorial, epoch=when).lon)


def crossing(degrees, start):
    """The instant after start when the Sun's longitude reaches degrees."""
    when = float(start) + ((degrees - solar_longitude(start)) % 360) / 360 * 365.2422
    for _ in range(30):
        step = ((degrees - solar_longitude(when) + 180) % 360 - 180) / 360 * 365.2422
        when += step
        if abs(step) < 1e-7:
            break
    return ephem.Date(when)


def principal_terms(start, end):
    """(JST day, month named) of every principal term: 雨水 (330°) names the
    1st month, 春分 (0°) the 2nd, ... 冬至 (270°) the 11th."""
    terms = []
    degrees = math.ceil(solar_longitude(ephem.Date(start)) / 30) * 30 % 360
    when = crossing(degrees, ephem.Date(start))
    while when <= ephem.Date(end):
        terms.append((jst_date(when), (degrees + 30) % 360 // 30 + 1))
        degrees = (degrees + 30) % 360
        when = crossing(degrees, ephem.Date(when + 1))
    return terms


def lunar_months(start, end):
    """[(first day, number, leap)] counted from each 11th month (the one
    holding 冬至) to the next: thirteen months between them take a leap
    month, the first of them holding no principal term."""
    firsts = new_moon_days(start, end)
    terms = principal_terms(start, end)
    held = [[number for day, number in terms if firsts[i] <= day < firsts[i + 1]] for i in range(len(firsts) - 1)]
    elevenths = [i for i, numbers in enumerate(held) if 11 in numbers]
    months = []
    for a, b in zip(elevenths, elevenths[1:]):
        if b - a not in (12, 13):
            raise SystemExit(f"{b - a} months from {firsts[a]}")
        leap = next(i for i in range(a + 1, b) if not held[i]) if b - a == 13 else None
        number = 11
        months.append([firsts[a], 11, False])
        for i in range(a + 1, b):
            if i != leap:
                number = number % 12 + 1
            months.append([firsts[i], number, i == leap])
    for month in months:
        if month[0] in SETTLED_MONTHS:
            month[1], month[2] = SETTLED_MONTHS[month[0]]
    return months


def main():
    months = lunar_months(datetime.date(1978, 11, 1), datetime.date(2101, 3, 1))
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as out:
        index = 0
        day = FIRST_DAY
        while day <= LAST_DAY:
            while months[index + 1][0] <= day:
                index += 1
            first, number, leap = months[index]
            lunar_day = (day - first).days + 1
            lunar_date = f"{'閏' if leap else ''}{number}/{lunar_day}"
            out.write(f"{day:%Y/%m/%d}\t{LABELS[(number + lunar_day) % 6]}\t{lunar_date}\n")
            day += datetime.timedelta(days=1)


if __name__ == "__main__":
    main()
