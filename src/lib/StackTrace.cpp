/*
 * Captures the running thread's stack as numbered lines with readable names, and joins messages
 * with traces and splits them apart. CaptureStackTrace gets addresses from backtrace and text from
 * backtrace_symbols, then passes each line through ReadableFrame. TracedException records a trace
 * when it is built. SplitStackTrace finds the trace that WithStackTrace appended by its "#0 "
 * line.
 */
#include "lib/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace morivo {
namespace {

struct TFreeDeleter {
    // backtrace_symbols and __cxa_demangle return malloc'd memory, so both are released with free.
    void operator()(void* p) const { std::free(p); }
};

// backtrace_symbols gives "module(mangled+0x1f) [0x...]"; the mangled name
// is replaced by its readable form when it can be demangled.
std::string ReadableFrame(std::string_view frame) {
    const auto open = frame.find('(');
    const auto plus = frame.find('+', open == std::string_view::npos ? 0 : open);
    // A frame with no "(", no offset, or nothing between "(" and "+" is returned unchanged.
    if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) return std::string(frame);
    const std::string mangled(frame.substr(open + 1, plus - open - 1));
    int status = 0;
    // With a null buffer __cxa_demangle allocates the result; a nonzero status means the name is
    // not a mangled C++ name, such as a plain C name.
    const std::unique_ptr<char, TFreeDeleter> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status));
    if (status != 0 || !name) return std::string(frame);
    // Keeps the module with its "(", and the "+offset) [address]" tail, around the readable name.
    return std::string(frame.substr(0, open + 1)) + name.get() + std::string(frame.substr(plus));
}

}  // namespace

std::string CaptureStackTrace(int skipFrames) {
    std::array<void*, kMaxStackFrames> addresses{};
    const int count = ::backtrace(addresses.data(), kMaxStackFrames);
    const std::unique_ptr<char*, TFreeDeleter> symbols(::backtrace_symbols(addresses.data(), count));
    if (!symbols) return {};
    std::string text;
    // Frame 0 is this function.
    for (int i = 1 + skipFrames, number = 0; i < count; ++i, ++number) {
        // CR LF separates lines without ending the last one, which SplitStackTrace relies on.
        if (!text.empty()) text += "\r\n";
        text += "#" + std::to_string(number) + " " + ReadableFrame(symbols.get()[i]);
    }
    return text;
}

TracedException::TracedException(const std::string& message)
    : std::runtime_error(message), stackTrace_(CaptureStackTrace(1)) {}

std::string WithStackTrace(const std::string& message, const std::string& stackTrace) {
    if (stackTrace.empty()) return message;
    return message + "\r\n" + stackTrace;
}

TTracedMessage SplitStackTrace(const std::string& text) {
    constexpr std::string_view kTraceStart = "\r\n#0 ";
    const auto start = text.find(kTraceStart);
    if (start == std::string::npos) return {text, {}};
    // start + 2 drops the CR LF, so the trace begins at "#0 "; earlier message lines that do not
    // start with "#0 " stay in the message.
    return {text.substr(0, start), text.substr(start + 2)};
}

}  // namespace morivo
