// The astronomical series behind the rokuyo table, against the worked
// examples of Meeus' Astronomical Algorithms (2nd ed.) and published instants.

#include <gtest/gtest.h>

#include "Astronomy.h"
#include "LunisolarCalendar.h"

namespace morivo::astronomy {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
constexpr double kArcSecond = 1.0 / 3600.0;

TEST(Astronomy, NewMoonOfTheWorkedExample) {
    // Example 49.a: the new moon of 1977 February, k = -283.
    EXPECT_NEAR(NewMoonJde(-283), 2443192.65118, 1 * kSecond);
    EXPECT_EQ(LunationOnOrAfter(2443192.0), -283);
    EXPECT_EQ(LunationOnOrAfter(2443193.0), -282);
}

TEST(Astronomy, ApparentSolarLongitudeOfTheWorkedExample) {
    // Example 25.b: 1992 October 13.0 TD, λ = 199°54'21.818".
    EXPECT_NEAR(ApparentSolarLongitude(2448908.5), 199.0 + 54.0 / 60 + 21.818 / 3600, 1 * kArcSecond);
}

TEST(Astronomy, EquinoxesAndSolsticesFallOnTheirDaysInJst) {
    // Instants published by the National Astronomical Observatory of Japan.
    const struct {
        double Degrees;
        int Year;
        unsigned Month, Day;
    } cases[] = {
        {0, 2024, 3, 20},   // 春分 2024-03-20 12:06 JST
        {90, 2024, 6, 21},  // 夏至 2024-06-21 05:51 JST
        {270, 2023, 12, 22}, // 冬至 2023-12-22 12:27 JST
        {180, 2000, 9, 23},  // 秋分 2000-09-23 02:28 JST
    };
    for (const auto& c : cases) {
        const int day = lunisolar::DaySerial(c.Year, c.Month, c.Day);
        const double jde = SolarLongitudeCrossing(c.Degrees, 2415018.5 + day - 10);
        EXPECT_EQ(lunisolar::JstDaySerial(jde), day) << c.Degrees << " " << c.Year;
    }
}

TEST(Astronomy, DeltaTFollowsTheObservedValues) {
    // Observed ΔT: 1980.0 50.5 s, 2000.0 63.8 s, 2020.0 69.4 s.
    EXPECT_NEAR(DeltaTSeconds(1980.0), 50.5, 1.0);
    EXPECT_NEAR(DeltaTSeconds(2000.0), 63.8, 0.5);
    EXPECT_NEAR(DeltaTSeconds(2020.0), 69.4, 2.5);
}

}  // namespace
}  // namespace morivo::astronomy
