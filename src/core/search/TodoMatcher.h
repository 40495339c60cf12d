#pragma once
// Lists the todo entries that fall on a day, as the day cells, the day popup,
// find and export show them.  One matcher may be pointed at the lists of
// several documents in turn.

#include <string>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarConfiguration;
class TTodoList;

class TTodoMatcher {
public:
    // Appends one line per time an entry of `Source` names `day`, in list
    // order; never clears `output`.  Done entries are left out with
    // HideCompletedTodoOnCalendar; with ShowTodoLiteral a line starts with
    // DoneHeadLiteral or TodoHeadLiteral.  Nothing without a source.
    void CollectForDate(const TCalendarConfiguration& settings, std::vector<std::string>& output, TDate day) const;

    const TTodoList* Source = nullptr;  // not owned; set by the caller before each use
};

}  // namespace morivo
