#pragma once
// Shared by the data file tests: temporary folders, file bytes, documents
// with every kind of content, and a text form of everything a data file
// keeps, so that two documents compare with a readable difference.

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../config/TempFolder.h"
#include "core/document/CalendarDocument.h"

namespace morivo::test {

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test; test::WriteBytes comes with it.
using TTempFolder = TempFolder;

std::string ReadBytes(const std::string& path);
// The file bytes of UTF-8 lines: CP932, every line ended by CR LF.
std::string FileBytes(const std::vector<std::string>& lines);

// Everything the data file keeps of the document, one fact a line:
// memos, range items, series items with their condition trees (the fields
// written for each kind), todo entries, painted days, countdowns (series
// items as indexes) and the free memo.
std::string DescribeDocument(const TCalendarDocument& document);

// The values of a range item over start..end with its title and line colour.
TRangeItemValues RangeValues(std::string title, TDate start, TDate end, TColor lineColor = clBlack);

// Appends a series item falling on the days of the months ("3", "1-7";
// empty: every month) whose day numbers are listed ("1", "10,25"; empty:
// every day) and, when weekdays are given (1 = Sunday .. 7), on those only.
TSeriesItem& AddMonthlyItem(TCalendarDocument& document, std::string name, std::string months, std::string days,
                            std::initializer_list<int> weekdays = {});

// Memos with empty lines, range items with every optional field, series
// items with nested condition trees of every kind, todo entries, paint
// colours, countdowns, and a free memo holding header-like lines.
void FillRichDocument(TCalendarDocument& document);

// A small document of random content, every field within what the program
// can make.
void FillRandomDocument(TCalendarDocument& document, std::mt19937& random);

}  // namespace morivo::test
