/*
 * Builds an editor's date field through the common factory, then clears its minimum and maximum
 * dates.
 */
#include "ui/editors/EditorDatePicker.h"

namespace morivo {

TDateField* NewEditorDatePicker(const QString& objectName, TAsker& asker, const TCalendarConfiguration& configuration,
                                TDocumentManager& manager, QWidget* parent) {
    TDateField* field = NewDateField(objectName, asker, configuration, manager, parent);
    field->clearMinimumDate();
    field->clearMaximumDate();
    return field;
}

}  // namespace morivo
