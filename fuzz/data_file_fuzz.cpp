// Feeds arbitrary bytes to the data file reader as the content of a file,
// saves what it read into memory, and checks that the saved file loads back
// and saves to the same bytes: whatever the reader accepts, the writer must
// put out in a form that survives a save and a reload.  A failed load must
// leave a message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileWriter.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n", what);
    std::fwrite(detail.data(), 1, detail.size(), stderr);  // NUL bytes included
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fresh documents for every input: nothing one input leaves behind can
    // hide or cause a fault in the next, and an empty document is cheap.
    morivo::TCalendarDocument first;
    morivo::TCalendarDocument second;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!first.LoadFromBytes(bytes)) {
        if (first.LoadError().empty()) Fail("a failed load left no message", "");
        return 0;
    }
    std::string saved;
    try {
        saved = morivo::EncodeDataFile(first);
    } catch (const std::exception& error) {
        Fail("a loaded document could not be saved", error.what());
    }
    if (!second.LoadFromBytes(saved)) Fail("the saved file did not load", second.LoadError());
    std::string savedAgain;
    try {
        savedAgain = morivo::EncodeDataFile(second);
    } catch (const std::exception& error) {
        Fail("the reloaded document could not be saved", error.what());
    }
    if (savedAgain != saved) Fail("saving the reloaded document gave other bytes", saved + "\n----\n" + savedAgain);
    return 0;
}
