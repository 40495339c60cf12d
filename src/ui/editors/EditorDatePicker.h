#pragma once
// The date pickers of the item editors: the file date form and the
// drop-down calendar set up as all pickers are (DatePickerSetup).

#include <QDateEdit>

namespace morivo {

class TCalendarConfiguration;
class TDocumentManager;

QDateEdit* NewEditorDatePicker(const QString& objectName, const TCalendarConfiguration& configuration,
                               TDocumentManager& manager, QWidget* parent = nullptr);

}  // namespace morivo
