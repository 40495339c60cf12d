// Month pages printed into PDF files and read back with poppler's tools:
// page count, captions, holidays and series labels, week rows counted on
// the rendered page, the clipped mark of the free memo, the two-part bottom
// area and days of other months left empty.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <filesystem>
#include <memory>

#include "../config/TempFolder.h"
#include "PdfProbe.h"
#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "print/CalendarPrinter.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;
using test::TPdfProbe;

// Wraps TDate::FromYmd so dates in the cases read as year, month and day.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Compatibility forms folded, as a search in a viewer would, and blanks
// removed: the text of a page without its layout.
QString Searchable(const QString& text) {
    // NFKC folds full-width and other compatibility forms to their plain forms, as a viewer's
    // search would.
    QString folded = text.normalized(QString::NormalizationForm_KC);
    // Removing all whitespace lets a phrase match even when the PDF text breaks it across lines or
    // boxes.
    folded.remove(QRegularExpression(QStringLiteral("\\s")));
    return folded;
}

class CalendarPrinterTest : public ::testing::Test {
protected:
    // folder_ is declared before settings_, so the temporary folder exists when the ini path
    // inside it is built.
    CalendarPrinterTest() : settings_(folder_.File("morivo.ini")) {
        manager_ = std::make_unique<TDocumentManager>(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        manager_->SetConfiguration(&settings_);
    }

    void OpenSample() {
        const std::string copy = folder_.File("sample.cal");
        // The shipped sample is copied into the temporary folder, so the shipped file itself is
        // never opened.
        fs::copy_file(MORIVO_SHIPPED_DATA_DIR "/sample.cal", copy);
        ASSERT_TRUE(manager_->OpenFile(copy));
    }

    std::unique_ptr<TCalendarPrinter> MakePrinter(TDate first, TDate last) {
        auto printer = std::make_unique<TCalendarPrinter>(*manager_, settings_);
        // The printer takes its file name from the opened document.
        printer->FileName = manager_->MainDocument().GetFileName();
        printer->FirstMonth = first;
        printer->LastMonth = last;
        return printer;
    }

    // Prints into a new PDF file on A4 landscape; its path.
    QString Print(TCalendarPrinter& printer) {
        const QString path = QString::fromStdString(folder_.File("out" + std::to_string(++printed_) + ".pdf"));
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        // Landscape A4 is the page that every case measures positions and counts pixels against.
        device.setPageOrientation(QPageLayout::Landscape);
        device.setOutputFileName(path);
        printer.Print(device);
        return path;
    }

    TCalendarDocument& Document() { return manager_->MainDocument(); }

    test::TempFolder folder_;
    TCalendarConfiguration settings_;
    std::unique_ptr<TDocumentManager> manager_;
    int printed_ = 0;
};

TEST_F(CalendarPrinterTest, AYearFromMarchPrintsTwelvePagesWithTheirHolidaysAndSeriesLabels) {
    OpenSample();
    // Only the months count: 15 March 2026 to 1 February 2027 covers March through February,
    // twelve pages.
    const auto printer = MakePrinter(Ymd(2026, 3, 15), Ymd(2027, 2, 1));
    const TPdfProbe pdf(Print(*printer));
    ASSERT_EQ(pdf.PageCount(), 12);
    for (int page = 1; page <= 12; ++page) {
        // Page n shows the month n-1 months after March 2026, so page 3 is May, page 4 is June and
        // page 11 is January 2027.
        const TDate month = AddMonths(Ymd(2026, 3, 1), page - 1);
        const QString caption = ToQString(FormatDate(month, "yyyy'年'm'月'"));
        const QString text = Searchable(pdf.PageText(page));
        EXPECT_TRUE(text.contains(caption)) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("給料日"))) << page;  // every month's 25th or before
        // The anniversary falls in June, so it may appear only on page 4.
        EXPECT_EQ(text.contains(QStringLiteral("結婚記念日")), page == 4) << page;  // 15 June
    }
    const QString may = Searchable(pdf.PageText(3));
    EXPECT_TRUE(may.contains(QStringLiteral("憲法記念日")) && may.contains(QStringLiteral("こどもの日")));
    EXPECT_FALSE(may.contains(QStringLiteral("元日")));
    const QString january = Searchable(pdf.PageText(11));
    EXPECT_TRUE(january.contains(QStringLiteral("元日")) && january.contains(QStringLiteral("成人の日")));
    EXPECT_FALSE(january.contains(QStringLiteral("憲法記念日")));
}

