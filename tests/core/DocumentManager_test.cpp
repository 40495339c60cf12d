// The document manager: the reference list file, references of every kind,
// the merged per-date view and its rebuilding, range item edits, the day
// popup text, text attribute hiding and the free memo merge.

#include "core/references/DocumentManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/InaccessibleReference.h"
#include "core/references/RangeItemManager.h"
#include "core/references/ReferenceList.h"
#include "core/references/Rokuyo.h"
#include "lib/TextLines.h"
#include "series/DayConditionNode.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

using test::FileBytes;
using test::ReadBytes;
using test::TTempFolder;
using test::WriteBytes;
using TLines = std::vector<std::string>;

// Builds a TDate from year, month and day, and is constexpr so it can appear in the constant case
// tables below.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The tests below expect this list to make 2024/01/01 a holiday named 元日 and to give 2024/02/12
// the name 振替休日 in the day text.
const std::string kHolidays = std::string(MORIVO_TEST_DATA_DIR) + "/manager_holidays.txt";
// A module that, once started, adds one day name per day to the view, which the module and
// relative-path tests count.
const std::string kValidModule = std::string(MORIVO_TEST_MODULE_DIR) + "/rokuyo_valid.so";

// A series item on the given days of every month ("1", "10,20").
TSeriesItem& AddMonthlyItem(TCalendarDocument& document, const std::string& name, const std::string& days,
                            bool dayName = false) {
    // The item is created inside the document's own series list, so the caller goes on editing it
    // in place through the returned reference.
    TSeriesItem& item = *document.SeriesItems().AddNew();
    item.SetName(name);
    item.SetIsShownAsDayName(dayName);
    // A single day-of-month condition with the day text passed as given, so "1" falls on the first
    // of every month, including 2024/01/01.
    auto node = std::make_unique<TDayConditionNode>();
    node->SetKind(static_cast<std::int32_t>(TDayConditionKind::DayOfMonth));
    node->SetDayText(days);
    item.AddCondition(std::move(node));
    return item;
}

// Only the title and the two dates are set; the other fields keep their defaults unless a test
// sets them afterwards.
TRangeItemValues RangeValues(const std::string& title, TDate start, TDate end) {
    TRangeItemValues values;
    values.Title = title;
    values.StartDate = start;
    values.EndDate = end;
    return values;
}

void AddTodo(TCalendarDocument& document, const std::string& text) {
    document.TodoItems().Add(std::make_unique<TTodoItem>(text, Ymd(2024, 1, 1)));
}

// A data file written by a document that `fill` builds.
std::string SaveDocument(const std::string& path, const std::function<void(TCalendarDocument&)>& fill) {
    // A fresh document is filled and saved, which leaves a real data file on disk; the path is
    // returned so it can go straight into a reference list.
    TCalendarDocument document;
    fill(document);
    document.SaveToFile(path);
    return path;
}

std::string Labels(const TSeriesLabelList& list) {
    std::string text;
    // Joins the labels in bracket form, so one string comparison checks both which labels are
    // present and their order.
    for (const TSeriesLabel& label : list) text += "[" + label.Label + "]";
    return text;
}

class DocumentManagerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder_ exists before settings_ takes its ini
    // path. The configuration pointer is handed to the manager before any test runs, because the
    // manager reads settings such as ShowTodoItems through it on each call.
    DocumentManagerTest() : settings_(folder_.File("morivo.ini")), manager_(kHolidays) {
        manager_.SetConfiguration(&settings_);
    }

    std::string MainPath() const { return folder_.File("main.cal"); }
    // The reference list sits beside the data file, and its name is the data file's full path with
    // ".references" appended.
    std::string ListPath() const { return MainPath() + ".references"; }

    std::string EmptyDataFile(const std::string& name) {
        return SaveDocument(folder_.File(name), [](TCalendarDocument&) {});
    }
    void WriteReferenceList(const TLines& lines) { WriteBytes(ListPath(), FileBytes(lines)); }
    // Opens main.cal (made empty when it does not exist yet) with the list.
    void OpenMain(const TLines& referenceLines) {
        // An empty main file is saved only when none exists yet, so fixtures that saved their own
        // main.cal keep its contents.
        if (!std::filesystem::exists(MainPath())) EmptyDataFile("main.cal");
        WriteReferenceList(referenceLines);
        // When opening fails, the main document's load error is printed with the failed assertion.
        ASSERT_TRUE(manager_.OpenFile(MainPath())) << manager_.MainDocument().LoadError();
    }

    std::vector<std::string> ReferenceLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < manager_.References().Count(); ++i) {
            // Each line is rebuilt from the loaded reference through LineOf. Comparing these with
            // the lines that were written therefore checks the parse and format round trip, not
            // the file bytes.
            lines.push_back(TReferenceList::LineOf(manager_.References().At(i)));
        }
        return lines;
    }
    std::vector<std::string> ActiveNames() const {
        std::vector<std::string> names;
        // ActiveReferenceCount leaves out disabled entries but keeps placeholders for missing
        // files, as the list-reading test expects.
        for (int i = 0; i < manager_.ActiveReferenceCount(); ++i) {
            names.push_back(manager_.GetActiveReference(i).DisplayName());
        }
        return names;
    }

    // Declared before settings_ and manager_ because both are built from paths inside it; changing
    // this order would build them from a folder that does not exist yet.
    TTempFolder folder_;
    TCalendarConfiguration settings_;
    TDocumentManager manager_;
};

// ---- the reference list ----

