#pragma once
// The call stack of the running thread as text, for error reports that are
// read by a person long after the failure.

#include <stdexcept>
#include <string>

namespace morivo {

// At most this many frames are recorded; deeper callers are left out.
inline constexpr int kMaxStackFrames = 64;

// One frame a line, innermost first, lines joined by CR LF: "#n " and the
// frame (the function name when the module exports it, else the module and
// offset).  Leaves out this function and `skipFrames` callers above it.
// Empty when the stack cannot be read.
std::string CaptureStackTrace(int skipFrames = 0);

// An error that keeps the stack of the place that raised it.
class TracedException : public std::runtime_error {
public:
    explicit TracedException(const std::string& message);
    const std::string& StackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

// The message, and when there is a stack trace, CR LF and the trace.
std::string WithStackTrace(const std::string& message, const std::string& stackTrace);

struct TTracedMessage {
    std::string Message;
    std::string StackTrace;
};

// Takes apart what WithStackTrace joined: the trace begins at the line that
// starts with "#0 ", so a message of several lines stays whole.
TTracedMessage SplitStackTrace(const std::string& text);

}  // namespace morivo
