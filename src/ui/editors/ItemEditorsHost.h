#pragma once
// The owner of the item editors of the main window: the range item editor
// and the series editor, each made the first time it is needed and kept
// until the window goes.  It gives the window's menu its series editor
// entry, and the cell menu its editor operations (Editors).

#include <QObject>

#include "ui/common/WindowServices.h"

namespace morivo {

class TfrmRangeItemEditDialog;
class TfrmSeriesItemEditDialog;
struct TItemEditors;

class TItemEditorsHost : public QObject {
    Q_OBJECT
public:
    // A child of the services' window; the editors are the window's
    // children too.
    explicit TItemEditorsHost(const TWindowServices& services);

    // The editor operations for the cell menu (TGridEditing::SetItemEditors).
    TItemEditors Editors();
    TfrmRangeItemEditDialog& RangeEditor();
    TfrmSeriesItemEditDialog& SeriesEditor();

private:
    TWindowServices services_;
    TfrmRangeItemEditDialog* rangeEditor_ = nullptr;
    TfrmSeriesItemEditDialog* seriesEditor_ = nullptr;
};

}  // namespace morivo