TEST(DocumentManagerReferenceLine, PathBeforeTheFirstBarAndAFlagAfterIt) {
    // Each case pairs a list line with the path and enabled flag that ParseLine must give.
    const struct {
        const char* line;
        const char* path;
        bool enabled;
    } cases[] = {
        {"/d/a.cal", "/d/a.cal", true},
        {"/d/a.cal|False", "/d/a.cal", false},
        {"/d/a.cal|false", "/d/a.cal", false},
        {"/d/a.cal|0", "/d/a.cal", false},
        {"/d/a.cal|True", "/d/a.cal", true},
        {"/d/a.cal|-1", "/d/a.cal", true},
        {"/d/a.cal|", "/d/a.cal", true},             // no Boolean: enabled
        {"/d/a.cal|nein", "/d/a.cal", true},         // no Boolean: enabled
        {"/d/a.cal|False|x", "/d/a.cal", true},      // "False|x" is no Boolean
        {"C:\\予定\\b.cal|FALSE", "C:\\予定\\b.cal", false},
    };
    // The line is split at its first bar, and only a Boolean word or number after it changes the
    // flag. Anything else leaves the entry enabled, e.g. "False|x" keeps true because the whole
    // tail is not a Boolean.
    for (const auto& c : cases) {
        std::string path;
        // Starting from the opposite of the expected flag makes a ParseLine that never writes the
        // flag fail the check.
        bool enabled = !c.enabled;
        TReferenceList::ParseLine(c.line, path, enabled);
        EXPECT_EQ(path, c.path) << c.line;
        EXPECT_EQ(enabled, c.enabled) << c.line;
    }
}

TEST_F(DocumentManagerTest, ReferenceListIsReadInOrderAndWrittenBackUnchanged) {
    const std::string b = EmptyDataFile("b.cal");
    const std::string c = EmptyDataFile("c.cal");
    const std::string missing = folder_.File("missing.cal");
    // One enabled data file, one disabled data file and one path with no file behind it.
    OpenMain({b, c + "|False", missing});

    EXPECT_EQ(ReferenceLines(), (TLines{b, c + "|False", missing}));
    // missing.cal stays active even though it cannot load, while the disabled c.cal is left out.
    EXPECT_EQ(ActiveNames(), (TLines{"b.cal", "missing.cal"}));
    // A disabled data file is still loaded as a calendar document; it is only kept out of the
    // merged view.
    EXPECT_NE(dynamic_cast<TCalendarDocument*>(&manager_.References().At(1)), nullptr);
    EXPECT_FALSE(manager_.References().At(1).Enabled());
    // A missing file is held by a placeholder that keeps its path and a status text and returns no
    // item for any day.
    auto* placeholder = dynamic_cast<TInaccessibleReference*>(&manager_.References().At(2));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Status, "ファイルが見つかりません");
    EXPECT_EQ(placeholder->GetFileName(), missing);
    EXPECT_EQ(placeholder->GetCalendarItem(Ymd(2024, 1, 1)), nullptr);
    EXPECT_TRUE(manager_.References().ReadError().empty());

    const std::string written = ReadBytes(ListPath());
    // The list file is removed first, so the comparison proves that Save wrote it anew, byte for
    // byte equal to what was read.
    std::filesystem::remove(ListPath());
    manager_.References().Save();
    EXPECT_EQ(ReadBytes(ListPath()), written);
    EXPECT_EQ(ReadBytes(ListPath()), FileBytes({b, c + "|False", missing}));
}

TEST_F(DocumentManagerTest, MainFileDuplicatesAndEmptyLinesAreSkipped) {
    const std::string b = EmptyDataFile("b.cal");
    // The main file's own path, the empty line and the later copies of b are dropped. The first
    // occurrence of b wins, so its enabled flag survives rather than the later "|False".
    OpenMain({MainPath(), b, "", b + "|False", MainPath() + "|False", b});
    EXPECT_EQ(ReferenceLines(), (TLines{b}));

    // Add returns false both for a path already listed and for the main file's path, and the count
    // stays at one.
    EXPECT_FALSE(manager_.References().Add(b));
    EXPECT_FALSE(manager_.References().Add(MainPath()));
    EXPECT_EQ(manager_.References().Count(), 1);
}

TEST_F(DocumentManagerTest, PathsCompareExactly) {
    // Paths are compared as exact strings, so A.CAL and a.cal are two references, A.cal matches
    // neither, and MAIN.cal is not taken for the main file.
    const std::string upper = EmptyDataFile("A.CAL");
    const std::string lower = EmptyDataFile("a.cal");
    OpenMain({upper, lower});
    EXPECT_EQ(ReferenceLines(), (TLines{upper, lower}));
    EXPECT_TRUE(manager_.References().IsReferenced(lower));
    EXPECT_FALSE(manager_.References().IsReferenced(folder_.File("A.cal")));
    EXPECT_TRUE(manager_.References().IsReferenced(upper));
    EXPECT_TRUE(manager_.IsMainFileName(MainPath()));
    EXPECT_FALSE(manager_.IsMainFileName(folder_.File("MAIN.cal")));
}

TEST_F(DocumentManagerTest, ReferenceThatFailsToLoadKeepsItsErrorAndFlag) {
    // A file that is not a data file becomes a placeholder whose status is the format error, while
    // the disabled flag from its list line is kept.
    WriteBytes(folder_.File("broken.cal"), FileBytes({"NOT A DATAFILE"}));
    OpenMain({folder_.File("broken.cal") + "|False"});
    ASSERT_EQ(manager_.References().Count(), 1);
    auto* placeholder = dynamic_cast<TInaccessibleReference*>(&manager_.References().At(0));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Status, "ファイル形式が違います．データを読み取れません．");
    EXPECT_EQ(placeholder->DisplayName(), "broken.cal");
    EXPECT_FALSE(placeholder->Enabled());
}

