#!/usr/bin/env python3
"""Writes data/holidays.txt, the public holidays of Japan from 1980-01-01 to 2099-12-31.

Run from any directory (Python 3.8 or later, standard library only):

    python3 tools/make_holidays.py            # writes data/holidays.txt beside this folder
    python3 tools/make_holidays.py OUT.txt    # writes OUT.txt instead

The file holds one line per holiday, sorted by date: "yyyy/mm/dd", a TAB and the name as the Cabinet Office
publishes it; CP932 bytes, CR LF line ends.  The program reads at most 3001 lines of it.

The days follow the national holiday law in each year's wording, the special laws for the one-off days and the
Olympic moves of 2020 and 2021.  The equinox days are not fixed by law until announced a year ahead; for every
year the usual astronomical approximation, valid 1980..2099, stands in for the announcement.
"""

import datetime
import pathlib
import sys

FIRST_YEAR = 1980
LAST_YEAR = 2099
MAX_LINES = 3001  # lines the program reads

SUBSTITUTE = "振替休日"
CITIZENS_HOLIDAY = "休日"

# From 2007 a Sunday holiday moves to the next day that is not a holiday; before, only to the next day.
SUBSTITUTE_CHAIN_START = datetime.date(2007, 1, 1)
# A day between two holidays has been a holiday since the law of 1985-12-27 (first case: 1988-05-04).
CITIZENS_HOLIDAY_START = datetime.date(1985, 12, 27)
SUNDAY = 6  # datetime.date.weekday(): Monday 0 .. Sunday 6


def fixed(month, day):
    return lambda year: datetime.date(year, month, day)


def nth_monday(month, n):
    """The n-th Monday (n 1..4) of the month."""
    def rule(year):
        first = datetime.date(year, month, 1)
        return first + datetime.timedelta(days=(7 - first.weekday()) % 7 + 7 * (n - 1))
    return rule


def equinox(base):
    """Day of the equinox: int(base + 0.242194 * (y - 1980)) - int((y - 1980) / 4), for 1980..2099."""
    def day(year):
        offset = year - 1980
        return int(base + 0.242194 * offset) - offset // 4
    return day


spring_day = equinox(20.8431)
autumn_day = equinox(23.2488)

# (first year, last year, name, date of the year); the years are inclusive.
RULES = [
    (FIRST_YEAR, LAST_YEAR, "元日", fixed(1, 1)),
    (FIRST_YEAR, 1999, "成人の日", fixed(1, 15)),
    (2000, LAST_YEAR, "成人の日", nth_monday(1, 2)),
    (FIRST_YEAR, LAST_YEAR, "建国記念の日", fixed(2, 11)),
    (FIRST_YEAR, 1988, "天皇誕生日", fixed(4, 29)),
    (1989, 2018, "天皇誕生日", fixed(12, 23)),
    (2020, LAST_YEAR, "天皇誕生日", fixed(2, 23)),
    (FIRST_YEAR, LAST_YEAR, "春分の日", lambda year: datetime.date(year, 3, spring_day(year))),
    (1989, 2006, "みどりの日", fixed(4, 29)),
    (2007, LAST_YEAR, "昭和の日", fixed(4, 29)),
    (FIRST_YEAR, LAST_YEAR, "憲法記念日", fixed(5, 3)),
    (2007, LAST_YEAR, "みどりの日", fixed(5, 4)),
    (FIRST_YEAR, LAST_YEAR, "こどもの日", fixed(5, 5)),
    (1996, 2002, "海の日", fixed(7, 20)),
    (2003, 2019, "海の日", nth_monday(7, 3)),
    (2022, LAST_YEAR, "海の日", nth_monday(7, 3)),
    (2016, 2019, "山の日", fixed(8, 11)),
    (2022, LAST_YEAR, "山の日", fixed(8, 11)),
    (FIRST_YEAR, 2002, "敬老の日", fixed(9, 15)),
    (2003, LAST_YEAR, "敬老の日", nth_monday(9, 3)),
    (FIRST_YEAR, LAST_YEAR, "秋分の日", lambda year: datetime.date(year, 9, autumn_day(year))),
    (FIRST_YEAR, 1999, "体育の日", fixed(10, 10)),
    (2000, 2019, "体育の日", nth_monday(10, 2)),
    (2022, LAST_YEAR, "スポーツの日", nth_monday(10, 2)),
    (FIRST_YEAR, LAST_YEAR, "文化の日", fixed(11, 3)),
    (FIRST_YEAR, LAST_YEAR, "勤労感謝の日", fixed(11, 23)),
]

