#pragma once
// Whole-cell edits of the calendar grid as undoable actions: pasting the
// clipboard into a day, appending pasted or dropped text to it, cutting its
// memo, and painting it.  Each action changes the main document directly and
// tells the window what to redraw through a TCalendarCallback.
//
// An action holds references to the document (or its paint colours), the
// callback and the clipboard, which must outlive it.  Since the main document
// stays the same object across loads, the window empties the undo buffer
// whenever another file is opened or a new one is started (see UndoBuffer.h).
//
// Days outside 1980-01-01 .. 2099-12-31 hold no data: no action is made for
// them.

#include <memory>
#include <string>
#include <string_view>

#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarCallback;
class TCalendarDocument;
class TClipboardText;
class TPaintColorManager;
class TUndoBuffer;

class TCalendarAction {
public:
    TCalendarAction() = default;
    TCalendarAction(const TCalendarAction&) = delete;
    TCalendarAction& operator=(const TCalendarAction&) = delete;
    virtual ~TCalendarAction() = default;

    // Does the edit; also the first time.
    virtual void Redo() = 0;
    virtual void Undo() = 0;
};

// The memo actions run every change inside the same frame: SetKeepPage(true),
// the change, RefreshCalendar, MarkModified, ShowDate(date), SetKeepPage(false),
// so the selection goes to the day without turning a page that shows it.

// Replaces the day's memo by the text; undo restores the memo the day has
// now.  None for an empty text or a day outside the span.
std::unique_ptr<TCalendarAction> CreatePasteAction(TCalendarCallback& callback, TCalendarDocument& document,
                                                   std::string newText, TDate date);

// Appends the text to the day's memo (see AppendedMemoText); undo restores
// the memo the day has now.  None for an empty text or a day outside the span.
std::unique_ptr<TCalendarAction> CreateAppendPasteAction(TCalendarCallback& callback, TCalendarDocument& document,
                                                         std::string pastedText, TDate date);

// Puts the day's memo on the clipboard and empties the memo (again on every
// redo); undo puts the memo back and leaves the clipboard alone.  None for a
// day without memo text or outside the span.
std::unique_ptr<TCalendarAction> CreateCutAction(TCalendarCallback& callback, TClipboardText& clipboard,
                                                 TCalendarDocument& document, TDate date);

// The memo after appending: the old text, CR LF unless the old text is empty
// or already ends in CR LF, then the pasted text.
std::string AppendedMemoText(std::string_view oldText, std::string_view pastedText);

// Paints the day with the palette entry (kCurrentPaletteIndex for the current
// pair) and records the paint in the buffer; undo restores the day's present
// pair.  Painting and undoing redraw and mark the document modified but keep
// the selection.  Nothing for a day outside the span; an index that is
// neither an entry nor kCurrentPaletteIndex throws std::out_of_range before
// anything changes.
void PaintDay(TPaintColorManager& colors, TCalendarCallback& callback, TUndoBuffer& undoBuffer, int paletteIndex,
              TDate day);
// The same with the current pair.
void PaintDayWithCurrent(TPaintColorManager& colors, TCalendarCallback& callback, TUndoBuffer& undoBuffer,
                         TDate day);

}  // namespace morivo
