/*
 * Creates buttons, check boxes and date fields in one common form: each is named from a Latin-1
 * name, buttons have autoDefault off, check boxes start in the given state, and date fields come
 * from NewDateField with the manager's configuration and start on today.
 */
#include "ui/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/references/DocumentManager.h"
#include "ui/common/DateField.h"
#include "ui/common/QtConversions.h"

namespace morivo {

QPushButton* MakeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheckBox(const QString& caption, const char* name, QWidget* parent, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

TDateField* MakeDatePicker(const char* name, TDocumentManager& manager, TAsker& asker, QWidget* parent) {
    TDateField* field = NewDateField(QString::fromLatin1(name), asker, manager.Configuration(), manager, parent);
    field->setDate(ToQDate(TDate::Today()));
    return field;
}

}  // namespace morivo