TEST_F(CalendarPrinterTest, CaptionStandsWhereItsPositionSays) {
    struct TCase {
        TPrintCaption Position;
        double Left, Top;  // expected centre as a share of the page, within 1/6
    };
    const TCase cases[] = {
        {TPrintCaption::TopLeft, 0.1, 0.1},   {TPrintCaption::TopCenter, 0.5, 0.1},
        {TPrintCaption::TopRight, 0.9, 0.1},  {TPrintCaption::BottomLeft, 0.1, 0.9},
        {TPrintCaption::BottomRight, 0.9, 0.9},
    };
    for (const TCase& c : cases) {
        const auto printer = MakePrinter(Ymd(2026, 5, 1), Ymd(2026, 6, 1));
        // Each position is set on a fresh printer over two months, so the caption is checked on
        // both pages.
        printer->SetCaption(printer->CaptionFont(), c.Position);
        const TPdfProbe pdf(Print(*printer));
        const QSizeF page = pdf.PageSize();
        for (int n = 1; n <= 2; ++n) {
            const QRectF box = pdf.WordBox(n, n == 1 ? QStringLiteral("2026年5") : QStringLiteral("2026年6"));
            ASSERT_FALSE(box.isEmpty()) << static_cast<int>(c.Position) << " page " << n;
            // The caption's centre must lie within a sixth of the page of the expected share in
            // each direction.
            EXPECT_NEAR(box.center().x() / page.width(), c.Left, 1.0 / 6) << static_cast<int>(c.Position);
            EXPECT_NEAR(box.center().y() / page.height(), c.Top, 1.0 / 6) << static_cast<int>(c.Position);
        }
    }
    const auto hidden = MakePrinter(Ymd(2026, 5, 1), Ymd(2026, 5, 1));
    // With TPrintCaption::None the month caption must not appear in the page text at all.
    hidden->SetCaption(hidden->CaptionFont(), TPrintCaption::None);
    EXPECT_FALSE(Searchable(TPdfProbe(Print(*hidden)).PageText(1)).contains(QStringLiteral("2026年5月")));
}

// Counted on the rendered page: the horizontal grid lines met going down the
// middle of the page, one above the weekday row and one below every row.
TEST_F(CalendarPrinterTest, February2009HasFourWeekRowsOrSixWhenFixed) {
    const QColor lineColor(20, 180, 90);
    for (const bool autoWeeks : {true, false}) {
        const auto printer = MakePrinter(Ymd(2009, 2, 1), Ymd(2009, 2, 1));
        printer->AutoWeeks = autoWeeks;
        // A colour found nowhere else on the page, drawn at width 8, makes each grid line a clear
        // run of pixels down the centre column.
        printer->LineColor = FromQColor(lineColor);
        printer->LineWidth = 8;
        const QImage page = TPdfProbe(Print(*printer)).Render(1, 50);
        ASSERT_FALSE(page.isNull());
        const int lines = test::CountRunsDown(page, page.width() / 2, lineColor);
        // Two of the counted lines belong to the weekday row, so the remainder is the number of
        // week rows.
        EXPECT_EQ(lines - 2, autoWeeks ? 4 : 6) << "auto weeks " << autoWeeks;
    }
}

