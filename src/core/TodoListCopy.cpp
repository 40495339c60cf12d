#include "core/TodoListCopy.h"

#include "core/CalendarDocument.h"
#include "core/DocumentManager.h"
#include "core/TodoItem.h"

namespace morivo {

void AppendTodoCopyLines(const TTodoList& list, const TTodoCopyOptions& options, std::string& text) {
    for (const auto& item : list) {
        // Checked entries appear only when All is set.
        if (item->Checked && !options.All) continue;
        // The head is written with no separator after it.
        if (options.WithHead) text += item->Checked ? options.HeadForCompleted : options.Head;
        text += item->GetName() + "\r\n";
    }
}

std::string TodoListCopyText(const TDocumentManager& manager, const TTodoCopyOptions& options) {
    std::string text;
    AppendTodoCopyLines(manager.MainDocument().TodoItems(), options, text);
    for (int index = 0; index < manager.ReferenceCount(); ++index) {
        if (const auto* document = dynamic_cast<const TCalendarDocument*>(&manager.GetReference(index))) {
            AppendTodoCopyLines(document->TodoItems(), options, text);
        }
    }
    return text;
}

}  // namespace morivo