TEST_F(DocumentManagerTest, SaveReferencesDeletesTheListWhenThereAreNone) {
    const std::string b = EmptyDataFile("b.cal");
    OpenMain({b});
    // With no references left, Save deletes the list file rather than writing an empty one, and a
    // second Save with no file to delete must not fail.
    manager_.References().Remove(0);
    manager_.References().Save();
    EXPECT_FALSE(std::filesystem::exists(ListPath()));
    manager_.References().Save();  // nothing to delete: no error
    EXPECT_FALSE(std::filesystem::exists(ListPath()));
}

TEST_F(DocumentManagerTest, UntitledDocumentHasNoReferenceList) {
    // A list named only by its suffix in the current folder must not be taken
    // for the list of an untitled document.
    const std::string b = EmptyDataFile("b.cal");
    // A list file named only by the suffix is planted in the current folder. The current folder is
    // changed only around OpenFile and restored at once, so later tests run from their usual
    // folder.
    WriteBytes(folder_.File(".references"), FileBytes({b}));
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    const bool opened = manager_.OpenFile("");
    std::filesystem::current_path(previousFolder);

    EXPECT_TRUE(opened);
    EXPECT_EQ(manager_.References().Count(), 0);
    ASSERT_TRUE(manager_.References().Add(b));
    // Add succeeds in memory, but Save writes nothing for an untitled document, so the planted
    // file keeps its bytes and no doubled-suffix file appears.
    manager_.References().Save();  // untitled: writes nothing
    EXPECT_EQ(ReadBytes(folder_.File(".references")), FileBytes({b}));
    EXPECT_FALSE(std::filesystem::exists(folder_.File(".references.references")));
}

TEST_F(DocumentManagerTest, ReferencesAreReadEvenWhenTheMainFileFails) {
    const std::string b = EmptyDataFile("b.cal");
    // The main file is not a data file, so OpenFile returns false. The list beside it is still
    // read, and its reference is active.
    WriteBytes(MainPath(), FileBytes({"NOT A DATAFILE"}));
    WriteReferenceList({b});
    EXPECT_FALSE(manager_.OpenFile(MainPath()));
    EXPECT_EQ(ReferenceLines(), (TLines{b}));
    EXPECT_EQ(ActiveNames(), (TLines{"b.cal"}));
}

TEST_F(DocumentManagerTest, UnreadableReferenceListIsReportedAndTheViewStillBuilt) {
    SaveDocument(MainPath(), [](TCalendarDocument& main) {
        main.AddRangeItem(RangeValues("旅行", Ymd(2024, 1, 1), Ymd(2024, 1, 3)));
    });
    // A directory at the list's path exists but cannot be read as a file, so it gives a read error
    // that names the path.
    std::filesystem::create_directory(ListPath());  // exists, but cannot be read as a file
    EXPECT_TRUE(manager_.OpenFile(MainPath()));
    EXPECT_FALSE(manager_.References().ReadError().empty());
    EXPECT_NE(manager_.References().ReadError().find(ListPath()), std::string::npos);
    EXPECT_EQ(manager_.References().Count(), 0);
    // The main document's range item is still found on its middle day, so the merged view is
    // rebuilt after the list error.
    EXPECT_EQ(manager_.GetRangeItems(Ymd(2024, 1, 2)).Count(), 1);

    std::filesystem::remove(ListPath());
    // Opening again once the directory is gone clears the earlier read error.
    EXPECT_TRUE(manager_.OpenFile(MainPath()));
    EXPECT_TRUE(manager_.References().ReadError().empty());
}

// A list that could not be read names references this session never saw:
// saving must neither rewrite nor delete it.
TEST_F(DocumentManagerTest, AnUnreadableReferenceListIsNeverWrittenNorDeleted) {
    const std::string b = EmptyDataFile("b.cal");
    SaveDocument(MainPath(), [](TCalendarDocument&) {});
    // Each kind is set up from scratch in turn, after whatever the previous kind left at the list
    // path is removed.
    std::vector<std::string> kinds{"fifo"};
    if (::geteuid() != 0) kinds.push_back("mode 000");  // the superuser reads any file
    for (const std::string& kind : kinds) {
        std::filesystem::remove(ListPath());
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(ListPath().c_str(), 0600), 0);
        } else {
            WriteReferenceList({b});
            ::chmod(ListPath().c_str(), 0);
        }
        // symlink_status neither follows nor opens the entry, so it cannot block on the pipe. It
        // still tells whether Save replaced the entry with a regular file.
        const auto before = std::filesystem::symlink_status(ListPath()).type();
        EXPECT_TRUE(manager_.OpenFile(MainPath()));
        EXPECT_FALSE(manager_.References().ReadError().empty()) << kind;
        EXPECT_NO_THROW(manager_.References().Save()) << kind;  // none known: would delete it
        ASSERT_EQ(std::filesystem::symlink_status(ListPath()).type(), before) << kind;
        ASSERT_TRUE(manager_.References().Add(b));
        EXPECT_NO_THROW(manager_.References().Save()) << kind;  // one known: would replace it
        EXPECT_EQ(std::filesystem::symlink_status(ListPath()).type(), before) << kind;
        ::chmod(ListPath().c_str(), 0600);
        if (kind != "fifo") {
            EXPECT_EQ(ReadBytes(ListPath()), FileBytes({b})) << kind;
        }
    }
}

// ---- modules as references ----

