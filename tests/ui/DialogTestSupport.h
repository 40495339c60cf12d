#pragma once
// Helpers for driving dialogs in tests: controls found by their object
// names, as a user finds them by their captions, and modal dialogs answered
// while they run.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "lib/CalendarDate.h"
#include "core/DocumentManager.h"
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

// What the grid tells of the day (its cell's accessible description and
// its popup): the date, then its range items, todo lines, series labels and
// memos, as the merged view holds them now.
inline QString DayDescription(TfrmCalendar& window, TDate date) {
    window.GoToDate(date, false, true);
    return QString::fromStdString(window.Manager().GetDayText(date));
}

}  // namespace
}  // namespace morivo
