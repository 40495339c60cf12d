// The cell menu's entries that open the item editors: not offered until
// the editors are given, and around each editor the work the window
// expects: the series view reset while a series item changes and
// registered again after, the document marked modified when a series
// editor changed it, and the calendar repainted.

#include "ui/editing/ItemEditorEntries.h"

#include <QtTest>
#include <functional>
#include <optional>

#include "ServicesTestSupport.h"
#include "core/document/RangeItem.h"
#include "series/SeriesItem.h"
#include "series/SeriesItemList.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

// A main document with one range item and one series item, registered as
// after opening; the editors answer `answer` and note whether the series
// item was registered while they ran.
struct TEntriesFixture : TServicesFixture {
    TRangeItem& range = Manager().NewRangeItem({"出張", Ymd(2024, 5, 1), Ymd(2024, 5, 3)});
    TSeriesItem& series = *Document().SeriesItems().AddNew();
    TItemEditorEntries entries{Manager(), Window()};
    int editorRuns = 0;
    std::optional<bool> registeredDuringEditor;

    TEntriesFixture() {
        Manager().RegisterAllSeries();
        Document().SetModified(false);
    }

    bool Registered() {
        const TSeriesItemManager& registered = Manager().SeriesManager();
        for (int i = 0; i < registered.ItemCount(); ++i) {
            if (registered.GetItem(i) == &series) return true;
        }
        return false;
    }

    void GiveEditors(bool answer) {
        const auto editor = [this, answer] {
            ++editorRuns;
            registeredDuringEditor = Registered();
            return answer;
        };
        entries.SetEditors(TItemEditors{
            [editor](const TRangeItem&) { return editor(); },
            [editor](TDate) { return editor(); },
            [editor](TSeriesItem&, TDate) { return editor(); },
            [editor](TDate) { return editor(); },
            [editor](std::chrono::weekday, TDate) { return editor(); },
        });
    }
};

struct TEntryCase {
    const char* name;
    std::function<void(TEntriesFixture&)> choose;
    bool resetsSeries;       // nothing registered while the editor runs
    bool marksModified;      // when the editor reports a change
    bool repaintsAnyway;     // also when the editor reports none
};

const TEntryCase kEntries[] = {
    {"edit range item", [](TEntriesFixture& f) { f.entries.EditRangeItem(f.range); }, false, false, false},
    {"new range item", [](TEntriesFixture& f) { f.entries.NewRangeItem(Ymd(2024, 5, 9)); }, false, false, false},
    {"exclude a date", [](TEntriesFixture& f) { f.entries.ExcludeSeriesDate(f.series, Ymd(2024, 5, 9)); }, false,
     true, true},
    {"add a date", [](TEntriesFixture& f) { f.entries.AddDateToSeries(Ymd(2024, 5, 9)); }, true, true, true},
    {"add a weekday",
     [](TEntriesFixture& f) { f.entries.AddWeekdayToSeries(std::chrono::Wednesday, Ymd(2024, 5, 1)); }, true, true,
     true},
};

}  // namespace

class ItemEditorEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void withoutEditorsNothingIsOfferedOrDone() {
        for (const TEntryCase& c : kEntries) {
            TEntriesFixture f;
            QVERIFY(f.Registered());
            QVERIFY(!f.entries.CanEditRangeItems());
            QVERIFY(!f.entries.CanEditSeriesItems());
            c.choose(f);
            QVERIFY2(f.Window().Refreshes == 0, c.name);
            QVERIFY2(!f.Document().Modified(), c.name);
            QVERIFY2(f.Registered(), c.name);
        }
    }

    void eachEntryDoesTheWindowsWorkAroundItsEditor() {
        for (const TEntryCase& c : kEntries) {
            for (const bool changed : {true, false}) {
                const QByteArray name = QByteArray(c.name) + (changed ? ", changed" : ", cancelled");
                TEntriesFixture f;
                f.GiveEditors(changed);
                QVERIFY(f.entries.CanEditRangeItems());
                QVERIFY(f.entries.CanEditSeriesItems());
                c.choose(f);
                QVERIFY2(f.editorRuns == 1, name);
                QVERIFY2(f.registeredDuringEditor == !c.resetsSeries, name);
                QVERIFY2(f.Registered(), name);  // registered again afterwards
                QVERIFY2(f.Document().Modified() == (changed && c.marksModified), name);
                QVERIFY2(f.Window().Refreshes == ((changed || c.repaintsAnyway) ? 1 : 0), name);
            }
        }
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::ItemEditorEntriesTest)
#include "ItemEditorEntries_test.moc"
