#pragma once
// The date pickers of the item editors: a drop-down calendar whose weeks
// start on Monday when the settings ask for it, read at every opening.

#include <QDateEdit>

namespace morivo {

class TCalendarConfiguration;

// A picker in the file date form with its drop-down calendar.
QDateEdit* NewEditorDatePicker(const QString& objectName, const TCalendarConfiguration& configuration,
                               QWidget* parent = nullptr);

}  // namespace morivo
