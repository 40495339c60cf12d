// Repainting a page of the grid: 6 weeks of 7 cells of 160 x 120 screen
// pixels, every day holding a five-line memo with links and a text
// attribute, three range items, two series labels (a day name and a plan)
// and a dated todo line, in 9 point fonts, painted into an image at scale 1
// and 2 (cells and resolution grow with the scale, as on a printer page).
// The content does not fit the cells: every cell is cut, as full days are.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <set>
#include <string>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/TodoItem.h"
#include "series/SeriesItem.h"
#include "series/SeriesItemCondition.h"
#include "ui/grid/CellRenderer.h"

namespace morivo {
namespace {

constexpr int kWeeks = 6;
constexpr int kColumns = 7;
constexpr int kCellWidth = 160;
constexpr int kCellHeight = 120;
constexpr int kScreenDotsPerMeter = 3780;  // 96 dots per inch
constexpr int kRangeLength = 4;            // days of each range item
constexpr int kFontSize = 9;               // points
const TDate kMonth = TDate::FromYmd(2024, 5, 1);

// A series item condition that holds on every day.
class TEveryDay : public TSeriesItemCondition {
public:
    std::string GetDescription() const override { return "every day"; }
    bool IsExclusion() const override { return false; }
    bool Match(TSeriesItemConditionCallback&, int, TDate) override { return true; }
};

// The settings, documents and renderer of a filled page.
struct TPage {
    TCalendarConfiguration config{"renderer_bench.ini"};
    TDocumentManager manager{std::string(MORIVO_SHIPPED_DATA_DIR) + "/holidays.txt"};
    std::unique_ptr<TCellRenderer> renderer;
    TLinkHitMap links;
    TDate first;  // the first cell

    TPage() {
        config.ShowTodoItems = true;
        for (int role = 0; role < kScreenFontCount; ++role) config.GetFont(role)->Size = kFontSize;
        manager.SetConfiguration(&config);
        renderer = std::make_unique<TCellRenderer>(manager, config, clWhite, 0x00E0E0E0);
        first = Page().FirstDay();
        Fill();
    }

    void Fill() {
        TCalendarDocument& document = manager.MainDocument();
        for (int day = 0; day < kWeeks * kColumns; ++day) {
            const TDate date = first + day;
            const std::string dayText = std::to_string(date.Month()) + "/" + std::to_string(date.Day());
            document.SetMemoText(date, "資料 http://example.com/agenda?id=" + std::to_string(day) + "\r\n" +
                                           "会議 10:00 第" + std::to_string(day % 7 + 1) + "会議室\r\n" +
                                           "|赤|重要| 提出物の確認\r\n" + "次回 " + dayText + " まで\r\n" +
                                           "メモの五行目");
            document.TodoItems().Add(std::make_unique<TTodoItem>(dayText + " 報告書", date));
        }
        // Three lanes of four-day items, each lane starting a day later, so
        // that every day of the page lies on three items.
        for (int lane = 0; lane < 3; ++lane) {
            for (int start = lane - kRangeLength; start < kWeeks * kColumns; start += kRangeLength) {
                TRangeItemValues values;
                values.Title = "期間 " + std::to_string(lane);
                values.StartDate = first + start;
                values.EndDate = first + start + kRangeLength - 1;
                values.LineColor = 0x00FF0000 >> (8 * lane);
                values.PenWidth = lane + 1;
                values.PenStyleCode = lane;
                manager.NewRangeItem(values);
            }
        }
        for (const bool dayName : {true, false}) {
            TSeriesItem* item = document.SeriesItems().AddNew();
            item->SetName(dayName ? "記念日" : "定例会");
            item->SetIsShownAsDayName(dayName);
            item->AddCondition(std::make_unique<TEveryDay>());
        }
        manager.RegisterAllSeries();
    }

    TMonthPage Page() const { return TMonthPage(kMonth, config.WeekStart()); }

    // The month's first day had its links drawn.
    bool FirstLinkVisible() const { return !links.DayLinks(kMonth).empty(); }

    // Paints every cell; returns the number of cells that did not fit.
    int Paint(QPainter& painter, int scale) {
        int clippedCells = 0;
        for (int row = 1; row <= kWeeks; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const QRect cell(column * (kCellWidth + 1) * scale, (row - 1) * (kCellHeight + 1) * scale,
                                 kCellWidth * scale, kCellHeight * scale);
                bool clipped = false;
                renderer->DrawDayCell(painter, cell, false, clipped, Page().DateOfCell(column, row), Page(), links);
                clippedCells += clipped;
            }
        }
        return clippedCells;
    }
};

void BM_RepaintPage(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    TPage page;
    page.renderer->SetScale(scale);
    QImage image(kColumns * (kCellWidth + 1) * scale, kWeeks * (kCellHeight + 1) * scale, QImage::Format_RGB32);
    image.setDotsPerMeterX(kScreenDotsPerMeter * scale);
    image.setDotsPerMeterY(kScreenDotsPerMeter * scale);
    QPainter painter(&image);
    page.Paint(painter, scale);  // the series manager evaluates each day once, as on the first show
    int clippedCells = 0;
    for (auto _ : state) {
        clippedCells = page.Paint(painter, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Every day is full: a page that did not draw its content means nothing.
    if (clippedCells != kWeeks * kColumns) state.SkipWithError("cells were not filled");
    if (!page.FirstLinkVisible()) state.SkipWithError("memo links not drawn");
    state.SetItemsProcessed(state.iterations() * kWeeks * kColumns);
}
BENCHMARK(BM_RepaintPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morivo

int main(int argc, char** argv) {
    // Painting into images needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
