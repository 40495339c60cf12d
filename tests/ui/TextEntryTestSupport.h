#pragma once
// Text entered into a box the ways a user enters it: half-width key
// presses, one commit of the input method (key events carry Latin-1 letters
// only), a paste by keys or from the box's context menu.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace morivo::test {

enum class TEntry { Keys, InputMethod, PasteKey, PasteMenu };

// Enters the text at the box's cursor, over its selection.
inline void EnterText(QWidget& box, const QString& text, TEntry how) {
    switch (how) {
        case TEntry::Keys: QTest::keyClicks(&box, text); break;
        case TEntry::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(&box, &commit);
            break;
        }
        case TEntry::PasteKey:
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(&box, QKeySequence::Paste);
            break;
        case TEntry::PasteMenu: {
            QGuiApplication::clipboard()->setText(text);
            bool pasted = false;
            QTimer::singleShot(0, [&pasted] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                // The entry in the language of the running program.
                const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
                for (QAction* action : menu->actions()) {
                    if (action->text() != caption && !action->text().startsWith(caption + QLatin1Char('\t'))) continue;
                    action->trigger();
                    pasted = true;
                }
                menu->close();
            });
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4), box.mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(&box, &request);
            if (!pasted) qWarning("the context menu had no paste entry");
            // The keyboard comes back from the closed menu, as a desktop gives it.
            box.activateWindow();
            if (!QTest::qWaitForWindowActive(box.window())) qWarning("the window did not become active");
            box.setFocus(Qt::PopupFocusReason);
            break;
        }
    }
}

// Replaces the box's whole text, as a user selects it and enters another.
inline void ReplaceText(QAbstractSpinBox& box, const QString& text, TEntry how) {
    box.setFocus();
    box.selectAll();
    EnterText(box, text, how);
}

}  // namespace morivo::test
