#include "core/datafile/DataFileWriter.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileFormat.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/Cp932Codec.h"
#include "lib/QuoteText.h"
#include "lib/TextLines.h"
#include "series/SeriesItemSerializer.h"

namespace morivo {
namespace {

// A line break would end the field early and shift every later line of the
// record; a blank keeps the record whole.
std::string OneLineField(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return line;
}

// A line inside a record that would read as the record end.
std::string RecordLine(std::string line) {
    if (line == kRecordEnd) line.clear();
    return line;
}

std::string_view FileBoolean(bool value) { return value ? kFileTrue : kFileFalse; }

// The lines of the file, and what each stretch of them holds, so that a
// character that cannot be saved is reported with the memo or item it is in.
// An entry of Lines may hold several lines joined by CR LF (a memo that
// goes out as it stands).
class TDataFileText {
public:
    std::vector<std::string> Lines;

    void Add(std::string_view line) { Lines.emplace_back(line); }
    // The lines from here on belong to what the description names.
    void BeginPart(std::string description) { parts_.emplace_back(Lines.size(), std::move(description)); }
    // The lines from here on belong to the memo of the date; described only
    // when a save fails, so that a save does not name every day.
    void BeginMemo(TDate date) { parts_.emplace_back(Lines.size(), date); }
    // Names the blocks of a section body written from `from` on, each
    // beginning with a `start` line: block k is `describe(k)`.
    void MarkBlocks(std::size_t from, std::string_view start, const std::function<std::string(int)>& describe);

    std::string Encode() const;

private:
    std::string Describe(std::size_t line) const;

