#pragma once
// A malformed record of a data file.  Raised by the record readers and
// caught by TCalendarDocument::LoadFromFile, which turns it into LoadError;
// it never reaches the caller of the load.

#include <string>

#include "lib/StackTrace.h"

namespace morivo {

class CalendarLoadException : public TracedException {
public:
    explicit CalendarLoadException(const std::string& message);
};

}  // namespace morivo
