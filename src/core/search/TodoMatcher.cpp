/*
 * Walks the list set in Source and appends one display line for each of an entry's dates that
 * equals the day, taking the head from the settings.
 */
#include "core/search/TodoMatcher.h"

#include "config/CalendarConfiguration.h"
#include "core/document/TodoItem.h"

namespace morivo {

void TTodoMatcher::CollectForDate(const TCalendarConfiguration& settings, std::vector<std::string>& output,
                                  TDate day) const {
    if (!Source) return;
    for (const auto& item : *Source) {
        if (settings.HideCompletedTodoOnCalendar && item->Checked) continue;
        // No break after a match, so an entry naming the day twice gives two lines.
        for (const TDate date : item->Dates()) {
            if (date != day) continue;
            if (settings.ShowTodoLiteral)
                output.push_back((item->Checked ? settings.DoneHeadLiteral : settings.TodoHeadLiteral) +
                                 item->GetName());
            else
                output.push_back(item->GetName());
        }
    }
}

}  // namespace morivo
