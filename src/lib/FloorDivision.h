#pragma once
// Integer division rounding towards minus infinity, and its remainder,
// which then has the divisor's sign: the column of a day before a page's
// first day, or the phase of a dash pattern left of its origin, stays in
// 0 .. divisor - 1 where C++'s % would go negative.

namespace morivo {

// divisor > 0.
constexpr int FloorDiv(int value, int divisor) {
    return value / divisor - ((value % divisor != 0 && value < 0) ? 1 : 0);
}

// divisor > 0; the result lies in 0 .. divisor - 1.
constexpr int FloorMod(int value, int divisor) { return value - FloorDiv(value, divisor) * divisor; }

}  // namespace morivo
