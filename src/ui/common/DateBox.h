#pragma once
// A date box that takes dates as people type them, also with a Japanese
// input method on: full-width digits, ／ ・ ． ー and 年 月 日 (see
// lib/TypedDate.h), a day alone ("25": in the shown month) or month and
// day ("12/25": in the shown year).  The drop-down calendar and the section
// editing of a shown date are the QDateEdit's; text typed over the whole
// date, or text that is not of the shown form, stays in the box as typed
// until Enter reads it (TypedDate) or the box loses the keyboard.  A paste
// (keys or the context menu) goes into the text like typing.

#include <QDateEdit>
#include <optional>

#include "lib/CalendarDate.h"

namespace morivo {

class TDateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateBox(QWidget* parent = nullptr);

    // The date the box's text names (the shown date completes a short
    // text); none when the text is no date within the box's range.
    std::optional<TDate> TypedDate() const;

    // What the user is told of a text that names no date.
    static QString NotADateMessage(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    // A text is read as it stands, never mended.
    void fixup(QString& input) const override;
    bool focusNextPrevChild(bool next) override;

    // The date the text names, also outside the box's range.
    std::optional<TDate> NamedDate() const;
    bool ShowsItsDate() const;
    // Text typed and not read when the keyboard leaves the box for
    // `reason`: true keeps it in the box; by default it gives way to the
    // box's date unless the keyboard went to a menu or another window.
    virtual bool KeepsUnreadText(Qt::FocusReason reason);
    // Shows the text without the QDateEdit reading it.
    void PutBackText(const QString& text);

private:
    bool TypesFreely() const;
    void InsertFreely(QEvent* event);
};

}  // namespace morivo
