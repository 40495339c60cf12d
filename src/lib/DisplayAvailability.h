#pragma once
// Whether the window can hope to reach a display.  Without one the toolkit
// aborts the process; the program says why in one line and ends instead.

#include <functional>
#include <optional>
#include <string>

namespace morivo {

// The value of an environment variable, or null when it is not set.
using TEnvironmentLookup = std::function<const char*(const char*)>;

// Why no display can be reached, or nothing when one may be: a platform
// that needs none (offscreen and the like), a Wayland or X11 display named
// by the environment.
std::optional<std::string> MissingDisplayReason(const TEnvironmentLookup& environment);

}  // namespace morivo
