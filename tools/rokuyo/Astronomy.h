#pragma once
// The two astronomical events the lunisolar calendar is built on, after the
// series of Jean Meeus, Astronomical Algorithms (2nd ed.):
//   - the instant of the mean new moon corrected by the periodic terms and
//     planetary arguments of its chapter 49;
//   - the Sun's apparent ecliptic longitude from the VSOP87 Earth terms of
//     its appendix III (truncated as printed there), with the FK5 correction,
//     nutation in longitude and aberration (chapter 25).
// Both are computed in Dynamical Time and converted to Universal Time with
// the ΔT polynomials of Espenak and Meeus.  Errors stay within a few seconds
// of time for the new moons and about one arc second for the Sun, which is
// what telling the day in Japan Standard Time needs.

namespace morivo::astronomy {

// Julian Ephemeris Day (TT) of the new moon of lunation k, k = 0 being the
// new moon of 2000-01-06.  Integral k only.
double NewMoonJde(int k);

// The lunation number of the first new moon at or after the Julian
// Ephemeris Day.
int LunationOnOrAfter(double jde);

// Apparent geocentric ecliptic longitude of the Sun, degrees in [0, 360),
// at the Julian Ephemeris Day.
double ApparentSolarLongitude(double jde);

// The Julian Ephemeris Day, within a few days after jdeFrom, when the Sun's
// apparent longitude reaches the given degrees.
double SolarLongitudeCrossing(double degrees, double jdeFrom);

// ΔT = TT - UT in seconds for a fractional year.
double DeltaTSeconds(double year);

// The Julian Day (UT) of a Julian Ephemeris Day (TT).
double UniversalFromDynamical(double jde);

}  // namespace morivo::astronomy
