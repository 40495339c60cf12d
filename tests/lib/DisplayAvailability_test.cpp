/*
 * Tests MissingDisplayReason, which reads environment variables through a lookup function. It
 * returns a one-line reason when no display can be reached, or nothing when one can.
 */
#include "lib/DisplayAvailability.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace morivo {
namespace {

TEST(DisplayAvailability, ADisplayIsNeededUnlessThePlatformNeedsNone) {
    using TEnvironment = std::map<std::string, std::string>;
    // With QT_QPA_PLATFORM unset or empty, a non-empty DISPLAY or WAYLAND_DISPLAY is enough.
    // offscreen and minimal need neither. For xcb or wayland, only that platform's own variable
    // counts, even with a ':' option or as the first of a ';' list.
    const struct {
        TEnvironment environment;
        bool reachable;
    } cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "minimal"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":1"}}, true},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", "w"}}, true},
        {{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}}, true},
    };
    for (const auto& c : cases) {
        // Works like getenv: null for a name that is not set.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        const auto reason = MissingDisplayReason(lookup);
        EXPECT_EQ(!reason.has_value(), c.reachable) << testing::PrintToString(c.environment);
        if (reason) {
            // The reason must be a single line.
            EXPECT_EQ(reason->find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace morivo
