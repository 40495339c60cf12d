/*
 * Implements the undoable day edits of the calendar grid and the factories that build them. Memo
 * actions share TMemoAction, whose ChangeMemo wraps each change in a keep-page scope and then
 * refreshes, marks the document modified and shows the day. The paint action changes only the
 * day's colour pair and leaves the selection alone. Each action captures the value it undoes to
 * when it is constructed, so it must be made before the change it records.
 */
#include "core/document/CalendarAction.h"

#include "config/PaintColorPair.h"
#include "core/document/CalendarCallback.h"
#include "core/document/CalendarDocument.h"
#include "core/exchange/ClipboardText.h"
#include "core/document/PaintColorManager.h"
#include "core/document/UndoBuffer.h"

namespace morivo {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// SetKeepPage(true) for the life of the scope, so that a failed change does
// not leave the window keeping its page.
class TKeepPageScope {
public:
    // Because the destructor also runs when the change throws, SetKeepPage(false) always follows
    // the SetKeepPage(true).
    explicit TKeepPageScope(TCalendarCallback& callback) : callback_(callback) { callback_.SetKeepPage(true); }
    ~TKeepPageScope() { callback_.SetKeepPage(false); }
    TKeepPageScope(const TKeepPageScope&) = delete;
    TKeepPageScope& operator=(const TKeepPageScope&) = delete;

private:
    TCalendarCallback& callback_;
};

// An action that changes the memo of one day of the main document.
class TMemoAction : public TCalendarAction {
protected:
    TMemoAction(TCalendarCallback& callback, TCalendarDocument& document, TDate date)
        : date_(date), document_(document), callback_(callback) {}

    // Runs the change inside the frame shared by every memo action.
    template <class Change>
    void ChangeMemo(Change change) {
        // The page stays kept through ShowDate, and is released only after the selection has
        // moved.
        const TKeepPageScope keepPage(callback_);
        change();
        callback_.RefreshCalendar();
        callback_.MarkModified();
        callback_.ShowDate(date_);
    }
    void StoreMemo(std::string text) {
        // The lambda runs before StoreMemo returns, so capturing by reference and moving the text
        // is sound.
        ChangeMemo([&] { document_.SetMemoText(date_, std::move(text)); });
    }

    TDate date_;
    TCalendarDocument& document_;
    TCalendarCallback& callback_;
};

class TCalendarPasteAction : public TMemoAction {
public:
    TCalendarPasteAction(TCalendarCallback& callback, TCalendarDocument& document, std::string newText, TDate date)
        : TMemoAction(callback, document, date), oldText_(document.GetMemoText(date)), newText_(std::move(newText)) {}

    void Redo() override { StoreMemo(newText_); }
    void Undo() override { StoreMemo(oldText_); }

private:
    std::string oldText_;
    std::string newText_;
};

class TCalendarCutAction : public TMemoAction {
public:
    TCalendarCutAction(TCalendarCallback& callback, TClipboardText& clipboard, TCalendarDocument& document, TDate date)
        : TMemoAction(callback, document, date), text_(document.GetMemoText(date)), clipboard_(clipboard) {}

    void Redo() override {
        ChangeMemo([this] {
            // Every redo puts the text captured at construction back on the clipboard, whatever
            // the clipboard holds by then.
            clipboard_.SetText(text_);
            document_.SetMemoText(date_, std::string());
        });
    }
    void Undo() override { StoreMemo(text_); }

private:
    std::string text_;
    TClipboardText& clipboard_;
};

class TCalendarPaintAction : public TCalendarAction {
public:
    TCalendarPaintAction(TCalendarCallback& callback, TPaintColorManager& colors, TPaintColorPair newColors, TDate date)
        : colors_(colors), date_(date), oldColors_(colors.GetDayColors(date)), newColors_(newColors),
          callback_(callback) {}

    void Redo() override { StoreColors(newColors_); }
    void Undo() override { StoreColors(oldColors_); }

private:
    void StoreColors(TPaintColorPair pair) {
        // No keep-page scope or ShowDate is used here, so painting never moves the selection.
        colors_.SetDayColors(date_, pair);
        callback_.RefreshCalendar();
        callback_.MarkModified();
    }

    TPaintColorManager& colors_;
    TDate date_;
    TPaintColorPair oldColors_;
    TPaintColorPair newColors_;
    TCalendarCallback& callback_;
};

}  // namespace

std::unique_ptr<TCalendarAction> CreatePasteAction(TCalendarCallback& callback, TCalendarDocument& document,
                                                   std::string newText, TDate date) {
    if (newText.empty() || !IsInCalendarSpan(date)) return nullptr;
    return std::make_unique<TCalendarPasteAction>(callback, document, std::move(newText), date);
}

std::unique_ptr<TCalendarAction> CreateAppendPasteAction(TCalendarCallback& callback, TCalendarDocument& document,
                                                         std::string pastedText, TDate date) {
    if (pastedText.empty() || !IsInCalendarSpan(date)) return nullptr;
    // An append is a paste of the memo with the text appended.
    return std::make_unique<TCalendarPasteAction>(callback, document,
                                                  AppendedMemoText(document.GetMemoText(date), pastedText), date);
}

std::unique_ptr<TCalendarAction> CreateCutAction(TCalendarCallback& callback, TClipboardText& clipboard,
                                                 TCalendarDocument& document, TDate date) {
    if (document.GetMemoText(date).empty()) return nullptr;  // also every day outside the span
    return std::make_unique<TCalendarCutAction>(callback, clipboard, document, date);
}

std::string AppendedMemoText(std::string_view oldText, std::string_view pastedText) {
    std::string text(oldText);
    // "a" with "b" gives "a\r\nb"; "a\r\n" with "b" also gives "a\r\nb"; an empty memo with "b"
    // gives "b".
    if (!text.empty() && !text.ends_with(kCrLf)) text += kCrLf;
    text += pastedText;
    return text;
}

void PaintDay(TPaintColorManager& colors, TCalendarCallback& callback, TUndoBuffer& undoBuffer, int paletteIndex,
              TDate day) {
    // The palette is looked up before the span check, so a bad index throws even for a day outside
    // the span.
    const TPaintColorPair pair = colors.GetPaletteEntry(paletteIndex);
    if (!IsInCalendarSpan(day)) return;
    // The buffer takes ownership of the action, which holds references to the colours and the
    // callback.
    undoBuffer.Perform(std::make_unique<TCalendarPaintAction>(callback, colors, pair, day));
}

void PaintDayWithCurrent(TPaintColorManager& colors, TCalendarCallback& callback, TUndoBuffer& undoBuffer,
                         TDate day) {
    PaintDay(colors, callback, undoBuffer, kCurrentPaletteIndex, day);
}

}  // namespace morivo
