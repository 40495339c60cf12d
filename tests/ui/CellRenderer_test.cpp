/*
 * Exercises the day-cell renderer by drawing into an in-memory image and reading its pixel
 * colours. Each test slot gets a fresh fixture: a temporary settings file, a document manager
 * loaded with a holiday list, a renderer and a link hit map. Small helpers count or bound the
 * pixels near a colour inside a rectangle, so the tests check where backgrounds, frames, range
 * bands, clipped marks and memo text land without comparing whole images. Drawing goes through
 * DrawDayCell with a month page, which also records where links were drawn so the tests can query
 * them. A few tests call the dash patterns, the hit map and the prefix fitter directly.
 */
#include "ui/grid/CellRenderer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/TodoItem.h"
#include "series/SeriesItem.h"
#include "series/SeriesItemCondition.h"
#include "ui/grid/DashPattern.h"
#include "ui/common/QtConversions.h"
#include "ui/grid/TextFit.h"

namespace morivo {
namespace {

// Shorthand for TDate::FromYmd, used throughout the case tables.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// Passed to the document manager. The cases below rely on it making 1 January, 3 May and 6 May
// 2024 holidays.
const std::string kHolidays = std::string(MORIVO_TEST_DATA_DIR) + "/renderer_holidays.txt";
// Default target of every draw. QRect edges are inclusive, so right() is 169 and bottom() is 129,
// well inside the 400 by 300 image.
const QRect kCell(10, 10, 160, 120);
const QColor kOutside(0x40, 0x40, 0x40);  // the image around the cells
// Set on the image so that font metrics taken against it in Metrics match those the renderer gets
// when painting into it.
constexpr int kScreenDotsPerMeter = 3780;  // 96 dots per inch

// Distinct colours (0x00BBGGRR) so that each thing drawn can be told apart.
constexpr TColor kMagenta = 0x00FF00FF;
constexpr TColor kOrange = 0x000080FF;
constexpr TColor kTeal = 0x00808000;
constexpr TColor kPurple = 0x00800080;
constexpr TColor kDarkGreen = 0x00006400;
// Silver also serves as the renderer's header background, which the header test reads back at the
// cell's corner.
constexpr TColor kSilver = 0x00C0C0C0;

// A condition that holds on the given dates.
class TDatesCondition : public TSeriesItemCondition {
public:
    // Takes the date set by value and moves it in.
    explicit TDatesCondition(std::set<TDate> dates) : dates_(std::move(dates)) {}
    std::string GetDescription() const override { return "dates"; }
    bool IsExclusion() const override { return false; }
    // Ignores the callback and the integer argument and answers only by set membership, so the
    // series matches exactly the given days.
    bool Match(TSeriesItemConditionCallback&, int, TDate date) override { return dates_.count(date) != 0; }

private:
    std::set<TDate> dates_;
};

// A renderer that leaves out the days of other months, as printing may.
class TMonthOnlyRenderer : public TCellRenderer {
public:
    using TCellRenderer::TCellRenderer;

protected:
    // Cells outside the page's month are hidden. The left-out-cells test expects such a cell to
    // stay untouched and the next shown day to repeat a band's title.
    bool IsCellShown(TDate date, const TMonthPage& page) const override { return !page.IsOtherMonth(date); }
};

// Sums the absolute channel differences and ignores alpha. For example, (250,5,0) against pure red
// scores 5+5+0=10, inside the default 60; a tolerance of 0 demands an exact match.
bool Near(const QColor& pixel, const QColor& target, int tolerance = 60) {
    return std::abs(pixel.red() - target.red()) + std::abs(pixel.green() - target.green()) +
               std::abs(pixel.blue() - target.blue()) <=
           tolerance;
}

// The bounding box of the pixels of `area` near a colour; empty when none.
QRect ExtentOf(const QImage& image, const QRect& area, const QColor& color, int tolerance = 60) {
    // A default QRect is null, and uniting a null rect with another yields the other, so the first
    // hit seeds the box and each later hit grows it.
    QRect extent;
    // Both loops run to the inclusive bottom() and right(), so every pixel of the area is visited.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Near(image.pixelColor(x, y), color, tolerance)) extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

int CountOf(const QImage& image, const QRect& area, const QColor& color, int tolerance = 60) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // A bool adds as 0 or 1, so this counts the matching pixels.
        for (int x = area.left(); x <= area.right(); ++x) count += Near(image.pixelColor(x, y), color, tolerance);
    }
    return count;
}

// Settings, documents and a renderer drawing into an image of screen
// resolution.
struct TRendererFixture {
    // Declared first so it exists before config is built from a path inside it. Members are
    // destroyed in reverse order, so the folder goes after config.
    QTemporaryDir folder;
    TCalendarConfiguration config{folder.filePath("morivo.ini").toStdString()};
    // Loads the holiday list when constructed.
    TDocumentManager manager{kHolidays};
    // Built in the constructor, after config is linked into the manager, since the renderer takes
    // both.
    std::unique_ptr<TCellRenderer> renderer;
    // Filled by each DrawDayCell call and read back through DayLinks and LinkAt.
    TLinkHitMap links;
    // RGB32 keeps pixels opaque, so pixelColor results compare equal to ToQColor values.
    QImage image{400, 300, QImage::Format_RGB32};