TEST_F(CalendarPrinterTest, FreeMemoLongerThanItsBoxShowsTheClippedMark) {
    const QColor markColor = ToQColor(settings_.ClippedMarkColor);
    for (const int lines : {2, 80}) {
        Document().FreeMemo().assign(static_cast<std::size_t>(lines), "フリーメモの行");
        const auto printer = MakePrinter(Ymd(2026, 7, 1), Ymd(2026, 7, 1));
        // At a ratio of 15 the box holds 2 memo lines but not 80, so only the longer memo should
        // show the clipped mark.
        printer->FreeMemoRatio = 15;
        const QImage page = TPdfProbe(Print(*printer)).Render(1, 60);
        // Only the bottom three tenths of the rendered page are searched for the mark's colour.
        const QRect bottomArea(0, page.height() * 7 / 10, page.width(), page.height() * 3 / 10);
        EXPECT_EQ(test::CountPixels(page, markColor, 40, bottomArea) > 0, lines == 80) << lines << " lines";
    }
}

TEST_F(CalendarPrinterTest, TwoPartStyleWithTodoRatio40PutsTheTodoListInTheRightHalf) {
    Document().FreeMemo() = {"メモ本文"};
    auto entry = std::make_unique<TTodoItem>();
    entry->SetName("牛乳を買う");
    Document().TodoItems().Add(std::move(entry));
    const auto printer = MakePrinter(Ymd(2026, 7, 1), Ymd(2026, 7, 1));
    printer->TwoPart = true;
    printer->FreeMemoRatio = 30;
    printer->TodoRatio = 40;
    printer->TodoEntries = CollectPrintTodoEntries(*manager_);
    const TPdfProbe pdf(Print(*printer));
    const double middle = pdf.PageSize().width() / 2;
    const QRectF todo = pdf.WordBox(1, QStringLiteral("牛乳を買う"));
    const QRectF memo = pdf.WordBox(1, QStringLiteral("メモ本文"));
    ASSERT_FALSE(todo.isEmpty());
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_GT(todo.left(), middle);
    EXPECT_LT(memo.right(), middle);
    EXPECT_GT(todo.top(), pdf.PageSize().height() / 2);
}

TEST_F(CalendarPrinterTest, HiddenOtherMonthDaysAreEmptyOnPaper) {
    // 30 March 2026 stands in the first week of the April page.
    Document().SetMemoText(Ymd(2026, 3, 30), "前月のメモ");
    Document().SetMemoText(Ymd(2026, 4, 30), "今月のメモ");
    for (const bool skip : {false, true}) {
        // The printer takes the setting when it is built, so the flag is changed before each
        // printer is made.
        settings_.OtherMonthPrintSkip = skip;
        const auto printer = MakePrinter(Ymd(2026, 4, 1), Ymd(2026, 4, 1));
        const QString text = Searchable(TPdfProbe(Print(*printer)).PageText(1));
        EXPECT_EQ(text.contains(QStringLiteral("前月のメモ")), !skip) << skip;
        // A memo on a day of the printed month always shows, whichever way the flag is set.
        EXPECT_TRUE(text.contains(QStringLiteral("今月のメモ"))) << skip;
    }
}

TEST_F(CalendarPrinterTest, FailureToWriteIsReportedAndLeavesWhatWasThere) {
    // A folder where the file should go: the finished PDF cannot take its place.
    const std::string path = folder_.File("taken.pdf");
    fs::create_directory(path);
    test::WriteBytes(path + "/inside", "kept");
    const auto printer = MakePrinter(Ymd(2026, 4, 1), Ymd(2026, 4, 1));
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(QString::fromStdString(path));
    // Print reports the failure as a PrintException.
    EXPECT_THROW(printer->Print(device), PrintException);
    EXPECT_TRUE(fs::is_directory(path));
    // The folder at the output path and the file inside it are left as they were.
    EXPECT_TRUE(fs::exists(path + "/inside"));
    // Afterwards the temporary folder holds only that folder, with no partial or temporary file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

}  // namespace
}  // namespace morivo
