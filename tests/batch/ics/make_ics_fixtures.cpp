// Writes the files the iCalendar checker (check_ics.py) reads, into the
// folder given:
//   series.cal   the shipped sample's series items alone, plus a label with a
//                comma, so that the CSV export of it lists series items only;
//   content.cal  Japanese memos that need folding and escaping, range items
//                around March 2026, todo entries and a weekly March item;
//   emoji.ics    an export of an unsaved document whose texts hold emoji,
//                which a data file (Shift-JIS) cannot store.
//
//   make_ics_fixtures <sample.cal> <holidays.txt> <output folder>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/exchange/IcsExport.h"
#include "lib/AtomicFile.h"

namespace morivo {
namespace {

using test::AddMonthlyItem;
using test::RangeValues;

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

constexpr int kMonday = 2;

void Save(TCalendarDocument& document, const std::string& path) {
    document.SaveToFile(path);
    document.ReleaseWriteLock();
}

void WriteSeriesFile(const std::string& samplePath, const std::string& path) {
    TCalendarDocument document;
    if (!document.LoadFromFile(samplePath)) throw std::runtime_error(document.LoadError());
    document.ReleaseWriteLock();
    for (TDate date = document.FirstMemoDate(); date <= document.LastMemoDate(); ++date) document.SetMemoText(date, "");
    std::vector<const TRangeItem*> rangeItems;
    for (const auto& item : document.RangeItems()) rangeItems.push_back(item.get());
    for (const TRangeItem* item : rangeItems) document.RemoveRangeItem(*item);
    document.TodoItems().Clear();
    AddMonthlyItem(document, "資源ごみ, 古紙", "", "10");
    Save(document, path);
}

void AddTodo(TCalendarDocument& document, const char* name, TDate lastUpdated, bool done) {
    const std::int32_t index = document.TodoItems().Add(std::make_unique<TTodoItem>(name, lastUpdated));
    document.TodoItems().GetItem(index).Checked = done;
}

void WriteContentFile(const std::string& path) {
    TCalendarDocument document;
    document.SetMemoText(Ymd(2026, 3, 2),
                         "\r\n東京本社 第三会議室で四半期の業績報告会を開催します（資料は前日までに共有フォルダへ）\r\n"
                         "①受付 ～9:30 ②開会 10:00　※全角スペースあり");
    document.SetMemoText(Ymd(2026, 3, 9), "会費: 1,000円; 詳細は C:\\docs\\会費.txt を参照");
    document.SetMemoText(Ymd(2026, 3, 31), "年度末");
    document.AddRangeItem(RangeValues("春の研修（前半）", Ymd(2026, 2, 25), Ymd(2026, 3, 5), clRed));
    document.AddRangeItem(RangeValues("出張（大阪）", Ymd(2026, 3, 10), Ymd(2026, 3, 12), 0x00008000));
    document.AddRangeItem(RangeValues("新年度準備", Ymd(2026, 1, 5), Ymd(2026, 4, 30), clBlue));
    document.AddRangeItem(RangeValues("春休み", Ymd(2026, 4, 1), Ymd(2026, 4, 3), clBlue));
    document.AddRangeItem(RangeValues("冬の研修", Ymd(2026, 2, 1), Ymd(2026, 2, 28), clBlue));
    AddTodo(document, "報告書の提出 2/27 と 3/20", Ymd(2026, 2, 1), false);
    AddTodo(document, "会場の予約 3/4", Ymd(2026, 2, 1), true);
    AddTodo(document, "日付のない項目", Ymd(2026, 2, 1), false);
    AddMonthlyItem(document, "朝会", "3", "", {kMonday});
    Save(document, path);
}

void WriteEmojiExport(const std::string& holidaysPath, const std::string& path) {
    TDocumentManager manager(holidaysPath);
    TCalendarDocument& document = manager.MainDocument();
    document.SetMemoText(Ymd(2026, 3, 3), "誕生日🎂🎉\r\n" + std::string(40, 'a') + "🎈😀🎈😀🎈😀🎈😀🎈😀🎈😀🎈😀🎈😀🎈😀🎈😀");
    document.AddRangeItem(RangeValues("旅行✈🏖", Ymd(2026, 3, 20), Ymd(2026, 3, 22), clBlue));
    document.TodoItems().Add(std::make_unique<TTodoItem>("🎁を買う 3/10", Ymd(2026, 2, 1)));
    manager.Rebuild();
    WriteFileAtomically(path, ExportICalendar(manager, ExportFlag::RangeSeriesTodo, Ymd(2026, 3, 1), Ymd(2026, 3, 31)));
}

}  // namespace
}  // namespace morivo

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_ics_fixtures <sample.cal> <holidays.txt> <output folder>\n");
        return 2;
    }
    try {
        const std::string folder = std::string(argv[3]) + "/";
        morivo::WriteSeriesFile(argv[1], folder + "series.cal");
        morivo::WriteContentFile(folder + "content.cal");
        morivo::WriteEmojiExport(argv[2], folder + "emoji.ics");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
