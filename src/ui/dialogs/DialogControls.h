#pragma once
// Controls as every dialog of this folder makes them: named after their
// element (the objectName tests and screen readers find them by), buttons
// that do not take Enter from other controls, date fields that look like
// the calendar grid.

#include <QString>

class QCheckBox;
class QPushButton;
class QWidget;

namespace morivo {

class TAsker;
class TDateField;
class TDocumentManager;

QPushButton* MakeButton(const QString& caption, const char* name, QWidget* parent);
QCheckBox* MakeCheckBox(const QString& caption, const char* name, QWidget* parent, bool checked = false);
// A date field over 1980..2099 with the grid's first weekday and day
// colours, showing today.
TDateField* MakeDatePicker(const char* name, TDocumentManager& manager, TAsker& asker, QWidget* parent);

}  // namespace morivo
