// Printing draws the same memos as the screen, through its own renderer and
// into its own hit map: the links under the grid's pointer stay where the
// screen drew them, and the printer knows where they stand on its page.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QTest>
#include <optional>
#include <span>

#include "../config/TempFolder.h"
#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "print/CalendarPrinter.h"
#include "ui/common/UnexpectedErrorReport.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/grid/CalendarView.h"
#include "ui/grid/CellRenderer.h"

namespace morivo {
namespace {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

constexpr TDate kDay = Ymd(2026, 5, 13);
const std::string kLink = "http://example.com/a";

// A shown calendar page of May 2026 with a linked memo on kDay.
class PrintLinkTargetsTest : public ::testing::Test {
protected:
    PrintLinkTargetsTest() : settings_(folder_.File("morivo.ini")) {
        manager_.SetConfiguration(&settings_);
        manager_.MainDocument().SetMemoText(kDay, "会議 " + kLink);
        renderer_ = std::make_unique<TCellRenderer>(manager_, settings_, clWhite, clWhite);
        view_ = std::make_unique<TCalendarView>(*renderer_, settings_, manager_, guard_);
        view_->resize(700, 600);
        view_->CreateStartupTabs(kDay);
        view_->show();
        view_->ShowCurrentTab();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        Grid().viewport()->repaint();
    }

    TCalendarGrid& Grid() { return view_->Grid(); }
    TLinkHit LinkAt(QPoint point) { return Grid().LinkAt(point); }

    // A point of kDay's cell over its link.
    std::optional<QPoint> LinkPoint() {
        const TGridCell cell = Grid().CellOfDate(kDay);
        const QRect rect = Grid().CellRect(cell.Column, cell.Row);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (LinkAt(QPoint(x, y)).Text == kLink) return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    test::TempFolder folder_;
    TCalendarConfiguration settings_;
    TDocumentManager manager_{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
    TCommandGuard guard_{[](const std::string&) {}};
    std::unique_ptr<TCellRenderer> renderer_;
    std::unique_ptr<TCalendarView> view_;
};

TEST_F(PrintLinkTargetsTest, PrintingLeavesTheScreensLinkTargetsWhereTheScreenDrewThem) {
    const std::optional<QPoint> point = LinkPoint();
    ASSERT_TRUE(point.has_value());
    const TLinkHit before = LinkAt(*point);

    TCalendarPrinter printer(manager_, settings_);
    printer.FirstMonth = kDay;
    printer.LastMonth = kDay;
    const QByteArray pdf =
        printer.PdfBytes(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()), 600);
    ASSERT_FALSE(pdf.isEmpty());

    const TLinkHit after = LinkAt(*point);
    EXPECT_EQ(after.Text, kLink);
    EXPECT_EQ(after.Rect, before.Rect);

    // The printer's own targets lie in kDay's cell of the printed page; a
    // link cut at the cell's edge ends on the first pixel outside, since a
    // hit rectangle's edges belong to it.
    const std::span<const TLinkHit> printed = printer.PageLinks().DayLinks(kDay);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].Text, kLink);
    const TGridCell cell = PrintedMonthPage(kDay, settings_.WeekStart(), printer.AutoWeeks).CellOfDate(kDay);
    EXPECT_TRUE(CellRect(printer.Layout(), cell.Column, cell.Row).adjusted(0, 0, 1, 1).contains(printed[0].Rect));
}

}  // namespace
}  // namespace morivo
