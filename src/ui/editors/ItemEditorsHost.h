#pragma once
// The owner of the item editors of the main window: the range item editor
// and the series editor, each made the first time it is needed and kept
// until the window goes.  It hands the cell menu its editor operations and
// the window's menu its series editor entry.

#include <QObject>

namespace morivo {

class TAsker;
class TfrmCalendar;
class TfrmRangeItemEditDialog;
class TfrmSeriesItemEditDialog;

class TItemEditorsHost : public QObject {
    Q_OBJECT
public:
    // A child of the window; the editors are the window's children too.
    TItemEditorsHost(TfrmCalendar& window, TAsker& asker);

    TfrmRangeItemEditDialog& RangeEditor();
    TfrmSeriesItemEditDialog& SeriesEditor();

private:
    TfrmCalendar& window_;
    TAsker& asker_;
    TfrmRangeItemEditDialog* rangeEditor_ = nullptr;
    TfrmSeriesItemEditDialog* seriesEditor_ = nullptr;
};

}  // namespace morivo
