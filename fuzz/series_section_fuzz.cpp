// Feeds arbitrary bytes to the series section reader as the lines of a data
// file, writes what it read, and checks that reading the written lines back
// and writing them again gives the same lines: whatever the reader accepts,
// the writer must put out in a form that survives a save and a reload.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"
#include "series/SeriesItemSerializer.h"

namespace {

// A fixed day, so that the defaults of missing dates do not change between
// the two readings.
constexpr morivo::TDate kToday = morivo::TDate::FromYmd(2024, 4, 1);

std::vector<std::string> WriteAll(const morivo::TSeriesItemList& items) {
    std::vector<std::string> lines;
    morivo::WriteSeriesItems(items, lines);
    return lines;
}

std::ptrdiff_t LastIndex(const std::vector<std::string>& lines) {
    return static_cast<std::ptrdiff_t>(lines.size()) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = morivo::SplitLines(morivo::DecodeCp932(bytes));
    std::vector<std::string> written;
    try {
        written = WriteAll(*morivo::ReadSeriesItems(lines, 0, LastIndex(lines), kToday));
    } catch (const std::runtime_error&) {
        return 0;  // a colour or base date that is not one: the load fails, as it must
    }
    const auto reread = morivo::ReadSeriesItems(written, 0, LastIndex(written), kToday);
    if (WriteAll(*reread) != written) std::abort();
    return 0;
}
