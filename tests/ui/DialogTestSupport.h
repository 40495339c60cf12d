#pragma once
// Helpers for driving dialogs in tests: controls found by their object
// names, as a user finds them by their captions, and modal dialogs answered
// while they run.

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "lib/CalendarDate.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/window/MainWindow.h"

namespace morivo {
namespace {

// The child control of that name; the test fails when it is missing.
template <class Control>
Control& ControlOf(QWidget& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("no control %s", name);
    return *control;
}

// Runs `open`, which shows a modal dialog of that type, and `use` on the
// dialog while it runs; `use` closes it.  False when no such dialog came up.
template <class Dialog>
bool WithModalDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& use) {
    bool seen = false;
    QTimer timer;  // stopped when it goes out of scope, should nothing come up
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        use(*dialog);
        if (dialog->isVisible()) dialog->reject();  // never leave the test waiting
    });
    timer.start(0);
    open();
    return seen;
}

// What the grid tells a screen reader of the day, as it shows now: its
// date, then its range items, todo lines, series labels and memos.
inline QString DayDescription(TfrmCalendar& window, TDate date) {
    window.GoToDate(date, false, true);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&window.Grid());
    QAccessibleInterface* cell = table ? table->focusChild() : nullptr;
    return cell ? cell->text(QAccessible::Description) : QString();
}

}  // namespace
}  // namespace morivo
