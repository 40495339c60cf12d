/*
 * Maps the batch export's key=value items onto a TExportParam. The tables map the values of f, d
 * and m to a format, a FormatDate pattern and flag bits. ReadExportKey handles only those three
 * keys and returns false for any other.
 */
#include "core/exchange/ExportParam.h"

#include <array>

namespace morivo {
namespace {

// A d= key selects its pattern; for example, "jmd" gives "m'月'd'日'".
constexpr std::array<TBatchChoice<std::string_view>, 10> kDayStyles{{
    {"ymmdd", "yyyy/mm/dd"},
    {"ymd", "yyyy/m/d"},
    {"mmdd", "mm/dd"},
    {"md", "m/d"},
    {"jymmdd", "yyyy'年'mm'月'dd'日'"},
    {"jymd", "yyyy'年'm'月'd'日'"},
    {"jmmdd", "mm'月'dd'日'"},
    {"jmd", "m'月'd'日'"},
    {"jgmmdd", "gge'年'mm'月'dd'日'"},
    {"jgmd", "gge'年'm'月'd'日'"},
}};

constexpr std::array<TBatchChoice<TExportFormat>, 4> kFormatNames{{
    {"txt", TExportFormat::Text},
    {"csv", TExportFormat::Csv},
    {"tab", TExportFormat::Tab},
    {"ics", TExportFormat::ICalendar},
}};

struct TFlagLetter {
    char Letter;
    TExportFlags Flag;
};

// Each letter is tested separately, so their order does not matter. The test is case-sensitive, so
// "n" sets nothing.
constexpr std::array<TFlagLetter, 5> kFlagLetters{{
    {'N', ExportFlag::Weekday},
    {'A', ExportFlag::RangeSeriesTodo},
    {'R', ExportFlag::References},
    {'E', ExportFlag::EmptyDays},
    {'C', ExportFlag::DateOnFirstRow},
}};

// Letters may stand anywhere and repeat; other characters are ignored.
void ReadFlags(TExportParam& params, std::string_view value) {
    for (const TFlagLetter& letter : kFlagLetters) {
        // Bits only accumulate. For example, "m=NAx" gives 16|4 = 20.
        if (value.find(letter.Letter) != std::string_view::npos) params.Flags |= letter.Flag;
    }
}

bool ReadExportKey(TExportParam& params, std::string_view key, std::string_view value) {
    // The prefix is used for the error message when the value is not in the table.
    if (key == "f") ReadBatchChoice(params, kFormatNames, value, "Unsupported format type: ", params.FormatType);
    else if (key == "d") ReadBatchChoice(params, kDayStyles, value, "Unsupported daystyle type: ", params.DayFormat);
    else if (key == "m") ReadFlags(params, value);
    else return false;
    return true;
}

}  // namespace

TExportParam ParseExportParams(std::string_view text, TDate today) {
    return ReadBatchParams<TExportParam>(text, today, ReadExportKey);
}

}  // namespace morivo
