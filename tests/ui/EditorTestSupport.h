#pragma once
// Modal dialogs in tests: what a user does in a dialog once it is open.

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <functional>

namespace morivo {
namespace {

// Runs `act` on the dialog named `name` as soon as it is the active modal
// window; `act` ends the dialog (or opens the next one).
inline void WhenDialogOpens(const QString& name, std::function<void(QDialog&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
        // A failed check returns from `act` early: close the dialog so that
        // the test reports the failure instead of waiting on it.
        if (QTest::currentTestFailed() && dialog->isVisible()) dialog->reject();
    });
    timer->start();
}

// Types the text into the focused widget as key presses carrying the
// characters (QTest's key clicks know ASCII only).
inline void TypeText(QWidget& widget, const QString& text) {
    widget.setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

template <class T>
T& Child(const QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(child, "Child", name);
    return *child;
}

}  // namespace
}  // namespace morivo
