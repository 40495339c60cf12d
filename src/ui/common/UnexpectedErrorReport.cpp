#include "ui/common/UnexpectedErrorReport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "lib/StackTrace.h"

namespace morivo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kReportHead[] = {
    "予期せぬエラーが発生しました．",
    "以下のエラー報告用データをクリップボードに出力しましたので，",
    "開発者までご一報いただければ幸いです．",
    "ご迷惑をおかけしますが，よろしくお願いいたします．",
};

struct TFreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

std::string ReadableClassName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, TFreeDeleter> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string UnexpectedErrorReportText(std::string_view className, std::string_view message,
                                      std::string_view stackTrace) {
    std::string text;
    for (std::string_view line : kReportHead) text.append(line).append(kLineEnd);
    text.append("例外: ").append(className).append(" ").append(message).append(kLineEnd);
    if (!stackTrace.empty()) text.append(stackTrace).append(kLineEnd);
    return text;
}

std::string UnexpectedErrorReportFor(const std::exception& error) {
    const auto* traced = dynamic_cast<const TracedException*>(&error);
    // Leave out this function and the guard's catch handler.
    const std::string stack = traced ? traced->StackTrace() : CaptureStackTrace(2);
    return UnexpectedErrorReportText(ReadableClassName(typeid(error)), error.what(), stack);
}

void TCommandGuard::Report(const std::string& report) noexcept {
    try {
        reporter_(report);
    } catch (...) {
        // The reporter itself failed (no display, no memory): standard error
        // is all that is left, and the program must still go on.
        std::fputs(report.c_str(), stderr);
    }
}

}  // namespace morivo
