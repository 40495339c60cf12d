#pragma once
// The parameters of the batch commands ("-export:", "-print:"), given on the
// command line as comma-separated key=value items.  Every command reads
// i (data file), o (output file) and r (from-to, relative dates) alike; the
// keys of its own it reads itself.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lib/CalendarDate.h"

namespace morivo {

struct TBatchParam {
    std::string InputFile;
    std::string OutputFile;
    TDate FromDate;
    TDate ToDate;
    bool HasError = false;
    std::string ErrorMessage;  // English; the first bad item

    // Records a bad item: `message` followed by what was wrong.
    void SetError(std::string_view message, std::string_view subject);
};

// What an r= date that is not a date means: today, as the export has always
// read it, or an error (the print: a wrong month printed with success is
// worse than none).  An empty date still means today.
enum class TUnreadableDate { Today, Error };

// Reads the parameter text (the argument without its prefix) into `params`,
// whose dates start as `today`.  i, o and r are read here, every other key
// by `readOwnKey`, which reads one of the command's own keys (recording a
// bad value with SetError) and returns false for a key the command does not
// know; such a key is an error "Unknown key: ".  Keys compare exactly,
// letter case included; a value is everything after the first "="; items
// without "=" are skipped; a later item wins.  The first error ends the
// reading: the items after it are not read.
using TBatchKeyReader = std::function<bool(std::string_view key, std::string_view value)>;
void ReadBatchParams(std::string_view text, TDate today, TBatchParam& params, const TBatchKeyReader& readOwnKey,
                     TUnreadableDate unreadable = TUnreadableDate::Today);

// The same for a command's parameters `Params` (a TBatchParam with the
// command's own fields), whose own keys `readOwnKey` reads.
template <class Params>
Params ReadBatchParams(std::string_view text, TDate today,
                       bool (*readOwnKey)(Params& params, std::string_view key, std::string_view value),
                       TUnreadableDate unreadable = TUnreadableDate::Today) {
    Params params;
    ReadBatchParams(
        text, today, params,
        [&params, readOwnKey](std::string_view key, std::string_view value) { return readOwnKey(params, key, value); },
        unreadable);
    return params;
}

// A value that a key spells as one of a fixed set of names.
template <class Value>
struct TBatchChoice {
    std::string_view Name;
    Value Choice;
};

// Sets `field` to the choice that `value` names (exactly, letter case
// included), or records the error `message` followed by the value.
template <class Value, std::size_t Count, class Field>
void ReadBatchChoice(TBatchParam& params, const std::array<TBatchChoice<Value>, Count>& choices,
                     std::string_view value, std::string_view message, Field& field) {
    for (const TBatchChoice<Value>& choice : choices) {
        if (choice.Name == value) {
            field = choice.Choice;
            return;
        }
    }
    params.SetError(message, value);
}

// A date, optionally followed by "+" and a day offset, "~" before the number
// making it negative: "+7" is a week from today, "+~7" a week ago,
// "2008/04/01+~1" the day before 2008-04-01.  An empty or unreadable date
// means `today`; an offset that is not a decimal integer counts as 0.  The
// result may lie outside 1980..2099 (each command keeps to the span).
TDate ParseRelativeDate(std::string_view text, TDate today = TDate::Today());

// The same, but none when the date or the offset is there and unreadable.
std::optional<TDate> ParseStrictRelativeDate(std::string_view text, TDate today);

}  // namespace morivo
