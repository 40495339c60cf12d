// The entry points the program looks up in a rokuyo module.  The labels come
// from a table compiled in, so there is nothing to start or clean up.

#include <cmath>
#include <cstdint>
#include <limits>

#include "RokuyoCalendar.h"

#define ROKUYO_EXPORT extern "C" __attribute__((visibility("default")))

ROKUYO_EXPORT void startup() {}

ROKUYO_EXPORT void cleanup() {}

// Tells that the module names days; the program only checks that it exists.
ROKUYO_EXPORT unsigned char supportDayName() {
    return 1;
}

// The CP932 label of the day holding the serial (a fraction is a time of
// that day), or null outside 1980..2099.
ROKUYO_EXPORT const char* getDayName(double date) {
    // Far dates (and NaN) are ruled out before the conversion to an integer.
    const double day = std::floor(date);
    if (!(day >= std::numeric_limits<std::int32_t>::min() && day <= std::numeric_limits<std::int32_t>::max())) {
        return nullptr;
    }
    const int index = morivo::rokuyo::RokuyoIndex(static_cast<std::int32_t>(day));
    return index < 0 ? nullptr : morivo::rokuyo::RokuyoLabel(index);
}
