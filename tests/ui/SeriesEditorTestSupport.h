#pragma once
// The series editor and the dialogs it opens in tests: their names, and
// what a user does in them.

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "EditorTestSupport.h"

namespace morivo {
namespace {

constexpr const char* kEditor = "frmSeriesItemEditDialog";
constexpr const char* kItemDialog = "frmSeriesItemPropertyEditDialog";
constexpr const char* kConditionDialog = "frmDayConditionPropertyEditDialog";
constexpr const char* kLogicalDialog = "frmLogicalExprPropertyEditDialog";

inline void Click(QDialog& dialog, const char* button) {
    QAbstractButton& target = Child<QAbstractButton>(dialog, button);
    QVERIFY2(target.isEnabled(), button);
    QTest::mouseClick(&target, Qt::LeftButton);
}

inline void Type(QDialog& dialog, const char* box, const QString& text) {
    auto& edit = Child<QLineEdit>(dialog, box);
    edit.selectAll();
    TypeText(edit, text);
}

// Opens a dialog from the editor's button and runs `fill` in it before OK.
inline void AddThrough(QDialog& editor, const char* button, const char* dialog,
                       const std::function<void(QDialog&)>& fill) {
    WhenDialogOpens(dialog, [fill](QDialog& opened) {
        fill(opened);
        Click(opened, "OKBtn");
    });
    Click(editor, button);
}

}  // namespace
}  // namespace morivo