    // First line and what the part holds, ascending.
    std::vector<std::pair<std::size_t, std::variant<std::string, TDate>>> parts_;
};

void TDataFileText::MarkBlocks(std::size_t from, std::string_view start,
                               const std::function<std::string(int)>& describe) {
    int block = 0;
    for (std::size_t line = from; line < Lines.size(); ++line)
        if (Lines[line] == start) parts_.emplace_back(line, describe(block++));
}

std::string TDataFileText::Describe(std::size_t line) const {
    const auto after = std::upper_bound(parts_.begin(), parts_.end(), line,
                                        [](std::size_t index, const auto& part) { return index < part.first; });
    if (after == parts_.begin()) return "ファイル";
    const auto& part = std::prev(after)->second;
    if (const TDate* memoDate = std::get_if<TDate>(&part)) return DateToText(*memoDate) + " の日付メモ";
    return std::get<std::string>(part);
}

std::string TDataFileText::Encode() const {
    std::size_t size = 0;
    for (const auto& line : Lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    std::string bad;
    for (std::size_t line = 0; line < Lines.size(); ++line) {
        if (!AppendCp932(Lines[line], bytes, &bad))
            throw std::runtime_error(Describe(line) + "に，ファイルに保存できない文字「" + bad + "」があります．\r\n" +
                                     "この文字を別の文字に置き換えてから保存してください．");
        bytes += "\r\n";
    }
    return bytes;
}

// The text's lines (split at CR LF, CR or LF); a text that ends in a line
// break ends in an empty line, so the text comes back as it was.
std::vector<std::string> MemoLines(std::string_view text) {
    std::vector<std::string> lines = SplitLines(text);
    if (text.ends_with('\r') || text.ends_with('\n')) lines.emplace_back();
    for (auto& line : lines) line = RecordLine(std::move(line));
    return lines;
}

// A text whose lines all end in CR LF and hold no form feed is its
// record's lines already, the last empty one included when it ends in a
// line break: so are the memos the program writes.
bool IsRecordAsItStands(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c > '\r') continue;
        if (c == '\f' || c == '\n') return false;
        if (c == '\r' && (i + 1 == text.size() || text[++i] != '\n')) return false;
    }
    return true;
}

void WriteMemos(const TCalendarDocument& document, TDataFileText& file) {
    // Only the memo range can hold memos; a small document walks a few days, not the span.
    for (TDate date = document.FirstMemoDate(); date <= document.LastMemoDate(); ++date) {
        const TCalendarItem* item = document.GetCalendarItem(date);
        if (!item || item->GetText().empty()) continue;
        file.BeginMemo(date);
        file.Add(DateToText(date));
        if (IsRecordAsItStands(item->GetText()))
            file.Add(item->GetText());
        else
            for (auto& line : MemoLines(item->GetText())) file.Lines.push_back(std::move(line));
        file.Add(kRecordEnd);
    }
}

std::string RangeColorLine(const TRangeItem& item) {
    if (item.IsDayTextColor) return ColorToText(item.LineColor);
    return ColorToText(item.LineColor) + "," + ColorToText(item.TextColor);
}

void WriteRangeItems(const TCalendarDocument& document, TDataFileText& file) {
    file.Add(kRangeItemHeader);
    for (const auto& item : document.RangeItems()) {
        file.BeginPart("期間予定 " + QuoteText(item->Title));
        file.Add(DateToText(item->StartDate));
        file.Add(DateToText(item->EndDate));
        file.Add(RangeColorLine(*item));
        file.Add(OneLineField(item->Title));
        file.Add(std::to_string(item->PenWidth));
        file.Add(std::to_string(item->GetPenStyleCode()));
        file.Add(std::to_string(item->SkipDays));
        file.Add(std::to_string(item->ArrowType));
        file.Add(kRecordEnd);
    }
}

void WriteSeriesSection(const TCalendarDocument& document, TDataFileText& file) {
    file.Add(kSeriesItemHeader);
    const std::size_t from = file.Lines.size();
    const TSeriesItemList& items = document.SeriesItems();
    WriteSeriesItems(items, file.Lines);
    file.MarkBlocks(from, kSeriesItemStart,
                    [&items](int index) { return "周期予定 " + QuoteText(items.GetItem(index)->Name()); });
}

void WriteTodoSection(const TCalendarDocument& document, TDataFileText& file) {
    file.Add(kTodoHeader);
    const std::size_t from = file.Lines.size();
    const TTodoList& items = document.TodoItems();
    items.WriteSection(file.Lines);
    file.MarkBlocks(from, kTodoItemStart,
                    [&items](int index) { return "TODO項目 " + QuoteText(items.GetItem(index).GetName()); });
}

void WriteColorSection(const TCalendarDocument& document, TDataFileText& file) {
    file.Add(kColorHeader);
    file.BeginPart("日付の色");
    document.PaintColors().WriteSection(file.Lines);
}

std::string CountdownName(const TCountdownItem& countdown) {
    return "日付カウントダウン " + QuoteText(countdown.UseCaption ? countdown.Caption : DateToText(countdown.TargetDate));
}

void WriteCountdowns(const TCalendarDocument& document, TDataFileText& file) {
    file.Add(kCountdownHeader);
    for (int index = 0; index < document.CountdownCount(); ++index) {
        const TCountdownItem& countdown = document.GetCountdown(index);
        file.BeginPart(CountdownName(countdown));
        file.Add(FileBoolean(countdown.UseSeriesItem));
        file.Add(DateToText(countdown.TargetDate));
        file.Add(std::to_string(countdown.SeriesItem ? document.SeriesItems().IndexOf(countdown.SeriesItem) : -1));
        file.Add(std::to_string(countdown.Limit()));
        file.Add(FileBoolean(countdown.Disabled));
        file.Add(FileBoolean(countdown.UseCaption));
        file.Add(RecordLine(OneLineField(countdown.Caption)));
        file.Add(FileBoolean(countdown.EveryYear));
        file.Add(kRecordEnd);
    }
}

void WriteFreeMemo(const TCalendarDocument& document, TDataFileText& file) {
    file.Add(kFreeMemoHeader);
    file.BeginPart("フリーメモ");
    file.Lines.insert(file.Lines.end(), document.FreeMemo().begin(), document.FreeMemo().end());
}

TDataFileText WriteDataFile(const TCalendarDocument& document) {
    TDataFileText file;
    file.Add(kDataFileSignature);
    WriteMemos(document, file);
    WriteRangeItems(document, file);
    WriteSeriesSection(document, file);
    WriteTodoSection(document, file);
    WriteColorSection(document, file);
    WriteCountdowns(document, file);
    WriteFreeMemo(document, file);
    return file;
}

}  // namespace

std::vector<std::string> WriteDataFileLines(const TCalendarDocument& document) {
    // Entries that hold several lines are split as a reader of the file splits them.
    return SplitLines(JoinLinesCrLf(WriteDataFile(document).Lines));
}

std::string EncodeDataFile(const TCalendarDocument& document) { return WriteDataFile(document).Encode(); }

}  // namespace morivo