    // Magenta is also the band title colour in AddRange. The clipped mark is therefore found with
    // exact matching in the corner, and titles with tolerance over the whole cell.
    TRendererFixture() {
        config.ClippedMarkColor = kMagenta;
        manager.SetConfiguration(&config);
        // The tests expect white wherever a plain cell shows its background, and silver behind
        // header names.
        renderer = std::make_unique<TCellRenderer>(manager, config, clWhite, kSilver);
        image.setDotsPerMeterX(kScreenDotsPerMeter);
        image.setDotsPerMeterY(kScreenDotsPerMeter);
        // Untouched pixels keep this colour, which lets the left-out-cells test prove nothing was
        // drawn.
        image.fill(kOutside);
    }

    TCalendarDocument& Main() { return manager.MainDocument(); }
    // RefreshFonts follows every font change so the renderer draws with the new colour. The
    // narrow-cell test does the same after a size change.
    void SetFontColor(TFontIndex role, TColor color) {
        config.GetFont(role)->Color = color;
        renderer->RefreshFonts();
    }
    // Band titles are magenta and lines take lineColor, so the two can be told apart. styleCode
    // becomes the pen style code; for example, 1 yields kPenStyleDot, as the dotted-band test
    // checks. skipDays holds the skip bits. The returned item is the manager's, whose Lane the
    // lane test reads.
    TRangeItem& AddRange(TDate start, TDate end, TColor lineColor, int penWidth = 1, int styleCode = 0,
                         std::uint32_t skipDays = 0) {
        TRangeItemValues values;
        values.Title = "旅行";
        values.StartDate = start;
        values.EndDate = end;
        values.LineColor = lineColor;
        values.TextColor = kMagenta;
        values.PenWidth = penWidth;
        values.PenStyleCode = styleCode;
        values.SkipDays = skipDays;
        return manager.NewRangeItem(values);
    }
    // Adds a series to the main document that matches the given dates. dayName chooses whether its
    // name joins the heading as a day name or is drawn as a label. RegisterAllSeries runs after
    // the condition is attached; callers that later change the colour call it again.
    TSeriesItem& AddSeries(const std::string& name, std::set<TDate> dates, bool dayName) {
        TSeriesItem* item = Main().SeriesItems().AddNew();
        item->SetName(name);
        item->SetIsShownAsDayName(dayName);
        item->AddCondition(std::make_unique<TDatesCondition>(std::move(dates)));
        manager.RegisterAllSeries();
        return *item;
    }
    // Uses the image as paint device, so the metrics follow its 96 dots per inch.
    QFontMetrics Metrics(TFontIndex role) const { return QFontMetrics(ToQFont(*config.GetFont(role)), &image); }
    // The cell below the heading.
    QRect MemoArea() const {
        // Heading height is 2 pixels, plus the taller of the day-number and holiday-name fonts,
        // plus 2. For fonts 16 and 18 pixels high it is 22, so the memo area starts at y 32.
        const int heading = 2 + std::max(Metrics(fiDay).height(), Metrics(fiHolidayName).height()) + 2;
        return kCell.adjusted(0, heading, 0, 0);
    }

