#pragma once
// Where a batch command writes its result, by the rules a shell's
// redirection follows, so that a script may point it anywhere:
//   "-"                          standard output;
//   a device, a FIFO or a socket written into as it is, never replaced;
//   a regular file               replaced as a whole (see AtomicFile.h),
//                                through symbolic links, in place when it
//                                has several hard links;
//   a write-protected file       refused, not replaced;
//   the data file or one of its referenced files refused: a wrong o= must
//                                never destroy the data;
//   any calendar data file       refused too, open or not: one that begins
//                                with the signature line, or one the
//                                window of a running copy holds locked.

#include <optional>
#include <string>
#include <string_view>

#include "lib/AtomicFile.h"
#include "lib/FileMetadata.h"

namespace morivo {

inline constexpr std::string_view kStandardOutputName = "-";

// Why the output may not be written there (an English line for the error
// stream), or nothing.
std::optional<std::string> BatchOutputRefusal(const std::string& outputFile, const std::string& dataFile);

// Writes the bytes to the output; what of a replaced file's metadata could
// not be kept.  Throws std::system_error.
TLostMetadata WriteBatchOutput(const std::string& outputFile, std::string_view bytes);
// The same with the content made while it is written: a regular file gets
// it piece by piece, the others once it is whole, so that a content that
// fails to be made (its exception goes on to the caller) leaves every output
// as it was.
TLostMetadata WriteBatchOutput(const std::string& outputFile, const TFileContent& content);

}  // namespace morivo
