#include "ui/common/DateBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

#include "lib/TypedDate.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

bool IsShownForm(const QString& text) {
    static const QRegularExpression shownForm(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    return shownForm.match(text).hasMatch();
}

// Keys that keep their QDateEdit meaning while text is typed freely.
bool IsDateBoxKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

}  // namespace

TDateBox::TDateBox(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setDateRange(ToQDate(MinCalendarDate), ToQDate(MaxCalendarDate));
}

std::optional<TDate> TDateBox::NamedDate() const {
    return ParseTypedDate(ToStdString(text()), FromQDate(date()));
}

std::optional<TDate> TDateBox::TypedDate() const {
    const std::optional<TDate> named = NamedDate();
    if (!named || ToQDate(*named) < minimumDate() || ToQDate(*named) > maximumDate()) return std::nullopt;
    return named;
}

QString TDateBox::NotADateMessage(const QString& text) {
    return QStringLiteral("「") + text + QStringLiteral("」は日付として認識できません．");
}

bool TDateBox::ShowsItsDate() const { return text() == date().toString(displayFormat()); }

// Typing over the whole date, or on in a text that is no longer of the shown
// form: QDateEdit would put back its last date after each such change.
bool TDateBox::TypesFreely() const {
    return !IsShownForm(text()) || lineEdit()->selectedText() == text();
}

// The change goes to the text only; the QDateEdit learns of it when Enter
// reads the text, or loses it when the box loses the keyboard.
void TDateBox::InsertFreely(QEvent* event) {
    const QSignalBlocker blocker(lineEdit());
    QApplication::sendEvent(lineEdit(), event);
}

bool TDateBox::event(QEvent* event) {
    // An input method's committed text ("２５", "２０２６年１２月２５日").
    if (event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty() && input->preeditString().isEmpty() && TypesFreely()) {
            InsertFreely(event);
            return true;
        }
    }
    return QDateEdit::event(event);
}

void TDateBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        InsertFreely(event);
        return;
    }
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool editing = typed || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                         event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (!IsDateBoxKey(event->key()) && editing && TypesFreely() && (typed || !IsShownForm(text()))) {
        InsertFreely(event);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// The menu's paste, cut, delete and undo change the text only, as typing
// does; its step entries set the date as the arrows do.
void TDateBox::contextMenuEvent(QContextMenuEvent* event) {
    const QSignalBlocker blocker(lineEdit());
    QDateEdit::contextMenuEvent(event);
}

// A menu, a message box or another window took the keyboard: the user comes
// back to the text.
bool TDateBox::KeepsUnreadText(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void TDateBox::focusOutEvent(QFocusEvent* event) {
    if (ShowsItsDate() || !KeepsUnreadText(event->reason())) {
        if (!ShowsItsDate()) setDate(date());
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The QDateEdit shows its date again on leaving: the text comes back
    // as it was, with its selection, for a paste from the menu to replace.
    const QString typed = text();
    QLineEdit& line = *lineEdit();
    const int selectionStart = line.selectionStart();
    const int selectionLength = line.selectionLength();
    const int cursor = line.cursorPosition();
    QDateEdit::focusOutEvent(event);
    PutBackText(typed);
    if (selectionLength > 0) line.setSelection(selectionStart, selectionLength);
    else line.setCursorPosition(cursor);
}

void TDateBox::PutBackText(const QString& text) {
    if (this->text() == text) return;
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(text);
}

QValidator::State TDateBox::validate(QString& input, int& pos) const {
    // Whatever is typed stays until Enter reads it: a text that is no date
    // is then answered with a message rather than thrown away unseen, and
    // one the QDateEdit would mend ("2026/02/30" to the 28th) stays as typed.
    if (!IsShownForm(input)) return QValidator::Intermediate;
    QString mended = input;
    int mendedPos = pos;
    const QValidator::State state = QDateEdit::validate(mended, mendedPos);
    return state == QValidator::Invalid || mended != input ? QValidator::Intermediate : state;
}

void TDateBox::fixup(QString&) const {}

// Tab leaves a text typed freely, whose sections are not the date's.
bool TDateBox::focusNextPrevChild(bool next) {
    return ShowsItsDate() ? QDateEdit::focusNextPrevChild(next) : QWidget::focusNextPrevChild(next);
}

}  // namespace morivo
