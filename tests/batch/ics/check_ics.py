#!/usr/bin/python3
"""The iCalendar export as another calendar program reads it.

Runs the real morivo batch export (f=ics, and f=csv for comparison) over the
files make_ics_fixtures writes and over the shipped sample, then reads every
file with python3-icalendar, a reader that shares nothing with libical.

    check_ics.py <morivo> <make_ics_fixtures> <holidays.txt> <sample.cal>
"""

import collections
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from icalendar import Calendar

MORIVO, MAKE_FIXTURES, HOLIDAYS, SAMPLE = sys.argv[1:5]
del sys.argv[1:5]

D = datetime.date


def run_export(folder, data_file, output, date_range, fmt="ics", flags="A"):
    """The batch export into `output`; the program copy reads no settings."""
    parameters = f"-export:i={data_file},o={output},r={date_range},f={fmt},m={flags}"
    result = subprocess.run([os.path.join(folder, "morivo"), parameters], capture_output=True,
                            env={k: v for k, v in os.environ.items()
                                 if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")})
    if result.returncode != 0:
        raise AssertionError(f"{parameters} failed: {result.stderr.decode(errors='replace')}")
    with open(output, "rb") as file:
        return file.read()


def parse(data):
    calendar = Calendar.from_ical(data)
    for component in calendar.walk():
        if component.errors:
            raise AssertionError(f"{component.name}: {component.errors}")
    return calendar


def text(component, name):
    value = component.get(name)
    return None if value is None else str(value)


def day(component, name):
    return component.decoded(name)


def categories(component):
    value = component.get("CATEGORIES")
    return None if value is None else value.to_ical().decode()


def events(calendar):
    return list(calendar.walk("VEVENT"))


def series_pairs_from_ics(calendar):
    """(date, text) of every series item as the CSV export shows it: the day
    names of a day joined by ", " in their order, each plan on its own."""
    pairs = collections.Counter()
    day_names = collections.OrderedDict()
    for event in events(calendar):
        start = day(event, "DTSTART")
        if text(event, "TRANSP") == "TRANSPARENT":
            day_names.setdefault(start, []).append(text(event, "SUMMARY"))
        else:
            pairs[(start, text(event, "SUMMARY"))] += 1
    for start, names in day_names.items():
        pairs[(start, ", ".join(names))] += 1
    return pairs


def csv_field(field):
    """A field that held the separator stands in single quotes, inner ones
    doubled."""
    if len(field) >= 2 and field[0] == "'" and field[-1] == "'":
        return field[1:-1].replace("''", "'")
    return field


def pairs_from_csv(data):
    pairs = collections.Counter()
    for line in data.decode("cp932").split("\r\n"):
        if not line:
            continue
        date_text, field = line.split(",", 1)
        if not field:
            continue
        pairs[(datetime.datetime.strptime(date_text, "%Y/%m/%d").date(), csv_field(field))] += 1
    return pairs


class IcsExportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="morivo-ics-")
        cls.folder = cls.temp.name
        shutil.copy(MORIVO, os.path.join(cls.folder, "morivo"))
        shutil.copy(HOLIDAYS, os.path.join(cls.folder, "holidays.txt"))
        subprocess.run([MAKE_FIXTURES, SAMPLE, HOLIDAYS, cls.folder], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def export(self, name, data_file, date_range, fmt="ics", flags="A"):
        """The export's bytes; an iCalendar file is checked for its form."""
        output = os.path.join(self.folder, name)
        data = run_export(self.folder, os.path.join(self.folder, data_file), output, date_range, fmt, flags)
        if fmt == "ics":
            self.assert_utf8_crlf_lines_of_75_octets(name, data)
        return data

    def assert_utf8_crlf_lines_of_75_octets(self, name, data):
        data.decode("utf-8")
        self.assertTrue(data.endswith(b"\r\n"), name)
        lines = data[:-2].split(b"\r\n")
        self.assertNotIn(b"\n", b"".join(lines), f"{name}: a bare line feed")
        longest = max(lines, key=len)
        self.assertLessEqual(len(longest), 75, f"{name}: {longest!r}")
        for line in lines:
            line.decode("utf-8")  # a fold never splits a character

    def content(self):
        return parse(self.export("content.ics", "content.cal", "2026/03/01-2026/03/31"))

    def test_series_items_match_the_csv_export_over_1990_to_2050(self):
        ics = parse(self.export("series.ics", "series.cal", "1990/01/01-2050/12/31"))
        # With E the days holding a holiday alone are listed too (and the
        # empty days, as empty fields).
        csv = pairs_from_csv(self.export("series.csv", "series.cal", "1990/01/01-2050/12/31", fmt="csv", flags="AE"))
        from_ics = series_pairs_from_ics(ics)
        self.assertGreater(sum(csv.values()), 10000)
        self.assertEqual(from_ics - csv, collections.Counter(), "in the ics only")
        self.assertEqual(csv - from_ics, collections.Counter(), "in the csv only")
        # The comma label went through the CSV quoting and came back.
        self.assertIn((D(2030, 5, 10), "資源ごみ, 古紙"), from_ics)

    def test_range_items_span_their_dates_once(self):
        spans = {text(e, "SUMMARY"): (day(e, "DTSTART"), day(e, "DTEND"), text(e, "COLOR"))
                 for e in events(self.content()) if "-range-" in text(e, "UID")}
        self.assertEqual(spans, {
            # starts before the range: its whole period, DTEND the day after its end
            "春の研修（前半）": (D(2026, 2, 25), D(2026, 3, 6), "red"),
            "出張（大阪）": (D(2026, 3, 10), D(2026, 3, 13), "green"),
            # covers the range and more
            "新年度準備": (D(2026, 1, 5), D(2026, 5, 1), "blue"),
        })

    def test_memos_keep_japanese_text_escapes_and_lines(self):
        memos = {day(e, "DTSTART"): e for e in events(self.content()) if "-memo-" in text(e, "UID")}
        first = memos[D(2026, 3, 2)]
        self.assertEqual(text(first, "SUMMARY"),
                         "東京本社 第三会議室で四半期の業績報告会を開催します（資料は前日までに共有フォルダへ）")
        self.assertEqual(text(first, "DESCRIPTION"),
                         "\n東京本社 第三会議室で四半期の業績報告会を開催します（資料は前日までに共有フォルダへ）\n"
                         "①受付 \uff5e9:30 ②開会 10:00\u3000※全角スペースあり")
        self.assertEqual(day(first, "DTEND"), D(2026, 3, 3))
        self.assertEqual(text(memos[D(2026, 3, 9)], "SUMMARY"), "会費: 1,000円; 詳細は C:\\docs\\会費.txt を参照")
        self.assertEqual(sorted(memos), [D(2026, 3, 2), D(2026, 3, 9), D(2026, 3, 31)])

    def test_todos_are_due_on_their_first_date_in_the_range(self):
        todos = {text(t, "SUMMARY"): (day(t, "DUE"), text(t, "STATUS")) for t in self.content().walk("VTODO")}
        self.assertEqual(todos, {
            "報告書の提出 2/27 と 3/20": (D(2026, 3, 20), "NEEDS-ACTION"),
            "会場の予約 3/4": (D(2026, 3, 4), "COMPLETED"),
        })

    def test_day_names_and_plans(self):
        content = self.content()
        holidays = [(day(e, "DTSTART"), text(e, "SUMMARY"), categories(e)) for e in events(content)
                    if text(e, "TRANSP") == "TRANSPARENT"]
        self.assertEqual(holidays, [(D(2026, 3, 20), "春分の日", "祝日")])
        mondays = sorted(day(e, "DTSTART") for e in events(content) if text(e, "SUMMARY") == "朝会")
        self.assertEqual(mondays, [D(2026, 3, 2), D(2026, 3, 9), D(2026, 3, 16), D(2026, 3, 23), D(2026, 3, 30)])

    def test_emoji_survive_folding(self):
        with open(os.path.join(self.folder, "emoji.ics"), "rb") as file:
            data = file.read()
        self.assert_utf8_crlf_lines_of_75_octets("emoji.ics", data)
        self.assertIn("🎈😀".encode(), data.replace(b"\r\n ", b""))
        self.assertGreater(data.count(b"\r\n "), 1, "the memo was not folded")
        calendar = parse(data)
        memo, trip = [e for e in events(calendar) if text(e, "TRANSP") != "TRANSPARENT"]
        self.assertEqual(text(memo, "SUMMARY"), "誕生日🎂🎉")
        self.assertEqual(text(memo, "DESCRIPTION"), "誕生日🎂🎉\n" + "a" * 40 + "🎈😀" * 10)
        self.assertEqual(text(trip, "SUMMARY"), "旅行✈🏖")
        self.assertEqual([text(t, "SUMMARY") for t in calendar.walk("VTODO")], ["🎁を買う 3/10"])
        self.assertEqual(text(calendar, "X-WR-CALNAME"), "Morivo")

    def test_exporting_twice_gives_the_same_uids(self):
        def uids(name):
            calendar = parse(self.export(name, "content.cal", "2026/03/01-2026/03/31"))
            return [text(c, "UID") for c in calendar.walk() if c.name in ("VEVENT", "VTODO")]
        first = uids("content-1.ics")
        self.assertEqual(len(first), len(set(first)), "UIDs repeat within one export")
        self.assertEqual(uids("content-2.ics"), first)
        # A memo keeps its UID when a wider range is exported.
        wider = parse(self.export("content-wide.ics", "content.cal", "2026/01/01-2026/12/31"))
        self.assertTrue(set(first) <= {text(c, "UID") for c in wider.walk() if c.name in ("VEVENT", "VTODO")})

    def test_an_empty_range_gives_a_valid_empty_calendar(self):
        data = self.export("empty.ics", "content.cal", "1985/06/03-1985/06/04")
        calendar = parse(data)
        self.assertEqual([c.name for c in calendar.walk()], ["VCALENDAR"])
        self.assertEqual(text(calendar, "VERSION"), "2.0")
        self.assertEqual(text(calendar, "X-WR-CALNAME"), "content")
        self.assertTrue(text(calendar, "PRODID"))

    def test_the_sample_reads_as_a_calendar(self):
        calendar = parse(self.export("sample.ics", SAMPLE, "2026/01/01-2027/12/31", flags="AR"))
        kinds = collections.Counter(c.name for c in calendar.walk())
        self.assertEqual(kinds["VTODO"], 5)
        self.assertGreater(kinds["VEVENT"], 500)


if __name__ == "__main__":
    unittest.main(verbosity=2)
