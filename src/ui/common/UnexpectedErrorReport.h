#pragma once
// The report of an unexpected error, and the guard that every command and
// event handler of the window runs behind: an exception that escapes the
// command becomes the report (shown in an error box and put on the
// clipboard by the reporter the window installs), and never leaves a Qt
// event handler.  After the report the program goes on.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace morivo {

// The report: four fixed lines, "例外: " with the class name, a blank and the
// message, then one line per stack frame; every line ends in CR LF.
std::string UnexpectedErrorReportText(std::string_view className, std::string_view message,
                                      std::string_view stackTrace);
// The report of a caught exception: its dynamic class name, its message and
// the stack it was raised from (an TracedException keeps it; for others the
// stack of the place that caught it is the best there is).
std::string UnexpectedErrorReportFor(const std::exception& error);

class TCommandGuard {
public:
    using TReporter = std::function<void(const std::string& report)>;

    explicit TCommandGuard(TReporter reporter) : reporter_(std::move(reporter)) {}

    // Runs the command; an exception it raises goes to the reporter.
    template <class Command>
    void Run(Command&& command) noexcept {
        try {
            std::forward<Command>(command)();
        } catch (const std::exception& error) {
            Report(UnexpectedErrorReportFor(error));
        } catch (...) {
            Report(UnexpectedErrorReportText("unknown", "", ""));
        }
    }

    // A slot for connect() that runs `command` behind the guard, with the
    // signal's arguments when it takes them.
    template <class Command>
    auto Slot(Command command) {
        return [this, command](auto&&... args) {
            Run([&] {
                if constexpr (std::is_invocable_v<const Command&, decltype(args)...>) command(args...);
                else command();
            });
        };
    }

private:
    void Report(const std::string& report) noexcept;

    TReporter reporter_;
};

}  // namespace morivo
