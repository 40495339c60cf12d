#pragma once
// Helpers for driving dialogs in tests as a user does: controls found by
// their object names, as a user finds them by their captions, clicked and
// typed into, and modal dialogs answered while they run.  Japanese text
// arrives as the input method delivers it, a committed string, since key
// events carry Latin-1 letters only.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "lib/CalendarDate.h"
#include "ui/common/ColorBox.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// The child control of that name; the test fails when it is missing.
template <class Control>
Control& ControlOf(const QObject& dialog, const char* name) {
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

}  // namespace

namespace test {

// Brings the page that holds the control to the front, as a user turns to
// a tab before using a control on it (a click goes to what is shown).
inline void Reveal(QWidget& control) {
    for (QWidget* widget = &control; widget != nullptr; widget = widget->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        if (stack == nullptr) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            tabs->setCurrentWidget(widget);
        } else {
            stack->setCurrentWidget(widget);
        }
    }
}

inline void Click(const QObject& parent, const char* name) {
    auto& button = ControlOf<QAbstractButton>(parent, name);
    Reveal(button);
    // Check boxes and radio buttons take clicks on their box and caption
    // only, at the left of a row that may be wider.
    const bool boxed = qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button);
    const QPoint at = boxed ? QPoint(std::min(8, button.width() / 2), button.height() / 2) : button.rect().center();
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, at);
}

// Replaces the text of the line edit as typed text.
inline void Type(const QObject& parent, const char* name, const QString& text) {
    QLineEdit& edit = ControlOf<QLineEdit>(parent, name);
    edit.selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(&edit, Qt::Key_Delete);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&edit, &commit);
}

// Picks a colour in the colour box as a user mixes one: the last entry,
// "その他の色...", and the colour chooser answering with the colour.
inline void ChooseColor(const QObject& parent, const char* name, TColor color) {
    auto& box = ControlOf<TColorBox>(parent, name);
    Reveal(box);
    box.SetChooser([color](const QColor&, QWidget*) { return ToQColor(color); });
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_End);
}

}  // namespace test
}  // namespace morivo