# Days set by their own laws; they count as holidays for the substitute and the in-between rules.  In 2020 and
# 2021 海の日, スポーツの日 and 山の日 were moved next to the Olympic Games.
ONE_OFF_DAYS = [
    (datetime.date(1989, 2, 24), "昭和天皇の大喪の礼"),
    (datetime.date(1990, 11, 12), "即位礼正殿の儀"),
    (datetime.date(1993, 6, 9), "皇太子徳仁親王の結婚の儀"),
    (datetime.date(2019, 5, 1), "天皇の即位の日"),
    (datetime.date(2019, 10, 22), "即位礼正殿の儀の行われる日"),
    (datetime.date(2020, 7, 23), "海の日"),
    (datetime.date(2020, 7, 24), "スポーツの日"),
    (datetime.date(2020, 8, 10), "山の日"),
    (datetime.date(2021, 7, 22), "海の日"),
    (datetime.date(2021, 7, 23), "スポーツの日"),
    (datetime.date(2021, 8, 8), "山の日"),
]


def add_holiday(holidays, date, name):
    if date in holidays:
        raise ValueError(f"{date}: both {holidays[date]} and {name}")
    holidays[date] = name


def national_holidays():
    """The named holidays of every year, before substitutes and in-between days."""
    holidays = {}
    for first, last, name, date_of in RULES:
        for year in range(first, last + 1):
            add_holiday(holidays, date_of(year), name)
    for date, name in ONE_OFF_DAYS:
        add_holiday(holidays, date, name)
    return holidays


def substitute_for(sunday_holiday, national):
    """The substitute day for a holiday that falls on a Sunday, or None."""
    day = sunday_holiday + datetime.timedelta(days=1)
    if sunday_holiday < SUBSTITUTE_CHAIN_START:
        return None if day in national else day
    for _ in range(7):  # a week of holidays in a row never happens
        if day not in national:
            return day
        day += datetime.timedelta(days=1)
    raise ValueError(f"no substitute day found for {sunday_holiday}")


def substitute_days(national):
    substitutes = set()
    for date in national:
        if date.weekday() == SUNDAY:
            day = substitute_for(date, national)
            if day is not None:
                substitutes.add(day)
    return substitutes


def is_citizens_holiday(day, national, substitutes):
    """A day between two holidays that is not already a holiday; until 2006 a Sunday did not count."""
    if day < CITIZENS_HOLIDAY_START or day in national or day in substitutes:
        return False
    if day < SUBSTITUTE_CHAIN_START and day.weekday() == SUNDAY:
        return False
    one_day = datetime.timedelta(days=1)
    return day - one_day in national and day + one_day in national


def all_holidays():
    national = national_holidays()
    substitutes = substitute_days(national)
    holidays = dict(national)
    for day in substitutes:
        add_holiday(holidays, day, SUBSTITUTE)
    for date in national:
        day = date + datetime.timedelta(days=1)
        if is_citizens_holiday(day, national, substitutes):
            add_holiday(holidays, day, CITIZENS_HOLIDAY)
    return holidays


def holiday_lines():
    first = datetime.date(FIRST_YEAR, 1, 1)
    last = datetime.date(LAST_YEAR, 12, 31)
    return [f"{date:%Y/%m/%d}\t{name}" for date, name in sorted(all_holidays().items()) if first <= date <= last]


def main(argv):
    default = pathlib.Path(__file__).resolve().parent.parent / "data" / "holidays.txt"
    out = pathlib.Path(argv[1]) if len(argv) > 1 else default
    lines = holiday_lines()
    if len(lines) > MAX_LINES:
        raise ValueError(f"{len(lines)} lines; the program reads only {MAX_LINES}")
    out.write_bytes("".join(line + "\r\n" for line in lines).encode("cp932"))
    print(f"{out}: {len(lines)} holidays")


if __name__ == "__main__":
    main(sys.argv)
