#pragma once
// The item editors as the window gives them, without the window: their
// owner made over the services, and a day's cell menu whose range and
// series entries reach them through the same entries as on the grid.

#include <QMenu>
#include <QUrl>

#include "ServicesTestSupport.h"
#include "ui/editing/CellMenu.h"
#include "ui/editing/ItemEditorEntries.h"
#include "ui/editors/ItemEditorsHost.h"
#include "ui/links/LinkOpener.h"

namespace morivo {
namespace {

// A fixture on a data file of its own (one memo), with the editors' owner
// and the cell menu; the menu's other entries do nothing here.
class TItemEditorsFixture : public TServicesFixture, private TCellMenuTarget {
public:
    std::string file = WriteCalendar("plan.cal");
    bool opened = Open(file);

    TItemEditorsHost& Host() { return host_; }
    TCellMenu& CellMenu() { return menu_; }

private:
    bool CanEditRangeItems() const override { return entries_.CanEditRangeItems(); }
    void EditRangeItem(const TRangeItem& item) override { entries_.EditRangeItem(item); }
    void NewRangeItem(TDate start) override { entries_.NewRangeItem(start); }
    bool CanEditSeriesItems() const override { return entries_.CanEditSeriesItems(); }
    void ExcludeSeriesDate(TSeriesItem& item, TDate date) override { entries_.ExcludeSeriesDate(item, date); }
    void AddDateToSeries(TDate date) override { entries_.AddDateToSeries(date); }
    void AddWeekdayToSeries(std::chrono::weekday weekday, TDate month) override {
        entries_.AddWeekdayToSeries(weekday, month);
    }
    void OpenMenuLink(int) override {}
    void PaintDay(int, TDate) override {}
    void PickDayColors(TDate) override {}
    void CutMemo(TDate) override {}
    void CopyMemo(TDate) override {}
    void PasteMemo(TDate) override {}
    void AppendPasteMemo(TDate) override {}
    void CopyDayText(TDate) override {}

    static TItemEditorEntries EntriesOf(TServicesFixture& f, TItemEditorsHost& host) {
        TItemEditorEntries entries(f.Manager(), f.Window());
        entries.SetEditors(host.Editors());
        return entries;
    }

    TItemEditorsHost host_{Services()};
    TItemEditorEntries entries_ = EntriesOf(*this, host_);
    THyperlink hyperlink_{[](const QUrl&) {}, [](TDate) {}};
    TCellMenu menu_{Manager(), Settings(), hyperlink_, Document().PaintColors(), *this};
};

}  // namespace
}  // namespace morivo