TEST_F(DocumentManagerTest, ModuleReferencesLoadUnlessDisabled) {
    // Four entries: a started module, a disabled copy under a .dll name, a plain text file named
    // .so, and a module whose startup fails.
    TTempFolder modules;
    const std::string so = modules.File("rokuyo.so");
    const std::string dll = modules.File("rokuyo.dll");
    std::filesystem::copy_file(kValidModule, so);
    std::filesystem::copy_file(kValidModule, dll);
    WriteBytes(modules.File("text.so"), "not a library");
    const std::string failing = std::string(MORIVO_TEST_MODULE_DIR) + "/rokuyo_failing_startup.so";
    OpenMain({so, dll + "|False", modules.File("text.so"), failing});

    ASSERT_EQ(manager_.References().Count(), 4);
    // The .so and .dll copies of the same library are both held as TRokuyo references.
    auto* loaded = dynamic_cast<TRokuyo*>(&manager_.References().At(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsLoaded());
    auto* disabled = dynamic_cast<TRokuyo*>(&manager_.References().At(1));
    ASSERT_NE(disabled, nullptr);
    // A disabled module is created but not started.
    EXPECT_FALSE(disabled->IsLoaded());
    EXPECT_FALSE(disabled->Enabled());
    // The text file still gets a module entry, with the library-not-found status; the failing
    // module keeps its startup-failed status and its place in the list.
    EXPECT_EQ(manager_.References().At(2).Status, TRokuyo::kLibraryNotFound);
    EXPECT_EQ(manager_.References().At(3).Status, TRokuyo::kStartupFailed);
    EXPECT_EQ(ReferenceLines(), (TLines{so, dll + "|False", modules.File("text.so"), failing}));
    // Only the started module adds a name for this day.
    EXPECT_EQ(manager_.GetDayNamesText(Ymd(2024, 1, 2)), "赤口");

    // Enabling the module in the reference dialog starts it.
    manager_.References().SetEnabled(1, true);
    // SetEnabled starts the module at once. Each running module then adds its name, after the
    // holiday name on 2024/01/01, and the names are joined with ", ".
    EXPECT_TRUE(disabled->IsLoaded());
    EXPECT_EQ(manager_.GetDayNamesText(Ymd(2024, 1, 2)), "赤口, 赤口");
    EXPECT_EQ(manager_.GetDayNamesText(Ymd(2024, 1, 1)), "元日, 大安, 大安");
}

TEST_F(DocumentManagerTest, RelativeReferencesAreTakenFromTheDataFilesFolder) {
    // The current folder holds a module of the name the list gives: it must
    // not run.  The data file's folder holds the data file named.
    TTempFolder elsewhere;
    // A valid module is placed under the listed name in a folder that is made current only while
    // opening.
    std::filesystem::copy_file(kValidModule, elsewhere.File("rokuyo.so"));
    EmptyDataFile("b.cal");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    OpenMain({"rokuyo.so", "b.cal", "./b.cal"});
    std::filesystem::current_path(previous);

    // "b.cal" and "./b.cal" resolve to the same path in the data file's folder, so the second is
    // dropped as a duplicate.
    ASSERT_EQ(manager_.References().Count(), 2);  // "./b.cal" is the same file
    EXPECT_EQ(manager_.References().At(0).GetFileName(), folder_.File("rokuyo.so"));
    // The module entry is resolved against the data file's folder, where no module exists, so it
    // reports a missing file and nothing from the current folder runs; the day therefore has no
    // name.
    EXPECT_EQ(manager_.References().At(0).Status, TReferenceList::kMissingFileStatus);
    EXPECT_EQ(manager_.References().At(1).GetFileName(), folder_.File("b.cal"));
    EXPECT_NE(dynamic_cast<TCalendarDocument*>(&manager_.References().At(1)), nullptr);
    EXPECT_EQ(manager_.GetDayNamesText(Ymd(2024, 1, 2)), "");
}

// ---- the merged view ----

class MergedViewTest : public DocumentManagerTest {
protected:
    // main.cal and two references, b.cal (enabled) and c.cal (disabled),
    // each with something on 2024/01/01.
    void SetUp() override {
        b_ = SaveDocument(folder_.File("b.cal"), [](TCalendarDocument& b) {
            // The 2024/01/01 memo carries a link for the link merge test, and the 2024/03/01 memo
            // sets the end of the all-documents span.
            b.SetMemoText(Ymd(2024, 1, 1), "ref memo\r\nline 2 http://A.example/");
            b.SetMemoText(Ymd(2024, 3, 1), "late");
            b.AddRangeItem(RangeValues("出張", Ymd(2024, 1, 1), Ymd(2024, 1, 1)));
            AddMonthlyItem(b, "会議", "1");
            AddTodo(b, "ref todo 2024/01/01");
            b.FreeMemo() = {"ref b free"};
        });
        c_ = SaveDocument(folder_.File("c.cal"), [](TCalendarDocument& c) {
            // This memo is earlier than any other data, so it sets the start of the span once
            // disabled references are included.
            c.SetMemoText(Ymd(2023, 6, 1), "early");
            c.SetMemoText(Ymd(2024, 1, 1), "hidden memo");
            c.AddRangeItem(RangeValues("hidden range", Ymd(2024, 1, 1), Ymd(2024, 1, 1)));
            AddMonthlyItem(c, "hidden plan", "1");
            c.FreeMemo() = {"hidden free"};
        });
        SaveDocument(MainPath(), [](TCalendarDocument& main) {
            // The memo holds a "|重要|" tag, a lower-case link and a short date, which the link,
            // match and popup tests use.
            main.SetMemoText(Ymd(2024, 1, 1), "初詣|重要|です\r\nhttp://b.example/ 2024/1/5");
            main.SetMemoText(Ymd(2024, 1, 15), "mid");
            // The range starts in 2023, so it covers 2024/01/01 without beginning on that day.
            main.AddRangeItem(RangeValues("旅行", Ymd(2023, 12, 31), Ymd(2024, 1, 2)));
            // The first series item is shown as a day name and the second as a plan, both on the
            // first of every month.
            AddMonthlyItem(main, "記念日", "1", true);
            AddMonthlyItem(main, "定例", "1");
            AddTodo(main, "申込 2024/1/1");
            main.FreeMemo() = {"main 1", "", "main 3"};
        });
        OpenMain({b_, c_ + "|False"});
        TTextAttributeList attributes;
        // The user attribute is registered after opening; the manager reads it through the
        // configuration when the tests call it.
        attributes.Add("重要", TTextAttribute{clRed, 0});
        settings_.TakeUserAttributesFrom(attributes);
    }

    // Valid only for indexes whose file loaded as a data file; a dynamic_cast to a reference type
    // throws std::bad_cast for a placeholder or module.
    TCalendarDocument& Reference(int index) { return dynamic_cast<TCalendarDocument&>(manager_.References().At(index)); }

    std::string b_;
    std::string c_;
};

TEST_F(MergedViewTest, EnabledDocumentsOnlyAreMerged) {
    const TDate day = Ymd(2024, 1, 1);
    std::vector<std::string> memos;
    for (const TCalendarItem* item : manager_.GetMemoItems(day)) memos.push_back(item->GetText());
    // The main memo comes first, then those of enabled references in list order; the memo of the
    // disabled c.cal is absent.
    EXPECT_EQ(memos, (TLines{"初詣|重要|です\r\nhttp://b.example/ 2024/1/5", "ref memo\r\nline 2 http://A.example/"}));
    // GetMainCalendarItem returns only the main document's item, which has the same text as the
    // first merged memo.
    EXPECT_EQ(manager_.GetMainCalendarItem(day)->GetText(), memos[0]);

    EXPECT_EQ(manager_.GetRangeItems(day).Count(), 2);
    EXPECT_EQ(manager_.GetRangeItemTitles(day), (TLines{"旅行", ""}));
    EXPECT_EQ(manager_.GetTodoLines(day), (TLines{"申込 2024/1/1", "ref todo 2024/01/01"}));

    TSeriesLabelList plans;
    manager_.GetPlanItems(plans, day);
    // Plans come from the main document first, then from b.cal, and day-name items are excluded.
    EXPECT_EQ(Labels(plans), "[定例][会議]");
    // The holiday name comes before the main document's day-name item.
    EXPECT_EQ(manager_.GetDayNamesText(day), "元日, 記念日");
    TSeriesLabelList mainItems;
    // Only the main document is asked here, and both kinds of item are listed; the plan comes
    // first although the day-name item was added first.
    manager_.GetMainSeriesItems(mainItems, day);
    EXPECT_EQ(Labels(mainItems), "[定例][記念日]");

    EXPECT_TRUE(manager_.IsShownFileName(MainPath()));
    EXPECT_TRUE(manager_.IsShownFileName(b_));
    EXPECT_FALSE(manager_.IsShownFileName(c_));
    // Counts only enabled referenced documents, and the main document is not included.
    EXPECT_EQ(manager_.ActiveCalendarDocuments().size(), 1u);
}

TEST_F(MergedViewTest, DayLinksAreTheSortedUnionOfTheMemoLinks) {
    // Links from every merged memo are sorted and compared without letter case, so the reference's
    // B merges with the main memo's b. The short date 2024/1/5 and 2024/01/05 also collapse into
    // one link.
    Reference(0).SetMemoText(Ymd(2024, 1, 1), "http://B.example/ http://A.example/ 2024/01/05");
    std::vector<std::string> links;
    for (const TLinkEntry& link : manager_.GetDayLinks(Ymd(2024, 1, 1))) links.push_back(link.Text);
    EXPECT_EQ(links, (TLines{"2024/01/05", "http://A.example/", "http://b.example/"}));
}

TEST_F(MergedViewTest, ChangesOfTheReferencesAreSeenAtOnce) {
    const TDate day = Ymd(2024, 1, 1);
    // Enabling c.cal adds its range and memo to the view at once, without reopening anything.
    manager_.References().SetEnabled(1, true);
    EXPECT_EQ(manager_.GetRangeItems(day).Count(), 3);
    EXPECT_EQ(manager_.GetMemoItems(day).size(), 3u);

    // After b.cal is removed, c.cal moves to index 0 and, now enabled, contributes its items. Its
    // range item still keeps its title even though the titles list gives an empty string for it.
    manager_.References().Remove(0);
    EXPECT_EQ(ActiveNames(), (TLines{"c.cal"}));
    EXPECT_EQ(manager_.GetRangeItemTitles(day), (TLines{"旅行", ""}));
    EXPECT_EQ(manager_.GetRangeItems(day).GetItem(1).Title, "hidden range");
    TSeriesLabelList plans;
    manager_.GetPlanItems(plans, day);
    EXPECT_EQ(Labels(plans), "[定例][hidden plan]");
    EXPECT_EQ(manager_.GetTodoLines(day), (TLines{"申込 2024/1/1"}));

    // Index 0 now names c.cal, so disabling it leaves only the main document's items.
    manager_.References().SetEnabled(0, false);
    EXPECT_EQ(manager_.GetRangeItems(day).Count(), 1);
    EXPECT_EQ(manager_.GetMemoItems(day).size(), 1u);
}

TEST_F(MergedViewTest, ReloadReferencesReadsTheFilesAgain) {
    // Written past the write lock that the loaded reference holds.
    WriteBytes(b_, FileBytes({"MORIVO DATAFILE", "2024/01/01", "changed", "\f"}));
    // Reload reads every listed file again while keeping the list's order and flags.
    manager_.References().Reload();
    EXPECT_EQ(ReferenceLines(), (TLines{b_, c_ + "|False"}));
    // The rewritten b.cal has only a memo, so its range item is gone and only the main range
    // remains.
    ASSERT_EQ(manager_.GetMemoItems(Ymd(2024, 1, 1)).size(), 2u);
    EXPECT_EQ(manager_.GetMemoItems(Ymd(2024, 1, 1))[1]->GetText(), "changed");
    EXPECT_EQ(manager_.GetRangeItems(Ymd(2024, 1, 1)).Count(), 1);
}

TEST_F(MergedViewTest, DocumentsDateSpanCoversDisabledReferencesOnRequest) {
    // With false, the expected bounds are the main document's memo dates. Neither b.cal's
    // 2024/03/01 memo nor the range from 2023/12/31 widens them; with true, disabled c.cal counts
    // too.
    const TDocumentsDateSpan mainOnly = manager_.GetDocumentsDateSpan(false);
    EXPECT_EQ(mainOnly.First, Ymd(2024, 1, 1));
    EXPECT_EQ(mainOnly.Last, Ymd(2024, 1, 15));
    const TDocumentsDateSpan all = manager_.GetDocumentsDateSpan(true);
    EXPECT_EQ(all.First, Ymd(2023, 6, 1));
    EXPECT_EQ(all.Last, Ymd(2024, 3, 1));
}

TEST_F(MergedViewTest, ColouredListsTakeTheItemsColourOrTheDefault) {
    // Index 1 is the plan item 定例. Its own colour wins, while the reference's 会議, which has no
    // colour, takes the default passed in and is flagged as uncoloured.
    TSeriesItem& plan = *manager_.MainDocument().SeriesItems().GetItem(1);
    plan.SetColor(clBlue);
    plan.SetHasColor(true);
    const TColoredStringList plans = manager_.GetPlanList(clRed, Ymd(2024, 1, 1));
    ASSERT_EQ(plans.Count(), 2);
    EXPECT_EQ(plans.GetText(0), "定例");
    EXPECT_EQ(plans.GetColor(0), clBlue);
    EXPECT_TRUE(plans.GetHasColor(0));
    EXPECT_EQ(plans.GetText(1), "会議");
    EXPECT_EQ(plans.GetColor(1), clRed);
    EXPECT_FALSE(plans.GetHasColor(1));

    const TColoredStringList names = manager_.GetDayNameList(clWhite, Ymd(2024, 1, 1));
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names.GetText(0), "元日");
    EXPECT_EQ(names.GetText(1), "記念日");
    EXPECT_EQ(names.GetColor(1), clWhite);
}

