#pragma once
// Driving a dialog as a user does: controls found by their names, clicked,
// and typed into.  Japanese text arrives as the input method delivers it,
// a committed string, since key events carry Latin-1 letters only.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace morivo::test {

template <class Control>
Control& Find(const QObject& parent, const char* name) {
    auto* control = parent.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control named %s", name);
    return *control;
}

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
    auto& button = Find<QAbstractButton>(parent, name);
    Reveal(button);
    // Check boxes and radio buttons take clicks on their box and caption
    // only, at the left of a row that may be wider.
    const bool boxed = qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button);
    const QPoint at = boxed ? QPoint(std::min(8, button.width() / 2), button.height() / 2) : button.rect().center();
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, at);
}

// Replaces the text of the line edit as typed text.
inline void Type(const QObject& parent, const char* name, const QString& text) {
    QLineEdit& edit = Find<QLineEdit>(parent, name);
    edit.selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(&edit, Qt::Key_Delete);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&edit, &commit);
}

}  // namespace morivo::test
