#include "ui/common/DateField.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <utility>
#include <vector>

#include "ui/common/DatePickerSetup.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// A click that took the keyboard away is let finish first: the button it
// pressed may read the field itself.
constexpr int kClickWaitMs = 50;

}  // namespace

TDateField::TDateField(TAsker& asker, QWidget* parent) : TDateBox(parent), asker_(asker) {
    setKeyboardTracking(false);
}

bool TDateField::ReadQuietly() {
    if (ShowsItsDate()) return true;
    const std::optional<TDate> date = TypedDate();
    if (!date) return false;
    setDate(ToQDate(*date));
    return true;
}

bool TDateField::ReadTypedText() {
    refusalPending_ = false;
    if (ReadQuietly()) return true;
    Refuse();
    return false;
}

void TDateField::Refuse() {
    const QString typed = text();
    asker_.Show(window(), TMessageKind::Information,
                NamedDate() ? QString::fromUtf8(kOutOfSpanMessage) : NotADateMessage(typed));
    setFocus(Qt::OtherFocusReason);
    PutBackText(typed);
    selectAll();
}

void TDateField::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !ReadTypedText()) {
        event->accept();  // the dialog's default button waits for a date
        return;
    }
    TDateBox::keyPressEvent(event);
}

bool TDateField::KeepsUnreadText(Qt::FocusReason reason) {
    if (TDateBox::KeepsUnreadText(reason)) return true;
    if (ReadQuietly()) return false;
    refusalPending_ = true;
    QTimer::singleShot(0, this, &TDateField::RefuseLeftText);
    return true;
}

void TDateField::RefuseLeftText() {
    if (!refusalPending_) return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(kClickWaitMs, this, &TDateField::RefuseLeftText);
        return;
    }
    refusalPending_ = false;
    if (!isVisible() || !isEnabled()) {
        setDate(date());  // closed or switched off: the text was never taken
        return;
    }
    if (!ReadQuietly()) Refuse();
}

TDateField* NewDateField(const QString& objectName, TAsker& asker, const TCalendarConfiguration& configuration,
                         TDocumentManager& manager, QWidget* parent) {
    auto* field = new TDateField(asker, parent);
    field->setObjectName(objectName);
    SetUpDatePicker(*field, configuration, manager);
    return field;
}

// Every text is read before any field takes its date: a dialog that couples
// its fields puts a date into the others when one changes, over a text that
// was not read yet.
bool ReadTypedDates(std::initializer_list<TDateField*> fields) {
    std::vector<std::pair<TDateField*, TDate>> dates;
    for (TDateField* field : fields) {
        if (!field->isEnabled()) continue;
        const std::optional<TDate> date = field->TypedDate();
        if (!date) return field->ReadTypedText();  // refuses it
        dates.emplace_back(field, *date);
    }
    for (const auto& [field, date] : dates) field->setDate(ToQDate(date));
    return true;
}

}  // namespace morivo
