#pragma once
// A date box that takes dates as people type them, also with a Japanese
// input method on: full-width digits, ／ ・ ． ー and 年 月 日 (see
// lib/TypedDate.h), a day alone ("25": in the shown month) or month and
// day ("12/25": in the shown year).  The drop-down calendar and the section
// editing of a shown date are the QDateEdit's; text typed over the whole
// date, or text that is not of the shown form, stays in the box as typed
// until Enter reads it (TypedDate) or the box loses the keyboard.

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
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    bool ShowsItsDate() const;
    bool TypesFreely() const;
    void InsertFreely(QEvent* event);
};

}  // namespace morivo
