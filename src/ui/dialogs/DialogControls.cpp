#include "ui/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include "core/references/DocumentManager.h"
#include "ui/common/DatePickerSetup.h"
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

QDateEdit* MakeDatePicker(const char* name, TDocumentManager& manager, QWidget* parent) {
    auto* picker = new QDateEdit(ToQDate(TDate::Today()), parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->setDateRange(ToQDate(MinCalendarDate), ToQDate(MaxCalendarDate));
    SetUpDatePicker(*picker, manager.Configuration(), manager);
    return picker;
}

}  // namespace morivo
