/*
 * Redirects screen font roles to their print counterparts.
 */
#include "config/FontMap.h"

namespace morivo {

const TFont* TPrinterFontMap::GetFont(int index) const {
    const bool isScreenRole = index >= 0 && index < kScreenFontCount;
    // Index 3 with the flag unset answers font 13.
    if (isScreenRole && !Config().GetUseScreenFontForPrint(index)) return Config().GetFont(index + kPrintFontOffset);
    return Config().GetFont(index);
}

}  // namespace morivo
