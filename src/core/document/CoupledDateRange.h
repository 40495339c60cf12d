#pragma once
// Two date boxes coupled with a length box and a difference box, as the
// range item editor and the export dialog show them.  The end may stand
// before the start while the user types; the period is then read from the
// earlier to the later date.

#include <optional>
#include <string_view>

#include "lib/CalendarDate.h"

namespace morivo {

class TCoupledDateRange {
public:
    // The longest period, in days between its ends, that is accepted.
    static constexpr int kMaxDistance = 3660;

    TCoupledDateRange() = default;
    TCoupledDateRange(TDate start, TDate end) : start_(start), end_(end) {}

    TDate Start() const { return start_; }
    TDate End() const { return end_; }
    void SetStart(TDate date) { start_ = date; }
    void SetEnd(TDate date) { end_ = date; }

    // Days from the earlier to the later date, both ends counted.
    int Length() const;
    // End minus start; negative when the end stands before the start.
    int Difference() const { return end_ - start_; }
    TDate Earlier() const { return start_ <= end_ ? start_ : end_; }
    TDate Later() const { return start_ <= end_ ? end_ : start_; }

    // n > 0 makes the period n days long from the start, n < 0 puts the end
    // n days before the start, 0 changes nothing.
    void SetLength(int length);
    void SetDifference(int difference);
    // The same from a box's text; text that is not an integer changes
    // nothing.  True when the text was an integer.
    bool SetLengthText(std::string_view text);
    bool SetDifferenceText(std::string_view text);

    // Both dates in 1980..2099 and at most kMaxDistance days apart.
    bool IsAcceptable() const;

private:
    TDate start_;
    TDate end_;
};

// An optional sign and decimal digits, nothing else; none otherwise or when
// the value does not fit an int.
std::optional<int> ParseBoxInteger(std::string_view text);

}  // namespace morivo
