#pragma once
// Shared by the data file tests: temporary folders, file bytes, documents
// with every kind of content, and a text form of everything a data file
// keeps, so that two documents compare with a readable difference.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "../config/TempFolder.h"
#include "core/CalendarDocument.h"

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

// Memos with empty lines, range items with every optional field, series
// items with nested condition trees of every kind, todo entries, paint
// colours, countdowns, and a free memo holding header-like lines.
void FillRichDocument(TCalendarDocument& document);

// A small document of random content, every field within what the program
// can make.
void FillRandomDocument(TCalendarDocument& document, std::mt19937& random);

}  // namespace morivo::test
