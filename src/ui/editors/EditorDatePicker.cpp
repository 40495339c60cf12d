#include "ui/editors/EditorDatePicker.h"

#include "ui/common/DatePickerSetup.h"

namespace morivo {

QDateEdit* NewEditorDatePicker(const QString& objectName, const TCalendarConfiguration& configuration,
                               TDocumentManager& manager, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(objectName);
    picker->setDisplayFormat("yyyy/MM/dd");
    SetUpDatePicker(*picker, configuration, manager);
    return picker;
}

}  // namespace morivo