TEST_F(MergedViewTest, OnlyTheMainDocumentsPaintColoursAreShown) {
    // A reference's paint colours are ignored. The head and back colours are the first and second
    // of the main document's pair, and other days give clDefault.
    Reference(0).PaintColors().SetDayColors(Ymd(2024, 1, 2), {clRed, clBlue});
    manager_.GetPaintColors().SetDayColors(Ymd(2024, 1, 1), {clBlue, clRed});
    EXPECT_EQ(manager_.GetDayHeadColor(Ymd(2024, 1, 1)), clBlue);
    EXPECT_EQ(manager_.GetDayBackColor(Ymd(2024, 1, 1)), clRed);
    EXPECT_EQ(manager_.GetDayHeadColor(Ymd(2024, 1, 2)), clDefault);
    EXPECT_EQ(manager_.GetDayBackColor(Ymd(2024, 1, 2)), clDefault);
}

TEST_F(MergedViewTest, HolidaysAndSeriesSearchesAreThoseOfTheSeriesManager) {
    EXPECT_TRUE(manager_.IsHoliday(Ymd(2024, 1, 1)));
    EXPECT_FALSE(manager_.IsHoliday(Ymd(2024, 1, 2)));
    EXPECT_TRUE(manager_.IsHolidayOrSunday(Ymd(2024, 1, 7)));
    EXPECT_FALSE(manager_.HolidayProblem().has_value());
    const TSeriesItem* plan = manager_.MainDocument().SeriesItems().GetItem(1);
    // The return value is a day count: 2024/02/01 is 30 days after 2024/01/02. It is found with a
    // limit of 40 but not with 29, which gives -1.
    EXPECT_EQ(manager_.FindNextSeriesDay(plan, 40, Ymd(2024, 1, 2)), 30);
    EXPECT_EQ(manager_.FindNextSeriesDay(plan, 29, Ymd(2024, 1, 2)), -1);

    // A missing holiday file does not throw at construction; the problem is reported through
    // HolidayProblem instead.
    TDocumentManager withoutHolidays(folder_.File("no-holidays.txt"));
    EXPECT_TRUE(withoutHolidays.HolidayProblem().has_value());
}

