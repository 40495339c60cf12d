#include "lib/DisplayAvailability.h"

#include <string_view>

namespace morivo {
namespace {

bool IsSet(const TEnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> MissingDisplayReason(const TEnvironmentLookup& environment) {
    const bool x11 = IsSet(environment, "DISPLAY");
    const bool wayland = IsSet(environment, "WAYLAND_DISPLAY");
    const char* platformValue = environment("QT_QPA_PLATFORM");
    // "xcb:option=..." names the platform before the colon; a list separated
    // by ";" is tried in order, so its first entry decides here.
    std::string_view platform = platformValue != nullptr ? platformValue : "";
    platform = platform.substr(0, platform.find_first_of(":;"));
    if (platform == "xcb" && !x11) return "no X11 display: DISPLAY is not set";
    if (platform.starts_with("wayland") && !wayland) return "no Wayland display: WAYLAND_DISPLAY is not set";
    if (platform.empty() && !x11 && !wayland) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return std::nullopt;
}

}  // namespace morivo
