#pragma once
// The OK and Cancel buttons of the property dialogs.  OK reads "追加" for a
// new node and "更新" for a loaded one.

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace morivo {

inline constexpr const char* kAddCaption = "追加";
inline constexpr const char* kUpdateCaption = "更新";

// Adds the two buttons at the end of the layout; returns OK ("OKBtn").
inline QPushButton* AddEditorDialogButtons(QDialog& dialog, QBoxLayout& layout) {
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(kAddCaption, QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    buttons->addButton("キャンセル", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    return ok;
}

}  // namespace morivo
