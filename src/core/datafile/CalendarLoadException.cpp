/*
 * Gives CalendarLoadException its constructor, passing the message to TracedException unchanged.
 */
#include "core/datafile/CalendarLoadException.h"

namespace morivo {

CalendarLoadException::CalendarLoadException(const std::string& message) : TracedException(message) {}

}  // namespace morivo
