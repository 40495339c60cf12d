/*
 * Tests that SplitStackTrace undoes WithStackTrace: whether joined with a captured trace or with
 * none, a message comes back whole. This holds even with line breaks or text that looks like a
 * trace frame.
 */
#include "lib/StackTrace.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(StackTrace, AMessageAndItsTraceComeApartAsTheyWereJoined) {
    const std::string trace = CaptureStackTrace();
    // A captured trace starts with its frame "#0 ".
    ASSERT_EQ(trace.rfind("#0 ", 0), 0u) << trace;
    const struct {
        std::string message;
        std::string trace;
    } cases[] = {
        {"ファイル形式が違います．", trace},
        {"一行目\r\n二行目 #0 ではない", trace},
        {"ファイル形式が違います．", ""},
        {"一行目\r\n二行目", ""},
    };
    for (const auto& c : cases) {
        const TTracedMessage split = SplitStackTrace(WithStackTrace(c.message, c.trace));
        EXPECT_EQ(split.Message, c.message);
        EXPECT_EQ(split.StackTrace, c.trace);
    }
}

}  // namespace
}  // namespace morivo
