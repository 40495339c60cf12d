#pragma once
// A date box that takes dates as people type them, also with a Japanese
// input method on: full-width digits, ／ ・ ． ー and 年 月 日 (see
// lib/TypedDate.h), a day alone ("25": in the shown month) or month and
// day ("12/25": in the shown year).  Any text stays in the box while it is
// typed; TypedDate reads it.  The drop-down calendar is the QDateEdit's.

#include <QDateEdit>
#include <optional>

#include "lib/CalendarDate.h"

namespace morivo {

class TDateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateBox(QWidget* parent = nullptr);

    // The date the box's text names (the shown date completes a short
    // text); none when the text is no date of 1980..2099.
    std::optional<TDate> TypedDate() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};

}  // namespace morivo