TEST_F(MergedViewTest, MainMemoMatchesFollowsTheMarkingSettings) {
    const TDate day = Ymd(2024, 1, 1);
    // Matching ignores letter case by default, an empty pattern matches nothing and only the main
    // memo is searched. MarkingCaseSensitive is read again on each call.
    EXPECT_TRUE(manager_.MainMemoMatches("HTTP://B", TMatchMode::And, day));
    EXPECT_FALSE(manager_.MainMemoMatches("", TMatchMode::And, day));
    EXPECT_FALSE(manager_.MainMemoMatches("ref", TMatchMode::Or, day));  // only in a reference
    EXPECT_FALSE(manager_.MainMemoMatches("mid", TMatchMode::Or, Ymd(2024, 1, 2)));
    settings_.MarkingCaseSensitive = true;
    EXPECT_FALSE(manager_.MainMemoMatches("HTTP://B", TMatchMode::And, day));
}

TEST_F(MergedViewTest, DatesOutsideTheSpanHaveNothing) {
    // One day before the supported span, one day after it, and the zero date; every query must
    // give an empty or default answer.
    for (const TDate day : {MinCalendarDate - 1, MaxCalendarDate + 1, TDate(0)}) {
        EXPECT_EQ(manager_.GetRangeItems(day).Count(), 0);
        EXPECT_TRUE(manager_.GetRangeItemTitles(day).empty());
        EXPECT_EQ(manager_.GetMainCalendarItem(day), nullptr);
        EXPECT_TRUE(manager_.GetMemoItems(day).empty());
        EXPECT_TRUE(manager_.GetDayLinks(day).Empty());
        EXPECT_TRUE(manager_.GetTodoLines(day).empty());
        EXPECT_EQ(manager_.GetPlanList(clBlack, day).Count(), 0);
        EXPECT_EQ(manager_.GetDayNameList(clBlack, day).Count(), 0);
        EXPECT_EQ(manager_.GetDayNamesText(day), "");
        EXPECT_FALSE(manager_.IsHoliday(day));
        EXPECT_EQ(manager_.GetDayBackColor(day), clDefault);
        EXPECT_FALSE(manager_.MainMemoMatches("a", TMatchMode::Or, day));
        EXPECT_EQ(manager_.FindNextSeriesDay(manager_.MainDocument().SeriesItems().GetItem(0), 0, day), -1);
    }
}

