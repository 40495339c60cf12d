#pragma once
// The date fields of the item editors (ui/common/DateField.h).  They hold
// any date from 1752 on: an editor checks the span this software handles
// itself, with its own message, when it is confirmed.

#include "ui/common/DateField.h"

namespace morivo {

TDateField* NewEditorDatePicker(const QString& objectName, TAsker& asker, const TCalendarConfiguration& configuration,
                                TDocumentManager& manager, QWidget* parent = nullptr);

}  // namespace morivo
