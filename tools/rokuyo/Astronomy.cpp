/*
 * Computes the instant of a given new moon and the Sun's apparent ecliptic longitude in Dynamical
 * Time, and converts such instants to Universal Time. NewMoonJde adds a correction of periodic and
 * planetary terms to a mean lunation time, and LunationOnOrAfter searches lunation numbers upward
 * with it. ApparentSolarLongitude sums the truncated series tables into the Earth's heliocentric
 * longitude, turns that into the Sun's geocentric longitude and adds the frame, nutation and
 * aberration terms. SolarLongitudeCrossing inverts that longitude by iteration. All tables are
 * constants and no function keeps mutable state, so calls may come in any order.
 */
#include "Astronomy.h"

#include <cmath>
#include <numbers>
#include <span>

namespace morivo::astronomy {

namespace {

// Julian Day of the J2000.0 epoch; tau in Julian millennia and t in Julian centuries are both
// measured from it.
constexpr double kJ2000 = 2451545.0;
constexpr double kDegree = std::numbers::pi / 180.0;
// Degrees per arc second, for the coefficients given in arc seconds.
constexpr double kArcSecond = 1.0 / 3600.0;
// kSynodicMonth steps the mean new moon per lunation; kTropicalYear turns degrees of solar
// longitude into days for SolarLongitudeCrossing.
constexpr double kSynodicMonth = 29.530588861;
constexpr double kTropicalYear = 365.2422;

// fmod keeps the sign of its argument, so a negative angle needs 360 added: -30 stays -30 after
// fmod and becomes 330.
double Normalized(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

// Degrees reduced to (-180, 180]: the signed distance still to go.
double SignedDifference(double degrees) {
    // 350 becomes -10 and 190 becomes -170, so a target just behind the current angle gives a
    // small backward step, not almost a full turn.
    const double reduced = Normalized(degrees);
    return reduced > 180.0 ? reduced - 360.0 : reduced;
}

double SinDeg(double degrees) {
    return std::sin(degrees * kDegree);
}

// ---- New moon -----------------------------------------------------------

double NewMoonCorrection(double k) {
    // t is in Julian centuries through the 1236.85 lunations in one; the angles below are degrees,
    // linear in k with small t-power terms, and e scales each term whose argument includes m.
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double mm = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
    const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double omega = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

    // Periodic terms in days; the angles are not reduced first, since std::sin accepts any
    // argument.
    double sum = -0.40720 * SinDeg(mm) + 0.17241 * e * SinDeg(m) + 0.01608 * SinDeg(2 * mm) +
                 0.01039 * SinDeg(2 * f) + 0.00739 * e * SinDeg(mm - m) - 0.00514 * e * SinDeg(mm + m) +
                 0.00208 * e * e * SinDeg(2 * m) - 0.00111 * SinDeg(mm - 2 * f) - 0.00057 * SinDeg(mm + 2 * f) +
                 0.00056 * e * SinDeg(2 * mm + m) - 0.00042 * SinDeg(3 * mm) + 0.00042 * e * SinDeg(m + 2 * f) +
                 0.00038 * e * SinDeg(m - 2 * f) - 0.00024 * e * SinDeg(2 * mm - m) - 0.00017 * SinDeg(omega) -
                 0.00007 * SinDeg(mm + 2 * m) + 0.00004 * SinDeg(2 * mm - 2 * f) + 0.00004 * SinDeg(3 * m) +
                 0.00003 * SinDeg(mm + m - 2 * f) + 0.00003 * SinDeg(2 * mm + 2 * f) -
                 0.00003 * SinDeg(mm + m + 2 * f) + 0.00003 * SinDeg(mm - m + 2 * f) -
                 0.00002 * SinDeg(mm - m - 2 * f) - 0.00002 * SinDeg(3 * mm + m) + 0.00002 * SinDeg(4 * mm);

    // Planetary arguments: base angle, rate per lunation, rate in T², and
    // the amplitude in days.
    struct TPlanetaryTerm {
        double Base, Rate, Quadratic, Amplitude;
    };
    static constexpr TPlanetaryTerm kPlanetary[] = {
        {299.77, 0.107408, -0.009173, 0.000325}, {251.88, 0.016321, 0, 0.000165},
        {251.83, 26.651886, 0, 0.000164},        {349.42, 36.412478, 0, 0.000126},
        {84.66, 18.206239, 0, 0.000110},         {141.74, 53.303771, 0, 0.000062},
        {207.14, 2.453732, 0, 0.000060},         {154.84, 7.306860, 0, 0.000056},
        {34.52, 27.261239, 0, 0.000047},         {207.19, 0.121824, 0, 0.000042},
        {291.34, 1.844379, 0, 0.000040},         {161.72, 24.198154, 0, 0.000037},
        {239.56, 25.513099, 0, 0.000035},        {331.55, 3.592518, 0, 0.000023},
    };
    // Each term adds Amplitude times the sine of Base + Rate·k + Quadratic·t²; only the first term
    // has a quadratic part.
    for (const TPlanetaryTerm& term : kPlanetary) {
        sum += term.Amplitude * SinDeg(term.Base + term.Rate * k + term.Quadratic * t2);
    }
    return sum;
}

// ---- The Sun -----------------------------------------------------------

// One periodic term A cos(B + C tau), tau in Julian millennia from J2000.
struct TVsopTerm {
    double A, B, C;
};

// kL0..kL5 feed the longitude and kR0..kR4 the distance; table n is multiplied by tau to the power
// n.
constexpr TVsopTerm kL0[] = {
    {175347046, 0, 0}, {3341656, 4.6692568, 6283.0758500}, {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849}, {3418, 2.8289, 3.5231}, {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194}, {2343, 6.1352, 3930.2097}, {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910}, {1199, 1.1096, 1577.3435}, {990, 5.233, 5884.927},
    {902, 2.045, 26.298}, {857, 3.508, 398.149}, {780, 1.179, 5223.694},
    {753, 2.533, 5507.553}, {505, 4.583, 18849.228}, {492, 4.205, 775.523},
    {357, 2.920, 0.067}, {317, 5.849, 11790.629}, {284, 1.899, 796.298},
    {271, 0.315, 10977.079}, {243, 0.345, 5486.778}, {206, 4.806, 2544.314},
    {205, 1.869, 5573.143}, {202, 2.458, 6069.777}, {156, 0.833, 213.299},
    {132, 3.411, 2942.463}, {126, 1.083, 20.775}, {115, 0.645, 0.980},
    {103, 0.636, 4694.003}, {102, 0.976, 15720.839}, {102, 4.267, 7.114},
    {99, 6.21, 2146.17}, {98, 0.68, 155.42}, {86, 5.98, 161000.69},
    {85, 1.30, 6275.96}, {85, 3.67, 71430.70}, {80, 1.81, 17260.15},
    {79, 3.04, 12036.46}, {75, 1.76, 5088.63}, {74, 3.50, 3154.69},
    {74, 4.68, 801.82}, {70, 0.83, 9437.76}, {62, 3.98, 8827.39},
    {61, 1.82, 7084.90}, {57, 2.78, 6286.60}, {56, 4.39, 14143.50},
    {56, 3.47, 6279.55}, {52, 0.19, 12139.55}, {52, 1.33, 1748.02},
    {51, 0.28, 5856.48}, {49, 0.49, 1194.45}, {41, 5.37, 8429.24},
    {41, 2.40, 19651.05}, {39, 6.17, 10447.39}, {37, 6.04, 10213.29},
    {37, 2.57, 1059.38}, {36, 1.71, 2352.87}, {36, 1.78, 6812.77},
    {33, 0.59, 17789.85}, {30, 0.44, 83996.85}, {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr TVsopTerm kL1[] = {
    {628331966747, 0, 0}, {206059, 2.678235, 6283.07585}, {4303, 2.6351, 12566.1517},
    {425, 1.590, 3.523}, {119, 5.796, 26.298}, {109, 2.966, 1577.344},
    {93, 2.59, 18849.23}, {72, 1.14, 529.69}, {68, 1.87, 398.15},
    {67, 4.41, 5507.55}, {59, 2.89, 5223.69}, {56, 2.17, 155.42},
    {45, 0.40, 796.30}, {36, 0.47, 775.52}, {29, 2.65, 7.11},
    {21, 5.34, 0.98}, {19, 1.85, 5486.78}, {19, 4.97, 213.30},
    {17, 2.99, 6275.96}, {16, 0.03, 2544.31}, {16, 1.43, 2146.17},
    {15, 1.21, 10977.08}, {12, 2.83, 1748.02}, {12, 3.26, 5088.63},
    {12, 5.27, 1194.45}, {12, 2.08, 4694.00}, {11, 0.77, 553.57},
    {10, 1.30, 6286.60}, {10, 4.24, 1349.87}, {9, 2.70, 242.73},
    {9, 5.64, 951.72}, {8, 5.30, 2352.87}, {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
};
constexpr TVsopTerm kL2[] = {
    {52919, 0, 0}, {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.30}, {16, 3.68, 155.42}, {10, 0.76, 18849.23}, {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34}, {4, 1.03, 7.11}, {4, 3.44, 5573.14},
    {3, 5.14, 796.30}, {3, 6.05, 5507.55}, {3, 1.19, 242.73}, {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57}, {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
constexpr TVsopTerm kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0}, {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52}, {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr TVsopTerm kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr TVsopTerm kL5[] = {{1, 3.14, 0}};

constexpr TVsopTerm kR0[] = {
    {100013989, 0, 0}, {1670700, 3.0984635, 6283.0758500}, {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849}, {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770}, {542, 4.564, 3930.210}, {472, 3.661, 5884.927},
    {346, 0.964, 5507.553}, {329, 5.900, 5223.694}, {307, 0.299, 5573.143},
    {243, 4.273, 11790.629}, {212, 5.847, 1577.344}, {186, 5.022, 10977.079},
    {175, 3.012, 18849.228}, {110, 5.055, 5486.778}, {98, 0.89, 6069.78},
    {86, 5.69, 15720.84}, {86, 1.27, 161000.69}, {65, 0.27, 17260.15},
    {63, 0.92, 529.69}, {57, 2.01, 83996.85}, {56, 5.24, 71430.70},
    {49, 3.25, 2544.31}, {47, 2.58, 775.52}, {45, 5.54, 9437.76},
    {43, 6.01, 6275.96}, {39, 5.36, 4694.00}, {38, 2.39, 8827.39},
    {37, 0.83, 19651.05}, {37, 4.90, 12139.55}, {36, 1.67, 12036.46},
    {35, 1.84, 2942.46}, {33, 0.24, 7084.90}, {32, 0.18, 5088.63},
    {32, 1.78, 398.15}, {28, 1.21, 6286.60}, {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
constexpr TVsopTerm kR1[] = {
    {103019, 1.107490, 6283.075850}, {1721, 1.0644, 12566.1517}, {702, 3.142, 0},
    {32, 1.02, 18849.23}, {31, 2.84, 5507.55}, {25, 1.32, 5223.69},
    {18, 1.42, 1577.34}, {10, 5.91, 10977.08}, {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};
constexpr TVsopTerm kR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77}, {6, 1.87, 5573.14}, {3, 5.47, 18849.23},
};
constexpr TVsopTerm kR3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
constexpr TVsopTerm kR4[] = {{4, 2.56, 6283.08}};

double SeriesSum(std::span<const TVsopTerm> terms, double tau) {
    double sum = 0;
    for (const TVsopTerm& term : terms) sum += term.A * std::cos(term.B + term.C * tau);
    return sum;
}

// Σ_n (Σ terms of power n) tau^n, scaled from the tables' units of 1e-8.
double Polynomial(std::span<const std::span<const TVsopTerm>> powers, double tau) {
    // factor is tau to the power of the table's index: 1, tau, tau² and on; an empty table adds
    // zero.
    double sum = 0;
    double factor = 1;
    for (const auto& terms : powers) {
        sum += SeriesSum(terms, tau) * factor;
        factor *= tau;
    }
    return sum * 1e-8;
}

// Heliocentric ecliptic longitude of the Earth (radians, ecliptic and
// equinox of date) and its distance from the Sun (AU).
double EarthLongitude(double tau) {
    // Static so the span list is built once; std::span only views the constant tables and copies
    // none of them.
    static const std::span<const TVsopTerm> kPowers[] = {kL0, kL1, kL2, kL3, kL4, kL5};
    return Polynomial(kPowers, tau);
}
double EarthDistance(double tau) {
    static const std::span<const TVsopTerm> kPowers[] = {kR0, kR1, kR2, kR3, kR4};
    return Polynomial(kPowers, tau);
}

// Nutation in longitude, degrees, to half an arc second.
double NutationInLongitude(double t) {
    // Only the four largest terms; their coefficients are arc seconds, turned into degrees by
    // kArcSecond. omega decreases as t grows.
    const double omega = 125.04452 - 1934.136261 * t;
    const double sunMean = 280.4665 + 36000.7698 * t;
    const double moonMean = 218.3165 + 481267.8813 * t;
    return (-17.20 * SinDeg(omega) - 1.32 * SinDeg(2 * sunMean) - 0.23 * SinDeg(2 * moonMean) +
            0.21 * SinDeg(2 * omega)) * kArcSecond;
}

// Julian years of 365.25 days counted from 2000.0, close enough to choose and evaluate a ΔT
// formula.
double YearOfJulianDay(double jd) {
    return 2000.0 + (jd - kJ2000) / 365.25;
}

}  // namespace

double NewMoonJde(int k) {
    // A fixed instant plus kSynodicMonth days per lunation and small t-power terms gives the mean
    // new moon; the correction added next stays under one day in total amplitude.
    const double t = k / 1236.85;
    const double mean = 2451550.09766 + kSynodicMonth * k + 0.00015437 * t * t - 0.000000150 * t * t * t +
                        0.00000000073 * t * t * t * t;
    return mean + NewMoonCorrection(k);
}

int LunationOnOrAfter(double jde) {
    // floor gives the last lunation whose mean time lies at or before jde; one less starts at
    // least a month early, which corrections of under a day cannot undo, so the loop only ever
    // counts upward.
    int k = static_cast<int>(std::floor((jde - 2451550.09766) / kSynodicMonth)) - 1;
    while (NewMoonJde(k) < jde) ++k;
    return k;
}

double ApparentSolarLongitude(double jde) {
    // tau in Julian millennia for the series, t in Julian centuries for nutation.
    const double tau = (jde - kJ2000) / 365250.0;
    const double t = tau * 10.0;
    // The Earth's heliocentric longitude in radians, converted to degrees, plus 180° gives the Sun
    // as seen from the Earth.
    const double geometric = Normalized(EarthLongitude(tau) / kDegree + 180.0);
    // FK5 frame correction; the latitude part is below what the longitude needs.
    const double fk5 = -0.09033 * kArcSecond;
    // Aberration scales with 1/R: at R = 1 AU it is -20.4898 arc seconds, a little less in size
    // when the Earth is farther out.
    const double aberration = -20.4898 * kArcSecond / EarthDistance(tau);
    return Normalized(geometric + fk5 + NutationInLongitude(t) + aberration);
}

double SolarLongitudeCrossing(double degrees, double jdeFrom) {
    // The first guess only moves forward: Normalized gives the distance still to go in [0, 360),
    // turned into days at the mean rate. From 350° to 0° that is 10/360 of 365.2422, about 10.1
    // days.
    double jde = jdeFrom + Normalized(degrees - ApparentSolarLongitude(jdeFrom)) / 360.0 * kTropicalYear;
    for (int step = 0; step < 20; ++step) {
        // Later steps use the signed difference so an overshoot is pulled back; the loop ends once
        // a step is under 1e-7 day, or after 20 steps.
        const double correction = SignedDifference(degrees - ApparentSolarLongitude(jde)) / 360.0 * kTropicalYear;
        jde += correction;
        if (std::fabs(correction) < 1e-7) break;
    }
    return jde;
}

double DeltaTSeconds(double year) {
    // Four ranges of years, each with its own polynomial, switching at 1986, 2005 and 2050; a year
    // of exactly 2005.0 takes the third formula.
    if (year < 1986.0) {
        const double t = year - 1975.0;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    if (year < 2005.0) {
        const double t = year - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    if (year < 2050.0) {
        // The year 2026.0 gives t = 26 and 62.92 + 8.376 + 3.778, about 75.07 seconds.
        const double t = year - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    // Beyond 2050 a parabola in centuries since 1820, with a linear term that vanishes at 2150.
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - year);
}

double UniversalFromDynamical(double jde) {
    // ΔT is evaluated at the TT instant itself, and its seconds are turned into days by 86400
    // before subtracting.
    return jde - DeltaTSeconds(YearOfJulianDay(jde)) / 86400.0;
}

}  // namespace morivo::astronomy