// ---- the day popup text ----

TEST_F(MergedViewTest, DayTextOfAFullDay) {
    // The expected popup texts are kept in data files and compared byte for byte. Each case sets
    // three settings before its call.
    const struct {
        bool showTodo;
        bool hideTodoDates;
        bool hideAttributes;
        const char* expectedFile;
    } cases[] = {
        {true, true, true, "manager_day_text_full.txt"},
        {false, true, false, "manager_day_text_plain.txt"},
    };
    for (const auto& c : cases) {
        settings_.ShowTodoItems = c.showTodo;
        settings_.HideDaystringTodoOnCalendar = c.hideTodoDates;
        settings_.HideTextAttrOnPopup = c.hideAttributes;
        const std::string expected = ReadBytes(std::string(MORIVO_TEST_DATA_DIR) + "/" + c.expectedFile);
        EXPECT_EQ(manager_.GetDayText(Ymd(2024, 1, 1)), expected) << c.expectedFile;
    }
}

TEST_F(MergedViewTest, DayTextOfAnEmptyDay) {
    // Emptying the 2024/01/15 memo must give the same text as a day that never had a memo.
    settings_.ShowTodoItems = true;
    manager_.MainDocument().SetMemoText(Ymd(2024, 1, 15), "");
    const struct {
        TDate day;
        const char* text;
    } cases[] = {
        {Ymd(2024, 1, 20), "2024/01/20 \r\n(予定はありません)"},
        {Ymd(2024, 1, 15), "2024/01/15 \r\n(予定はありません)"},  // memo emptied
        {Ymd(2024, 2, 12), "2024/02/12 振替休日\r\n(予定はありません)"},
        {MaxCalendarDate + 1, "2100/01/01 \r\n(予定はありません)"},
    };
    for (const auto& c : cases) EXPECT_EQ(manager_.GetDayText(c.day), c.text);
}

// ---- text attributes ----

TEST(DocumentManagerTextAttributes, HiddenAsThePopupSettingsSay) {
    TTempFolder folder;
    TCalendarConfiguration settings(folder.File("morivo.ini"));
    TTextAttributeList user;
    user.Add("重要", TTextAttribute{clRed, 0});
    // Because the user registered "青" with a colour, hide-predefined-only mode treats it as a user
    // attribute and shows it.
    user.Add("青", TTextAttribute{clRed, 0});  // overrides the predefined colour name
    settings.TakeUserAttributesFrom(user);
    TDocumentManager manager(kHolidays);
    manager.SetConfiguration(&settings);

    const struct {
        bool hidePredefinedOnly;
        const char* tagMark;
        const char* text;
        const char* expected;
    } cases[] = {
        {false, "|", "a|重要|b", "ab"},
        {false, "|", "a|x|b", "a|x|b"},
        {false, "|", "plain text", "plain text"},
        {false, "|", "ends with a mark|", "ends with a mark|"},
        {false, "|", "|重要|", ""},
        {false, "|", "a|赤|b|c", "ab|c"},               // predefined
        {false, "|", "a|RED|b", "ab"},                  // names ignore letter case
        {false, "|", "a|重要|重要|b", "a重要|b"},        // the piece after a tag is not examined
        {false, "|", "a|x|重要|b", "a|xb"},
        {false, "|", "a|重要|b\r\nc|赤|d\r\n", "ab\r\ncd\r\n"},
        {false, "|", "", ""},
        {true, "|", "a|重要|b", "a|重要|b"},             // user-defined: shown
        {true, "|", "a|赤|b", "ab"},                    // predefined: hidden
        {true, "|", "a|青|b", "a|青|b"},                 // overridden by the user: shown
        {false, "#", "a#重要#b a|重要|b", "ab a|重要|b"},
        {false, "", "a|重要|b", "a|重要|b"},              // no tag mark: no attributes
    };
    settings.HideTextAttrOnPopup = true;
    // Each case sets both settings before its call. For "a|x|重要|b", "x" is not a name, so its
    // closing bar opens the next tag, "|重要|" is removed, and "a|xb" remains.
    for (const auto& c : cases) {
        settings.HidePredefinedTextAttrOnPopup = c.hidePredefinedOnly;
        settings.TextAttrTag = c.tagMark;
        EXPECT_EQ(manager.HideTextAttributes(c.text), c.expected) << c.text;
    }
    // With hiding switched off, every tag passes through unchanged, whatever the other settings
    // are.
    settings.HideTextAttrOnPopup = false;
    EXPECT_EQ(manager.HideTextAttributes("a|重要|b|赤|c"), "a|重要|b|赤|c") << "the popup shows every tag";
}

