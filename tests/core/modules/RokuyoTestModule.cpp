// A rokuyo module for the tests, built once per variant:
//   ROKUYO_STARTUP2_RESULT=n  exports startup2, which answers n; without it, startup
//   ROKUYO_NO_DAY_NAME        leaves getDayName out
//   ROKUYO_LONG_LABEL         labels of more than four bytes
// Labels are CP932 text.  Besides the module's own entry points it exports
// testStartupFolder and testStartupCalls for the tests to look at, and its
// cleanup appends a line to the file named by MORIVO_TEST_ROKUYO_CLEANUP_LOG.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Days before 2000-01-01 have no label.
constexpr long kFirstLabelledSerial = 36526;

// 先勝, 友引, 先負, 仏滅, 大安, 赤口
const char* const kRokuyoLabels[6] = {
    "\x90\xe6\x8f\x9f", "\x97\x46\x88\xf8", "\x90\xe6\x95\x89",
    "\x95\xa7\x96\xc5", "\x91\xe5\x88\xc0", "\x90\xd4\x8c\xfb",
};
// 大安吉 (six bytes) on even days, A大安 (five bytes, a double-byte character
// across byte four) on odd days.
const char* const kLongLabels[2] = {"\x91\xe5\x88\xc0\x8b\x67", "\x41\x91\xe5\x88\xc0"};

std::string startupFolder;
int startupCalls = 0;

}  // namespace

extern "C" {

#ifdef ROKUYO_STARTUP2_RESULT
unsigned char startup2(const char* moduleFolder) {
    startupFolder = moduleFolder;
    ++startupCalls;
    return ROKUYO_STARTUP2_RESULT;
}
#else
void startup() {
    ++startupCalls;
}
#endif

void cleanup() {
    const char* logPath = std::getenv("MORIVO_TEST_ROKUYO_CLEANUP_LOG");
    if (logPath == nullptr) return;
    if (std::FILE* log = std::fopen(logPath, "a")) {
        std::fputs("cleanup\n", log);
        std::fclose(log);
    }
}

void supportDayName() {}

#ifndef ROKUYO_NO_DAY_NAME
const char* getDayName(double date) {
    const long serial = static_cast<long>(date);
    if (serial < kFirstLabelledSerial) return nullptr;
#ifdef ROKUYO_LONG_LABEL
    return kLongLabels[serial % 2];
#else
    return kRokuyoLabels[serial % 6];
#endif
}
#endif

const char* testStartupFolder() {
    return startupFolder.c_str();
}

int testStartupCalls() {
    return startupCalls;
}

}  // extern "C"