    // Reads WeekStart from config each time, so a change to StartFromMonday affects the next page
    // built.
    TMonthPage Page(TDate month) const { return TMonthPage(month, config.WeekStart()); }
    // Draws the day on its month's page; returns the clipped flag.
    bool Draw(TDate date, std::optional<TDate> month = std::nullopt, bool selected = false, QRect rect = kCell) {
        QPainter painter(&image);
        bool clipped = false;
        renderer->DrawDayCell(painter, rect, selected, clipped, date, Page(month.value_or(date)), links);
        return clipped;
    }
    // Draws the day holding the memo; where its links were drawn.
    std::span<const TLinkHit> DrawMemo(TDate day, const std::string& memo) {
        Main().SetMemoText(day, memo);
        Draw(day);
        return links.DayLinks(day);
    }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    // Returns a detached copy of the cell, so two draws can be compared as whole images.
    QImage Cell(const QRect& rect = kCell) const { return image.copy(rect); }
};

// Where a range band's line lies: the rows of the cell holding a run of at
// least 20 pixels of the colour.
std::vector<TLinkHit> ToVector(std::span<const TLinkHit> links) { return {links.begin(), links.end()}; }

// Exact colour (tolerance 0), so anti-aliased text of a similar colour cannot form rows. The
// result is one pixel wide and spans from the first to the last row with at least 20 such pixels;
// its height therefore gives the pen width of a single line.
QRect LineRows(const QImage& image, const QRect& area, const QColor& color) {
    QRect rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (CountOf(image, QRect(area.left(), y, area.width(), 1), color, 0) >= 20) rows |= QRect(area.left(), y, 1, 1);
    }
    return rows;
}

}  // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after every one, so
// each test starts with a new fixture in f.
class CellRendererTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f = std::make_unique<TRendererFixture>(); }
    void cleanup() { f.reset(); }

    // Expected arrow lengths per scale and pen width. At scale 1 the length is 4 for widths 1 and
    // 5. At scale 2 a width of 1 still gives 4 but a width of 5 gives 8. Scale 3 with width 5
    // gives 12, and scale 4 with width 1 gives 8.
    void arrowLengthFollowsScaleAndWidth() {
        struct TCase {
            int scale;
            int penWidth;
            int length;
        } cases[] = {{1, 1, 4}, {1, 5, 4}, {2, 1, 4}, {2, 5, 8}, {3, 5, 12}, {4, 1, 8}};
        for (const TCase& c : cases) {
            f->renderer->SetScale(c.scale);
            QCOMPARE(f->renderer->ArrowLength(c.penWidth), c.length);
        }
    }

    // ---- header ----

    void headerNamesWeekendsInTheirColours() {
        const QColor red(255, 0, 0);
        const QColor blue(0, 0, 255);
        // With Sunday-first weeks, column 0 is Sunday (red) and column 6 is Saturday (blue).
        // Monday-first moves Saturday to column 5 and Sunday to 6. Mid-week columns show neither
        // colour.
        struct TCase {
            bool startFromMonday;
            int column;
            bool red;
            bool blue;
        } cases[] = {{false, 0, true, false}, {false, 6, false, true}, {false, 3, false, false},
                     {true, 0, false, false}, {true, 5, false, true},  {true, 6, true, false}};
        for (const TCase& c : cases) {
            // Set before Page is called, because the page takes its week start from config.
            f->config.StartFromMonday = c.startFromMonday;
            // Cleared per case, so earlier cases' red or blue pixels cannot count.
            f->image.fill(kOutside);
            QPainter painter(&f->image);
            const std::chrono::weekday weekday = f->Page(Ymd(2024, 5, 1)).WeekdayOfColumn(c.column);
            f->renderer->DrawHeaderCell(painter, QRect(10, 10, 60, 24), weekday);
            // Ended before the pixels are read, so the drawing is flushed into the image.
            painter.end();
            QCOMPARE(f->At(11, 11), ToQColor(kSilver));
            QCOMPARE(CountOf(f->image, QRect(10, 10, 60, 24), red) > 0, c.red);
            QCOMPARE(CountOf(f->image, QRect(10, 10, 60, 24), blue) > 0, c.blue);
        }
    }

    // ---- background, heading and frames ----

    void paintColoursFillCellAndNumberBox() {
        const TDate day = Ymd(2024, 5, 15);
        // The pair's first colour fills the box behind the day number and the second fills the
        // rest of the cell. The top-right pixel shows the box stops short of the cell's right
        // side.
        f->manager.GetPaintColors().SetDayColors(day, TPaintColorPair{kOrange, kTeal});
        f->Draw(day);
        QCOMPARE(f->At(kCell.left() + 5, kCell.bottom() - 5), ToQColor(kTeal));
        QCOMPARE(f->At(kCell.left() + 1, kCell.top() + 1), ToQColor(kOrange));
        QCOMPARE(f->At(kCell.right() - 5, kCell.top() + 1), ToQColor(kTeal));  // the box ends behind the number

        // Another month's day with an other-month colour shows neither pair.
        f->config.OtherMonthBackColor = kPurple;
        // Drawn on June's page, the day takes the other-month colour in both places instead of the
        // pair.
        f->Draw(day, Ymd(2024, 6, 1));
        QCOMPARE(f->At(kCell.left() + 5, kCell.bottom() - 5), ToQColor(kPurple));
        QCOMPARE(f->At(kCell.left() + 1, kCell.top() + 1), ToQColor(kPurple));
    }

    void dayNumberTakesHolidayAndWeekendColours() {
        const QRect heading(kCell.left(), kCell.top(), 40, 30);
        struct TCase {
            TDate date;
            TDate month;
            TColor expected;
        } cases[] = {
            {Ymd(2024, 1, 1), Ymd(2024, 1, 1), clRed},     // New Year, a Monday
            {Ymd(2024, 5, 12), Ymd(2024, 5, 1), clRed},    // Sunday
            {Ymd(2024, 5, 11), Ymd(2024, 5, 1), clBlue},   // Saturday
            {Ymd(2024, 5, 14), Ymd(2024, 5, 1), clBlack},  // a plain Tuesday
            {Ymd(2024, 5, 3), Ymd(2024, 4, 1), 0x008080E0},  // a holiday shown on April's page
        };
        // At least 6 pixels near the expected colour must lie in the 40 by 30 heading corner. Red
        // or blue that is not expected must be absent, so a Saturday's number cannot also show
        // red.
        for (const TCase& c : cases) {
            f->image.fill(kOutside);
            f->Draw(c.date, c.month);
            const QString where = ToQString(DateToText(c.date));
            QVERIFY2(CountOf(f->image, heading, ToQColor(c.expected), 40) > 5, qPrintable(where));
            for (const TColor other : {clRed, clBlue}) {
                if (other != c.expected) QCOMPARE(CountOf(f->image, heading, ToQColor(other), 40), 0);
            }
        }
    }

    void dayNamesThatDoNotFitEndTheHeadingAndClipTheCell() {
        const TDate day = Ymd(2024, 5, 15);
        // A short day name fits beside the number and leaves the clipped flag false.
        f->AddSeries("短い", {day}, true);
        QVERIFY(!f->Draw(day));
        // A second, long name no longer fits the heading. The test expects the clipped flag and
        // the magenta mark in the bottom-right 12 by 12 corner.
        f->AddSeries("とても長い名前の記念日がここに続きます", {day}, true);
        QVERIFY(f->Draw(day));
        QVERIFY(CountOf(f->image, QRect(kCell.right() - 12, kCell.bottom() - 12, 12, 12), ToQColor(kMagenta), 0) > 0);
    }

    void todayAndSelectionFrames() {
        // A width of 2 makes the today frame reach the pixel just inside the right edge as well as
        // the edge itself.
        f->config.TodayCursorWidth = 2;
        f->config.SelectCursorColor = kOrange;
        // Today's date is drawn on its own page, so the test holds on any day it runs.
        const TDate today = TDate::Today();
        const QPoint bottomEdge(kCell.center().x(), kCell.bottom());
        const QPoint rightEdge(kCell.right() - 1, kCell.center().y());
        f->Draw(today);
        QCOMPARE(f->At(bottomEdge.x(), bottomEdge.y()), ToQColor(clBlue));
        QCOMPARE(f->At(rightEdge.x(), rightEdge.y()), ToQColor(clBlue));  // two pixels wide
        // When selected, the orange selection frame covers the bottom edge, while the inner right
        // pixel stays blue.
        f->Draw(today, today, true);
        QCOMPARE(f->At(bottomEdge.x(), bottomEdge.y()), ToQColor(kOrange));  // the selection on top
        QCOMPARE(f->At(rightEdge.x(), rightEdge.y()), ToQColor(clBlue));    // one pixel wide
        // The next day, on today's page, has no frame, so its bottom edge shows the white
        // background.
        f->Draw(today + 1, today);
        QCOMPARE(f->At(bottomEdge.x(), bottomEdge.y()), QColor(Qt::white));
        // With the today frame switched off, the same cell shows plain white.
        f->renderer->ShowTodayCursor = false;
        f->Draw(today);
        QCOMPARE(f->At(bottomEdge.x(), bottomEdge.y()), QColor(Qt::white));
    }

    void markedMemoFillsTheCell() {
        const TDate day = Ymd(2024, 5, 15);
        f->Main().SetMemoText(day, "買い物 リスト");
        // The marking text is matched as part of the memo; a match fills the cell with
        // MarkingColor.
        f->renderer->MarkingText = "リスト";
        f->Draw(day);
        QCOMPARE(f->At(kCell.left() + 5, kCell.bottom() - 5), ToQColor(f->config.MarkingColor));
        // A marking text absent from the memo leaves the background white.
        f->renderer->MarkingText = "会議";
        f->Draw(day);
        QCOMPARE(f->At(kCell.left() + 5, kCell.bottom() - 5), QColor(Qt::white));
    }

    void daysOutsideTheSpanAreEmpty() {
        // One day before 1980 and the first day of 2100 lie outside the span the renderer draws.
        // Each must fill its whole cell white, report no clipping and record no links, even with a
        // marking text set.
        for (const TDate date : {Ymd(1979, 12, 31), Ymd(2100, 1, 1)}) {
            f->image.fill(kOutside);
            f->renderer->MarkingText = "x";
            QVERIFY(!f->Draw(date, Ymd(1980, 1, 1)));
            QCOMPARE(CountOf(f->image, kCell, QColor(Qt::white), 0), kCell.width() * kCell.height());
            QVERIFY(f->links.DayLinks(date).empty());
        }
    }

    // ---- clipped mark, wrapping ----

    void clippedMarkExactlyWhenTextOverflows() {
        // 13 by 13 from right()-12 to right() inclusive, so it covers the very corner pixel.
        const QRect corner(kCell.right() - 12, kCell.bottom() - 12, 13, 13);
        struct TCase {
            const char* memo;
            bool wordWrap;
            bool clipped;
        } cases[] = {
            {"短いメモ", false, false},
            {"一\r\n二\r\n三", false, false},
            {"一\r\n二\r\n三\r\n四\r\n五\r\n六\r\n七\r\n八", false, true},
            {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", false, true},
            {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", true, false},
            {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"
             "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"
             "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
             true, true},
        };
        const TDate day = Ymd(2024, 5, 15);
        for (const TCase& c : cases) {
            f->config.CalendarItemWordWrap = c.wordWrap;
            f->Main().SetMemoText(day, c.memo);
            f->image.fill(kOutside);
            // The returned flag and the drawn mark must agree in every case.
            QCOMPARE(f->Draw(day), c.clipped);
            QCOMPARE(CountOf(f->image, corner, ToQColor(kMagenta), 0) > 0, c.clipped);
        }
    }

    void wrappedLinesContinueAtTheLeftMargin() {
        const TDate day = Ymd(2024, 5, 15);
        // Dark green sets memo text apart from the black day number. Tolerance 80 takes in
        // anti-aliased edges.
        f->SetFontColor(fiText, kDarkGreen);
        f->Main().SetMemoText(day, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
        const int lineHeight = f->Metrics(fiText).height();
        f->config.CalendarItemWordWrap = true;
        f->Draw(day);
        const QRect wrapped = ExtentOf(f->image, kCell, ToQColor(kDarkGreen), 80);
        // Wrapped text is taller than one line, restarts within 4 pixels of the left edge and
        // stays left of the right edge.
        QVERIFY(wrapped.height() > lineHeight);
        QVERIFY(wrapped.left() <= kCell.left() + 4);
        QVERIFY(wrapped.right() < kCell.right());
        f->config.CalendarItemWordWrap = false;
        f->Draw(day);
        // Unwrapped, the text is one line cut at the cell's edge, and its ink is shorter than the
        // full line height.
        QVERIFY(ExtentOf(f->image, kCell, ToQColor(kDarkGreen), 80).height() < lineHeight);
    }

    void wrappingInACellNarrowerThanACharacterStops() {
        const TDate day = Ymd(2024, 5, 1);
        f->config.CalendarItemWordWrap = true;
        // Size 30 makes a single character wider than the 30-pixel cell; the check that follows
        // confirms this.
        f->config.GetFont(fiText)->Size = 30;
        f->renderer->RefreshFonts();
        const QRect narrow(10, 10, 30, 120);
        QVERIFY(f->Metrics(fiText).horizontalAdvance(QStringLiteral("漢")) > narrow.width());
        // With no memo, only the heading is drawn, and it fits.
        QVERIFY(!f->Draw(day, day, false, narrow));  // the heading alone fits
        f->Main().SetMemoText(day, "漢字漢字漢字");
        // Wrapping cannot place even one character, so the memo is reported as clipped.
        QVERIFY(f->Draw(day, day, false, narrow));
        // The bottom-right 12 by 12 of the narrow cell: its right() is 39 and its bottom() is 129.
        QVERIFY(CountOf(f->image, QRect(28, 118, 12, 12), ToQColor(kMagenta), 0) > 0);
    }

    // ---- range bands ----

    void rangeLanesDoNotOverlap() {
        // Two bands overlap on the 15th, both with pen width 3.
        f->AddRange(Ymd(2024, 5, 13), Ymd(2024, 5, 17), clRed, 3);
        f->AddRange(Ymd(2024, 5, 15), Ymd(2024, 5, 20), clBlue, 3);
        f->Draw(Ymd(2024, 5, 15));
        const QRect first = LineRows(f->image, kCell, QColor(255, 0, 0));
        const QRect second = LineRows(f->image, kCell, QColor(0, 0, 255));
        QCOMPARE(first.height(), 3);
        QCOMPARE(second.height(), 3);
        // Lane spacing is the range font's height, but at least 9 pixels. A 15-pixel font gives
        // 15; a 7-pixel font gives 9.
        const int laneHeight = std::max(9, f->Metrics(fiRangeItem).height());
        QCOMPARE(second.top() - first.top(), laneHeight);
    }

    void aLaterLaneKeepsItsPlaceBelowEmptyLanes() {
        // The 3rd of May is a holiday: its heading is red and blue-free colours mark the lines.
        f->AddRange(Ymd(2024, 5, 1), Ymd(2024, 5, 3), kOrange);
        f->AddRange(Ymd(2024, 5, 2), Ymd(2024, 5, 4), kTeal);
        // All three ranges cover the 3rd, so the third one takes lane 2.
        TRangeItem& third = f->AddRange(Ymd(2024, 5, 3), Ymd(2024, 5, 8), kPurple);
        QCOMPARE(third.Lane, 2);
        f->Draw(Ymd(2024, 5, 3));
        const int laneZero = LineRows(f->image, kCell, ToQColor(kOrange)).top();
        f->image.fill(kOutside);
        // On the 7th, lanes 0 and 1 are empty, yet the third band stays at its lane offset instead
        // of moving up.
        f->Draw(Ymd(2024, 5, 7));  // only the third item falls here
        QCOMPARE(CountOf(f->image, kCell, ToQColor(kOrange), 0), 0);
        const int laneHeight = std::max(9, f->Metrics(fiRangeItem).height());
        // Two lane heights below lane zero's line as measured on the 3rd.
        QCOMPARE(LineRows(f->image, kCell, ToQColor(kPurple)).top(), laneZero + 2 * laneHeight);
    }

    void bandTitlesStartEachRowAndFollowSkippedDays() {
        struct TCase {
            TDate start;
            TDate end;
            std::uint32_t skipDays;
            TDate date;
            bool line;
            bool title;
        } cases[] = {
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), 0, Ymd(2024, 5, 10), true, true},   // Friday, the first day
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), 0, Ymd(2024, 5, 11), true, false},  // Saturday
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), 0, Ymd(2024, 5, 12), true, true},   // Sunday starts a row
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), 0, Ymd(2024, 5, 13), true, false},
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), 0, Ymd(2024, 5, 14), true, false},  // the last day
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), SkipWeekdayBit(7), Ymd(2024, 5, 11), false, false},
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), SkipWeekdayBit(7), Ymd(2024, 5, 12), true, true},
            {Ymd(2024, 5, 10), Ymd(2024, 5, 14), SkipWeekdayBit(2), Ymd(2024, 5, 14), true, true},  // after Monday
            {Ymd(2024, 5, 4), Ymd(2024, 5, 7), kSkipHolidayBit, Ymd(2024, 5, 6), false, false},  // a holiday
            {Ymd(2024, 5, 4), Ymd(2024, 5, 7), kSkipHolidayBit, Ymd(2024, 5, 7), true, true},
        };
        // A new fixture per case keeps earlier ranges from sharing lanes.
        for (const TCase& c : cases) {
            TRendererFixture fixture;
            // The line is matched exactly in teal. The magenta title is matched with tolerance 80
            // to catch anti-aliased glyphs.
            fixture.AddRange(c.start, c.end, kTeal, 1, 0, c.skipDays);  // teal: Saturday's number is blue
            fixture.Draw(c.date);
            const QString where = ToQString(DateToText(c.date));
            QVERIFY2((CountOf(fixture.image, kCell, ToQColor(kTeal), 0) > 0) == c.line, qPrintable(where));
            QVERIFY2((CountOf(fixture.image, kCell, ToQColor(kMagenta), 80) > 0) == c.title, qPrintable(where));
        }
    }

    // The rhythm scales with the line's width: a printer's pixels are far
    // smaller than the screen's, and unscaled dots would print nearly solid.
    void dottedBandKeepsItsRhythmAcrossCellsAtEveryScale() {
        // Each scale gets its own fixture, so the scale and ranges start clean.
        for (const int scale : {1, 3}) {
            TRendererFixture fixture;
            fixture.renderer->SetScale(scale);
            TRangeItem& item = fixture.AddRange(Ymd(2024, 5, 13), Ymd(2024, 5, 17), clBlue, 1, 1);
            QCOMPARE(item.PenStyle, std::uint8_t{kPenStyleDot});
            // Starts at right()+2, leaving column 170 between the cells. That column stays in the
            // outside colour and counts as unpainted.
            const QRect second(kCell.right() + 2, kCell.top(), kCell.width(), kCell.height());  // one grid line between
            fixture.Draw(Ymd(2024, 5, 14));
            fixture.Draw(Ymd(2024, 5, 15), std::nullopt, false, second);
            const int row = LineRows(fixture.image, kCell, QColor(0, 0, 255)).top();
            QVERIFY(row > kCell.top());
            // Runs of painted and unpainted pixels along the line, inner runs whole.
            std::vector<int> runs;
            // The run starting at the cell's left edge may be partial, and the last run is never
            // pushed. Only runs after the first are checked, each 3 times the scale: 3 pixels at
            // scale 1, 9 at scale 3.
            bool painted = fixture.At(kCell.left(), row) == QColor(0, 0, 255);
            int length = 0;
            for (int x = kCell.left(); x <= second.right(); ++x) {
                const bool here = fixture.At(x, row) == QColor(0, 0, 255);
                if (here != painted) {
                    runs.push_back(length);
                    painted = here;
                    length = 0;
                }
                ++length;
            }
            // At least 51 runs at scale 1 and 17 at scale 3, so the rhythm is checked across both
            // cells.
            QVERIFY2(runs.size() > std::size_t(50 / scale), qPrintable(QString::number(scale)));
            for (std::size_t i = 1; i < runs.size(); ++i) QCOMPARE(runs[i], 3 * scale);
        }
    }

    void dashPatternsRepeatEveryPeriod() {
        const TDashPattern dashed(kPenStyleDash);
        // Dash 18, gap 6, period 24. The span 0 to 30 gets 0 to 18, then the next period's dash
        // from 24.
        QCOMPARE(dashed.Dashes(0, 30, 0), (std::vector<TDash>{{0, 18}, {24, 30}}));
        QCOMPARE(dashed.Dashes(10, 30, 0), (std::vector<TDash>{{10, 18}, {24, 30}}));
        // Phase is x minus the offset, modulo the period. At x 10 with offset -14 the phase is 24,
        // i.e. 0, so a full dash runs 10 to 28 and the span ends in the gap.
        QCOMPARE(dashed.Dashes(10, 30, -14), (std::vector<TDash>{{10, 28}}));  // 24 pixels drawn before x1
        // A solid pattern ignores the offset, and an unknown style code is drawn solid.
        QCOMPARE(TDashPattern(kPenStyleSolid).Dashes(3, 9, 100), (std::vector<TDash>{{3, 9}}));
        QCOMPARE(TDashPattern(99).Dashes(3, 9, 0), (std::vector<TDash>{{3, 9}}));
        // An empty span yields no dashes.
        QVERIFY(TDashPattern(kPenStyleDot).Dashes(5, 5, 0).empty());
        // Scale 10 multiplies every segment: 90 on, 60 off, 30 on, 60 off, making a period of 240.
        const TDashPattern scaled(kPenStyleDashDot, 10);
        QCOMPARE(scaled.Period(), 240);
        QCOMPARE(scaled.Dashes(0, 250, 0), (std::vector<TDash>{{0, 90}, {150, 180}, {240, 250}}));
        // At x 100 with offset -50 the phase is 150, inside the 30-pixel dot, so 100 to 130 is
        // drawn. The next dash starts at phase 240, which is x 190, and is cut at 250.
        QCOMPARE(scaled.Dashes(100, 250, -50), (std::vector<TDash>{{100, 130}, {190, 250}}));
    }

    // ---- memo text ----

    void linksAreRecordedWhereDrawnAndFound() {
        const TDate day = Ymd(2024, 5, 15);
        f->SetFontColor(fiHyperlink, clBlue);
        // Both a URL and the date text 5/20 become links. The date is reported with the day's
        // year, as 2024/05/20.
        const std::vector<TLinkHit> drawnLinks = ToVector(f->DrawMemo(day, "会議 http://ex.jp/a\r\n5/20 締切"));
        QCOMPARE(drawnLinks.size(), std::size_t{2});
        QCOMPARE(drawnLinks[0].Text, std::string("http://ex.jp/a"));
        QCOMPARE(drawnLinks[1].Text, std::string("2024/05/20"));
        QRect drawn;
        for (const TLinkHit& link : drawnLinks) {
            // Each link's rect lies in the cell, and a lookup at its centre returns that same hit.
            QVERIFY(kCell.contains(link.Rect));
            drawn |= link.Rect;
            QCOMPARE(f->links.LinkAt(link.Rect.center(), day), link);
        }
        // Every blue hyperlink pixel falls inside the union of the recorded rects.
        QVERIFY(drawn.contains(ExtentOf(f->image, kCell, QColor(0, 0, 255), 80)));
        QVERIFY(f->links.LinkAt(kCell.topLeft() + QPoint(2, 2), day).Text.empty());
        // Lookups are per day: the same point on the next day finds nothing.
        QVERIFY(f->links.LinkAt(drawnLinks[0].Rect.center(), day + 1).Text.empty());
        // Drawn anew without links, the day has none.
        f->DrawMemo(day, "会議");
        QVERIFY(f->links.LinkAt(drawnLinks[0].Rect.center(), day).Text.empty());
    }

    void theHitMapAnswersTheLastLinkDrawnOverAPointOfTheDay() {
        TLinkHitMap map;
        const TDate day = Ymd(2024, 5, 15);
        map.Add(day, "a", QRect(0, 0, 10, 10));
        map.Add(day, "b", QRect(5, 0, 10, 10));
        map.Add(day + 1, "c", QRect(0, 0, 10, 10));
        QCOMPARE(map.LinkAt(QPoint(2, 2), day).Text, std::string("a"));
        // Overlapping rects: the later addition answers.
        QCOMPARE(map.LinkAt(QPoint(7, 2), day).Text, std::string("b"));  // overlapping: the later one
        // (14,9) is the inclusive right and bottom corner of QRect(5,0,10,10).
        QCOMPARE(map.LinkAt(QPoint(14, 9), day).Rect, QRect(5, 0, 10, 10));  // edges included
        QVERIFY(map.LinkAt(QPoint(15, 2), day).Text.empty());
        // Drops every day outside the given range; ClearDay then removes a single day.
        map.KeepDays(day + 1, day + 30);
        QVERIFY(map.DayLinks(day).empty());
        QCOMPARE(map.DayLinks(day + 1).size(), std::size_t{1});
        map.ClearDay(day + 1);
        QVERIFY(map.LinkAt(QPoint(2, 2), day + 1).Text.empty());
    }

    void linksBelowTheCellAreNotVisible() {
        // The ninth line lies below the cell, so its URL is never recorded.
        QVERIFY(f->DrawMemo(Ymd(2024, 5, 15), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\nhttp://ex.jp/").empty());
    }

    void hiddenUrlsTakeNoRoom() {
        const TDate day = Ymd(2024, 5, 15);
        // A line holding only a URL disappears and the next line moves up. A URL followed by text
        // leaves only the text, space included; each hidden image must equal the image drawn from
        // its shownAs memo.
        f->config.HideHyperlinkString = true;
        struct TCase {
            const char* memo;
            const char* shownAs;
        } cases[] = {
            {"http://ex.jp/only\r\n予定", "予定"},
            {"http://ex.jp/a 5/20", " 5/20"},
        };
        for (const TCase& c : cases) {
            f->Main().SetMemoText(day, c.memo);
            f->Draw(day);
            const QImage hidden = f->Cell();
            f->Main().SetMemoText(day, c.shownAs);
            f->Draw(day);
            QCOMPARE(hidden, f->Cell());
        }
        f->Main().SetMemoText(day, "http://ex.jp/only\r\n予定");
        f->Draw(day);
        // Hidden URLs are not recorded as links.
        QVERIFY(f->links.DayLinks(day).empty());
        // A blank line held no URL: it keeps its room.
        f->Main().SetMemoText(day, "\r\n予定");
        f->Draw(day);
        const QImage blankFirst = f->Cell();
        f->Main().SetMemoText(day, "予定");
        f->Draw(day);
        QVERIFY(blankFirst != f->Cell());
    }

    void aUrlInsideAnotherIsDrawnOnce() {
        const TDate day = Ymd(2024, 5, 15);
        f->SetFontColor(fiHyperlink, clBlue);
        const std::vector<TLinkHit> drawn = ToVector(f->DrawMemo(day, "http:?ftp:x"));
        // The document finds both the outer URL and the one nested inside it.
        QCOMPARE(f->Main().GetCalendarItem(day)->GetLinks().Count(), std::size_t{2});  // ftp:x is found too
        QCOMPARE(drawn.size(), std::size_t{1});
        const TLinkHit& outer = drawn[0];
        QCOMPARE(outer.Text, std::string("http:?ftp:x"));
        // No blue ink lies to the right of the outer link's rect, so the nested URL is not drawn
        // again over it.
        QVERIFY(ExtentOf(f->image, kCell, QColor(0, 0, 255), 120).right() <= outer.Rect.right());  // not repeated behind
        // A point near the outer rect's right end, over the nested part, still answers the outer
        // link.
        QCOMPARE(f->links.LinkAt(outer.Rect.topRight() + QPoint(-2, 2), day).Text, outer.Text);
    }

    void textAttributesColourTheirText() {
        const TDate day = Ymd(2024, 5, 15);
        f->Main().SetMemoText(day, "a|red|b");
        const QFontMetrics metrics = f->Metrics(fiText);
        const int textLeft = kCell.left() + 2;
        const QColor red(255, 0, 0);
        struct TCase {
            bool hideName;
            QString shown;       // the line as it appears
            QString redFrom;     // the red part begins within the advance of this
        } cases[] = {{true, "ab", "ab"}, {false, "a|red|b", "a|r"}};
        for (const TCase& c : cases) {
            f->config.HideTextAttrOnDayItem = c.hideName;
            f->image.fill(kOutside);
            f->Draw(day);
            const QRect memoArea = f->MemoArea();
            const QRect coloured = ExtentOf(f->image, memoArea, red, 120);
            const QRect plain = ExtentOf(f->image, memoArea, QColor(0, 0, 0), 120);
            QVERIFY(coloured.isValid() && plain.isValid());
            QVERIFY(plain.right() < coloured.left());  // "a" in black, then the red part
            // The red ink must end within 3 pixels of the shown line's advance, measured from a
            // 2-pixel left margin.
            QVERIFY(std::abs(coloured.right() + 1 - (textLeft + metrics.horizontalAdvance(c.shown))) <= 3);
            QVERIFY(coloured.left() < textLeft + metrics.horizontalAdvance(c.redFrom));
        }
    }

    void todoLinesAndSeriesLabelsAreDrawnInTheirColours() {
        const TDate day = Ymd(2024, 5, 15);
        f->config.ShowTodoItems = true;
        f->SetFontColor(fiTodo, kTeal);
        f->Main().TodoItems().Add(std::make_unique<TTodoItem>("5/15 提出", day));
        TSeriesItem& plan = f->AddSeries("定例会", {day}, false);
        plan.SetHasColor(true);
        plan.SetColor(kOrange);
        // Registered again so the colour set after AddSeries reaches the manager.
        f->manager.RegisterAllSeries();
        f->Draw(day);
        const QRect todo = ExtentOf(f->image, kCell, ToQColor(kTeal), 40);
        const QRect label = ExtentOf(f->image, kCell, ToQColor(kOrange), 40);
        QVERIFY(todo.isValid() && label.isValid());
        QVERIFY(todo.bottom() < label.top());  // todo lines come first
        f->config.ShowTodoItems = false;
        f->image.fill(kOutside);
        f->Draw(day);
        QVERIFY(!ExtentOf(f->image, kCell, ToQColor(kTeal), 40).isValid());
    }

    void otherMonthContentTakesTheOtherMonthColour() {
        const TDate day = Ymd(2024, 5, 31);
        // With this set, the memo of another month's day takes OtherMonthColor, and no black ink
        // remains in the memo area.
        f->config.UseOtherMonthColorForContent = true;
        f->config.OtherMonthColor = kPurple;
        f->Main().SetMemoText(day, "メモ");
        f->Draw(day, Ymd(2024, 6, 1));
        const QRect memoArea = f->MemoArea();
        QVERIFY(CountOf(f->image, memoArea, ToQColor(kPurple), 40) > 5);
        QCOMPARE(CountOf(f->image, memoArea, QColor(0, 0, 0), 40), 0);
    }

    void largerScaleDrawsTheSameContent() {
        const TDate day = Ymd(2024, 5, 15);
        f->Main().SetMemoText(day, "会議 http://ex.jp/a");
        f->AddRange(day, day + 2, clBlue, 2);
        f->renderer->SetScale(2);
        // At scale 2 the same memo and band fit a 380 by 280 rect. The 2-pixel band line becomes 4
        // rows, and the single URL is still recorded.
        QVERIFY(!f->Draw(day, day, false, QRect(10, 10, 380, 280)));
        QCOMPARE(LineRows(f->image, QRect(10, 10, 380, 280), QColor(0, 0, 255)).height(), 4);
        QCOMPARE(f->links.DayLinks(day).size(), std::size_t{1});
    }

    void cellsTheRendererLeavesOutAreNotDrawn() {
        TMonthOnlyRenderer renderer(f->manager, f->config, clWhite, kSilver);
        f->AddRange(Ymd(2024, 4, 29), Ymd(2024, 5, 3), kTeal);
        // Each call clears the image and draws one day on May's page with the month-only renderer.
        const auto draw = [&](TDate date) {
            f->image.fill(kOutside);
            QPainter painter(&f->image);
            bool clipped = true;
            renderer.DrawDayCell(painter, kCell, false, clipped, date, f->Page(Ymd(2024, 5, 1)), f->links);
        };
        draw(Ymd(2024, 4, 30));
        // 30 April is left out, so every pixel keeps the outside colour and not even the
        // background is filled.
        QCOMPARE(CountOf(f->image, kCell, kOutside, 0), kCell.width() * kCell.height());
        // The band began on 29 April, but 1 May is the first shown day, so the title is drawn
        // there.
        draw(Ymd(2024, 5, 1));  // the day before is not shown: the title comes again
        QVERIFY(CountOf(f->image, kCell, ToQColor(kMagenta), 80) > 0);
        // The 2nd continues the line without repeating the title.
        draw(Ymd(2024, 5, 2));
        QVERIFY(CountOf(f->image, kCell, ToQColor(kTeal), 0) > 0);
        QCOMPARE(CountOf(f->image, kCell, ToQColor(kMagenta), 80), 0);
    }

    void drawingLeavesThePainterAsItWas() {
        const TDate day = Ymd(2024, 5, 15);
        // Seven lines plus a band in a selected cell overflow, and the clipped flag confirms it.
        f->Main().SetMemoText(day, "一\r\n二\r\n三\r\n四\r\n五\r\n六\r\n七");
        f->AddRange(day, day + 1, clBlue);
        QPainter painter(&f->image);
        const QRect clip(0, 0, 300, 200);
        painter.setClipRect(clip);
        painter.setPen(QColor(1, 2, 3));
        painter.setBrush(QColor(4, 5, 6));
        const QFont font = painter.font();
        bool clipped = false;
        f->renderer->DrawDayCell(painter, kCell, true, clipped, day, f->Page(day), f->links);
        QVERIFY(clipped);
        // The caller's clip, pen, brush and font must all be as they were before the call.
        QCOMPARE(painter.clipRegion(), QRegion(clip));
        QCOMPARE(painter.pen().color(), QColor(1, 2, 3));
        QCOMPARE(painter.brush().color(), QColor(4, 5, 6));
        QCOMPARE(painter.font(), font);
    }

    // ---- fitting text ----

    void longestFittingPrefixCountsWholeCharacters() {
        // Six UTF-16 units: "ab", one character outside the Basic Multilingual Plane taking two
        // units, then "cd".
        const QString text = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("cd");
        // Builds a predicate that accepts any prefix length up to limit.
        const auto upTo = [](qsizetype limit) { return [limit](qsizetype length) { return length <= limit; }; };
        QCOMPARE(LongestFittingPrefix(text, upTo(6)), qsizetype{6});
        // A limit of 3 would end inside the surrogate pair, so the prefix falls back to 2.
        QCOMPARE(LongestFittingPrefix(text, upTo(3)), qsizetype{2});  // not half a surrogate pair
        QCOMPARE(LongestFittingPrefix(text, upTo(4)), qsizetype{4});
        QCOMPARE(LongestFittingPrefix(text, upTo(0)), qsizetype{0});
        // Empty text gives 0 whatever the predicate.
        QCOMPARE(LongestFittingPrefix(QString(), upTo(5)), qsizetype{0});
    }

private:
    // Created in init and reset in cleanup.
    std::unique_ptr<TRendererFixture> f;
};

}  // namespace morivo

// Creates the QApplication that fonts and painting need, then runs every private slot.
QTEST_MAIN(morivo::CellRendererTest)
#include "CellRenderer_test.moc"