// ---- range item edits ----

TEST_F(MergedViewTest, RangeItemEditsKeepTheIndexInStep) {
    // An empty title becomes "(無題)", the owner is the main file and the document is marked
    // modified. The item is indexed at once, so its last day finds it.
    TRangeItem& item = manager_.NewRangeItem(RangeValues("", Ymd(2024, 2, 1), Ymd(2024, 2, 3)));
    EXPECT_EQ(item.Title, "(無題)");
    EXPECT_EQ(item.OwnerFileName, MainPath());
    EXPECT_TRUE(manager_.MainDocument().Modified());
    EXPECT_EQ(manager_.GetRangeItems(Ymd(2024, 2, 3)).Count(), 1);

    // Modified is cleared first so the check can show that UpdateRangeItem does not set it again.
    manager_.MainDocument().SetModified(false);
    TRangeItemValues moved = RangeValues("移動", Ymd(2024, 2, 3), Ymd(2024, 2, 5));
    // A pen width of 9 is expected to be capped at kMaxRangePenWidth, and style code 1 to map to
    // kPenStyleDot.
    moved.PenWidth = 9;
    moved.PenStyleCode = 1;
    moved.ArrowType = kArrowNone;
    moved.SkipDays = kSkipHolidayBit;
    ASSERT_TRUE(manager_.UpdateRangeItem(item, moved));
    EXPECT_FALSE(manager_.MainDocument().Modified());
    // The index follows the new dates: 2024/02/01 has lost the item and 2024/02/05 has gained it.
    EXPECT_EQ(manager_.GetRangeItems(Ymd(2024, 2, 1)).Count(), 0);
    ASSERT_EQ(manager_.GetRangeItems(Ymd(2024, 2, 5)).Count(), 1);
    EXPECT_EQ(item.Title, "移動");
    EXPECT_EQ(item.PenWidth, kMaxRangePenWidth);
    EXPECT_EQ(item.PenStyle, kPenStyleDot);
    EXPECT_EQ(item.ArrowType, kArrowNone);
    EXPECT_TRUE(item.IsSkipHoliday());

    // A second item over the same days gets another lane.
    TRangeItem& second = manager_.NewRangeItem(RangeValues("重なり", Ymd(2024, 2, 4), Ymd(2024, 2, 4)));
    EXPECT_NE(second.Lane, item.Lane);

    // Deleting marks the document modified and removes only that item from the index; the
    // overlapping item stays on 2024/02/04.
    ASSERT_TRUE(manager_.DeleteRangeItem(item));
    EXPECT_TRUE(manager_.MainDocument().Modified());
    EXPECT_EQ(manager_.GetRangeItems(Ymd(2024, 2, 3)).Count(), 0);
    EXPECT_EQ(manager_.GetRangeItems(Ymd(2024, 2, 4)).Count(), 1);
}

TEST_F(MergedViewTest, ReferencedRangeItemsCannotBeEdited) {
    // Items owned by a reference are refused by both calls with false and left unchanged in the
    // view.
    const TRangeItem& referenced = Reference(0).RangeItems().GetItem(0);
    EXPECT_FALSE(manager_.UpdateRangeItem(referenced, RangeValues("x", Ymd(2024, 1, 1), Ymd(2024, 1, 9))));
    EXPECT_EQ(referenced.Title, "出張");
    EXPECT_FALSE(manager_.DeleteRangeItem(referenced));
    EXPECT_EQ(manager_.GetRangeItems(Ymd(2024, 1, 1)).Count(), 2);
}

// ---- free memo ----

TEST_F(MergedViewTest, MergedFreeMemoShowsEnabledReferencesWithALink) {
    const std::string heading = "-- 以下，参照ファイル: file://\"" + b_ + "\"";
    EXPECT_EQ(manager_.GetMergedFreeMemo(), (TLines{"main 1", "", "main 3", heading, "ref b free"}));
    EXPECT_EQ(manager_.GetReferenceFreeMemo(), (TLines{heading, "ref b free"}));
    // Backslashes become forward slashes and the path is quoted, so the blank inside it stays part
    // of the link.
    EXPECT_EQ(TDocumentManager::MakeFileLink("C:\\予定\\a b.cal"), "file://\"C:/予定/a b.cal\"");

    // Disabling b.cal drops its section; c.cal never adds one because it stays disabled.
    manager_.References().SetEnabled(0, false);
    EXPECT_EQ(manager_.GetReferenceFreeMemo(), TLines{});
    EXPECT_EQ(manager_.GetMergedFreeMemo(), (TLines{"main 1", "", "main 3"}));
}

}  // namespace
}  // namespace morivo
