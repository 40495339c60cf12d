/*
 * Recognizes data files by their first line alone.
 */
#include "core/datafile/DataFileFormat.h"

#include <system_error>

#include "lib/TextLines.h"

namespace morivo {

bool StartsWithSignatureLine(std::string_view head) {
    if (!head.starts_with(kDataFileSignature)) return false;
    head.remove_prefix(kDataFileSignature.size());
    // The signature must be the whole line, so a first line that only starts with it is rejected.
    return head.empty() || head.front() == '\r' || head.front() == '\n';
}

bool IsCalendarDataFile(const std::string& path) {
    try {
        return StartsWithSignatureLine(ReadFileHead(path, kSignatureLineBytes));
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace morivo
