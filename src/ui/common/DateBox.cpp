#include "ui/common/DateBox.h"

#include "lib/TypedDate.h"
#include "ui/common/QtConversions.h"

namespace morivo {

TDateBox::TDateBox(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setDateRange(ToQDate(MinCalendarDate), ToQDate(MaxCalendarDate));
}

std::optional<TDate> TDateBox::TypedDate() const {
    const std::optional<TDate> date = ParseTypedDate(ToStdString(text()), FromQDate(this->date()));
    if (!date || !IsInCalendarSpan(*date)) return std::nullopt;
    return date;
}

QValidator::State TDateBox::validate(QString& input, int& pos) const {
    // Whatever is typed stays until Enter reads it: a text that is no date
    // is then answered with a message rather than thrown away unseen.
    const QValidator::State state = QDateEdit::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

}  // namespace morivo
