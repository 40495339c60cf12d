// Program entry.  The window and the batch export are added as they are
// built; until then the program reports which calendar it was asked to open.
#include <cstdio>

#include "lib/CalendarDate.h"

int main(int argc, char** argv) {
    const std::string today = morivo::FormatDate(morivo::TDate::Today(), "yyyy/mm/dd (gge'年')");
    std::printf("morivo %s%s%s\n", today.c_str(), argc > 1 ? " " : "", argc > 1 ? argv[1] : "");
    return 0;
}
