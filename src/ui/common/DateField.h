#pragma once
// The date field of the dialogs: the toolbar's date box (half- and
// full-width digits, yyyy/m/d, 年月日, pasted text) whose text is read when
// the keyboard leaves it, at Enter, and when its dialog asks
// (ReadTypedText).  A text that names a date becomes the field's date as
// written; any other text, or a date outside the field's range, is refused
// with a message, and the field keeps the text and the keyboard.  Nothing
// is mended: "2026/02/30" is refused, never made 2026/02/03.
//
// The date changes (dateChanged) only when a text is read or a date is
// picked, never on the way while typing.

#include <QString>
#include <initializer_list>

#include "ui/common/DateBox.h"

namespace morivo {

class TAsker;
class TCalendarConfiguration;
class TDocumentManager;

// The message for a date outside the span this software handles.
inline constexpr const char* kOutOfSpanMessage = "このソフトウェアで扱える範囲外の日付が指定されています．";

class TDateField : public TDateBox {
    Q_OBJECT
public:
    // The asker is not owned and must outlive the field.
    explicit TDateField(TAsker& asker, QWidget* parent = nullptr);

    // Takes the text as the field's date.  True when the field now shows
    // its date; otherwise the user is told, and the field keeps the text
    // and takes the keyboard.
    bool ReadTypedText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool KeepsUnreadText(Qt::FocusReason reason) override;

private:
    bool ReadQuietly();
    void Refuse();
    void RefuseLeftText();

    TAsker& asker_;
    bool refusalPending_ = false;  // the keyboard left a text that is no date
};

// A field named `objectName`, with the drop-down calendar of the grid's
// week start and day colours (SetUpDatePicker); its range is 1980..2099.
TDateField* NewDateField(const QString& objectName, TAsker& asker, const TCalendarConfiguration& configuration,
                         TDocumentManager& manager, QWidget* parent = nullptr);

// Reads the fields' texts, then gives each its date; false, with nothing
// taken, at the first one that refuses its text.  A field that is switched
// off is not read: its date stays as it was.
bool ReadTypedDates(std::initializer_list<TDateField*> fields);

}  // namespace morivo
