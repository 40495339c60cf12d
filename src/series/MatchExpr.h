#pragma once
// The month, day-of-month and week-of-month sets of a day condition.  Each
// keeps the text the user typed, a comma-separated list of numbers, ranges
// "a-b", "-b", "a-" and "z" (the last one), and the flags parsed from it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lib/CalendarDate.h"

namespace morivo {

// Sets flags[0..maximum] as the text selects them, maximum = flags.size() - 1:
// flag 0 stands for "z", the last day or week, flags 1..maximum for numbers.
// Malformed items are ignored.
void ParseMatchExpr(std::string_view text, std::span<bool> flags);

template <std::size_t Maximum>
class TMatchExpr {
public:
    static constexpr int kMaximum = static_cast<int>(Maximum);

    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        ParseMatchExpr(text, flags_);
        text_ = std::move(text);
    }
    bool Flag(int entry) const { return entry >= 0 && entry <= kMaximum && flags_[static_cast<std::size_t>(entry)]; }

    bool operator==(const TMatchExpr&) const = default;

protected:
    bool HasText() const { return !text_.empty(); }

private:
    std::string text_;
    std::array<bool, Maximum + 1> flags_{};
};

class TMonthMatchExpr : public TMatchExpr<12> {
public:
    // Every month when the text is empty; "z" means nothing for months.
    bool Matches(TDate date) const { return !HasText() || Flag(static_cast<int>(date.Month())); }
};

class TDayMatchExpr : public TMatchExpr<31> {
public:
    bool Matches(TDate date) const;
};

// Weeks of the month: by the weekday's occurrence in the month, or by the
// ISO 8601 rule (a Monday-to-Sunday week belongs to the month holding its
// Thursday).
enum class TWeekCountMethod : std::int32_t { Occurrence = 0, Iso8601 = 1 };

class TWeekMatchExpr : public TMatchExpr<6> {
public:
    std::int32_t CountMethod() const { return countMethod_; }
    void SetCountMethod(std::int32_t method) { countMethod_ = method; }
    bool Matches(TDate date) const;

    bool operator==(const TWeekMatchExpr&) const = default;

private:
    bool MatchesOccurrence(TDate date) const;
    bool MatchesIsoWeek(TDate date) const;

    std::int32_t countMethod_ = 0;
};

}  // namespace morivo
