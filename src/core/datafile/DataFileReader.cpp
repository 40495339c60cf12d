#include "core/datafile/DataFileReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "core/document/CalendarDocument.h"
#include "core/datafile/CalendarLoadException.h"
#include "core/datafile/DataFileFormat.h"
#include "lib/BooleanText.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/QuoteText.h"
#include "lib/StackTrace.h"
#include "series/SeriesItemSerializer.h"

namespace morivo {
namespace {

constexpr std::array<std::pair<std::string_view, TDataFileLine>, 6> kHeaders{{
    {kRangeItemHeader, TDataFileLine::RangeItemHeader},
    {kSeriesItemHeader, TDataFileLine::SeriesItemHeader},
    {kTodoHeader, TDataFileLine::TodoHeader},
    {kColorHeader, TDataFileLine::ColorHeader},
    {kCountdownHeader, TDataFileLine::CountdownHeader},
    {kFreeMemoHeader, TDataFileLine::FreeMemoHeader},
}};

// A decimal integer with an optional sign, nothing around it; `fallback`
// for anything else, a value beyond 64 bits included.
std::int64_t ReadIntegerDef(std::string_view text, std::int64_t fallback) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

// The value when it lies in low..high, else the fallback.
std::int64_t InRangeOr(std::int64_t value, std::int64_t low, std::int64_t high, std::int64_t fallback) {
    return value >= low && value <= high ? value : fallback;
}

// Runs a reader that belongs to another part of the program, so that its
// errors carry the stack of the section being read.
template <class Read>
auto Traced(Read read) {
    try {
        return read();
    } catch (const ETracedError&) {
        throw;
    } catch (const std::exception& error) {
        throw ETracedError(error.what());
    }
}

TColor ReadColor(std::string_view text) {
    return Traced([text] { return TextToColor(text); });
}

// Optional numbers of a range item record, in file order.
enum TRangeField { kPenWidth, kPenStyleCode, kSkipDays, kArrowType, kRangeFieldCount };
constexpr std::array<std::int64_t, kRangeFieldCount> kRangeFieldDefaults{1, 0, 0, kArrowBothEnds};

class TDataFileReader {
public:
    TDataFileReader(const std::vector<std::string>& lines, TCalendarDocument& document)
        : lines_(lines), document_(document), today_(TDate::Today()) {}

    bool Read();

private:
    // The line at the index; a record cut short by the end of the file fails.
    const std::string& Line(std::size_t index) const;
    const std::string& TakeLine() { return Line(next_++); }
    bool AtRecordEnd() const { return Line(next_) == kRecordEnd; }
    bool AtOrdinaryLine() const {
        return next_ < lines_.size() && ClassifyLine(lines_[next_]) == TDataFileLine::Ordinary;
    }
    // Steps past the record end when the current line is one.
    bool EndsRecordHere();
    void SkipPastRecordEnd();
    // The index of the first header line from `from` on, or the line count.
    std::size_t NextHeader(std::size_t from) const;

    void ReadSection(TDataFileLine header);
    void ReadMemoRecord();
    void ReadRangeItemRecord();
    void ReadRangeColors(const std::string& line, TRangeItemValues& values) const;
    void CheckRangeDates(const TRangeItemValues& values) const;
    void ReadCountdownRecord();
    void ResolveCountdownSeriesItems();

    const std::vector<std::string>& lines_;
    TCalendarDocument& document_;
    const TDate today_;
    std::size_t next_ = 0;
    // Countdowns and the series index their record names, for the end.
    std::vector<std::pair<TCountdownItem*, std::int64_t>> seriesIndices_;
};

const std::string& TDataFileReader::Line(std::size_t index) const {
    if (index >= lines_.size())
        throw ETracedError("ファイルが途中で終わっています（" + std::to_string(index + 1) + " 行目がありません）．");
    return lines_[index];
}

bool TDataFileReader::EndsRecordHere() {
    if (!AtRecordEnd()) return false;
    ++next_;
    return true;
}

void TDataFileReader::SkipPastRecordEnd() {
    // Each step consumes a line, so the walk ends at the end of the file.
    while (!EndsRecordHere()) ++next_;
}

std::size_t TDataFileReader::NextHeader(std::size_t from) const {
    std::size_t index = from;
    while (index < lines_.size() && ClassifyLine(lines_[index]) == TDataFileLine::Ordinary) ++index;
    return index;
}

bool TDataFileReader::Read() {
    if (Line(0) != kDataFileSignature) return false;
    next_ = 1;
    while (AtOrdinaryLine()) ReadMemoRecord();
    while (next_ < lines_.size()) ReadSection(ClassifyLine(lines_[next_]));
    ResolveCountdownSeriesItems();
    return true;
}

void TDataFileReader::ReadSection(TDataFileLine header) {
    const std::size_t first = next_ + 1;
    const std::size_t end = NextHeader(first);
    // Bodies handed to other readers as an inclusive line range.
    const auto last = static_cast<std::ptrdiff_t>(end) - 1;
    switch (header) {
    case TDataFileLine::RangeItemHeader:
        next_ = first;
        while (AtOrdinaryLine()) ReadRangeItemRecord();
        return;
    case TDataFileLine::CountdownHeader:
        next_ = first;
        while (AtOrdinaryLine()) ReadCountdownRecord();
        return;
    case TDataFileLine::SeriesItemHeader:
        document_.ReplaceSeriesItems(
            Traced([&] { return ReadSeriesItems(lines_, static_cast<std::ptrdiff_t>(first), last); }));
        break;
    case TDataFileLine::TodoHeader:
        document_.ReplaceTodoItems(Traced([&] {
            return ReadTodoList(lines_, static_cast<std::int32_t>(first), static_cast<std::int32_t>(last), today_);
        }));
        break;
    case TDataFileLine::ColorHeader:
        document_.PaintColors().ClearDays();
        Traced([&] { document_.PaintColors().ReadSection(std::span(lines_).subspan(first, end - first)); });
        break;
    case TDataFileLine::FreeMemoHeader:
        // The free memo takes every line to the end of the file, headers too.
        document_.FreeMemo().assign(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end());
        next_ = lines_.size();
        return;
    case TDataFileLine::Ordinary:
        break;  // never here: sections start at header lines
    }
    next_ = end;
}

void TDataFileReader::ReadMemoRecord() {
    const std::string& dateLine = TakeLine();
    TDate date;
    if (!TryTextToDate(dateLine, date))
        throw CalendarLoadException("ファイル内の文字列 " + dateLine + " は日付メモの日付として取り扱えませんでした．");
    std::string text;
    // The text runs to the record end, or to the end of the file.
    for (bool firstLine = true; next_ < lines_.size() && !EndsRecordHere(); firstLine = false) {
        if (!firstLine) text += "\r\n";
        text += TakeLine();
    }
    TCalendarItem* item = document_.GetOrCreateCalendarItem(date);
    if (!item) throw CalendarLoadException(DateToText(date) + " の日付メモは取り扱いの範囲外です．");
    item->SetText(std::move(text));
}

void TDataFileReader::ReadRangeItemRecord() {
    TRangeItemValues values;
    for (TDate* date : {&values.StartDate, &values.EndDate}) {
        const std::string& line = TakeLine();
        if (!TryTextToDate(line, *date))
            throw CalendarLoadException("ファイル内の文字列 " + line + " は期間予定の日付として取り扱えませんでした．");
    }
    ReadRangeColors(TakeLine(), values);
    values.Title = TakeLine();
    CheckRangeDates(values);

    std::array<std::int64_t, kRangeFieldCount> fields = kRangeFieldDefaults;
    for (int field = 0; field < kRangeFieldCount && !AtRecordEnd(); ++field)
        fields[field] = ReadIntegerDef(TakeLine(), kRangeFieldDefaults[field]);
    SkipPastRecordEnd();

    values.PenWidth = static_cast<std::int32_t>(std::clamp<std::int64_t>(fields[kPenWidth], kMinRangePenWidth,
                                                                         kMaxRangePenWidth));
    values.PenStyleCode = static_cast<std::int32_t>(InRangeOr(fields[kPenStyleCode], 0, 4, 0));
    values.SkipDays = static_cast<std::uint32_t>(
        InRangeOr(fields[kSkipDays], 0, std::numeric_limits<std::uint32_t>::max(), 0));
    values.ArrowType = static_cast<std::int32_t>(
        InRangeOr(fields[kArrowType], kArrowBothEnds, kArrowNone, kRangeFieldDefaults[kArrowType]));
    document_.AddRangeItem(std::move(values));
}

void TDataFileReader::ReadRangeColors(const std::string& line, TRangeItemValues& values) const {
    const auto comma = line.find(',');
    values.IsDayTextColor = comma == std::string::npos;
    if (values.IsDayTextColor) {
        values.LineColor = values.TextColor = ReadColor(line);
        return;
    }
    values.LineColor = ReadColor(std::string_view(line).substr(0, comma));
    values.TextColor = ReadColor(std::string_view(line).substr(comma + 1));
}

void TDataFileReader::CheckRangeDates(const TRangeItemValues& values) const {
    const std::string name = "期間予定 " + QuoteText(values.Title);
    if (!IsInCalendarSpan(values.StartDate))
        throw CalendarLoadException(name + " の開始日 " + DateToText(values.StartDate) + " は取り扱いの範囲外です．");
    if (!IsInCalendarSpan(values.EndDate))
        throw CalendarLoadException(name + " の終了日 " + DateToText(values.EndDate) + " は取り扱いの範囲外です．");
    if (values.StartDate > values.EndDate)
        throw CalendarLoadException(name + "は開始日より終了日が早く設定されています．");
}

void TDataFileReader::ReadCountdownRecord() {
    auto countdown = std::make_unique<TCountdownItem>();
    countdown->UseSeriesItem = TextToBooleanDef(TakeLine(), false);
    // A record that ends at its target date, limit or disabled line is dropped.
    if (EndsRecordHere()) return;
    countdown->TargetDate = TextToDateDef(TakeLine(), today_);
    const std::int64_t seriesIndex = ReadIntegerDef(TakeLine(), -1);
    if (EndsRecordHere()) return;
    countdown->SetLimit(ReadIntegerDef(TakeLine(), kDefaultCountdownLimit));
    if (EndsRecordHere()) return;
    countdown->Disabled = TextToBooleanDef(TakeLine(), false);
    if (!AtRecordEnd()) countdown->UseCaption = TextToBooleanDef(TakeLine(), false);
    if (!AtRecordEnd()) countdown->Caption = TakeLine();
    if (!AtRecordEnd()) countdown->EveryYear = TextToBooleanDef(TakeLine(), false);
    SkipPastRecordEnd();
    seriesIndices_.emplace_back(&document_.AddCountdown(std::move(countdown)), seriesIndex);
}

void TDataFileReader::ResolveCountdownSeriesItems() {
    const TSeriesItemList& series = document_.SeriesItems();
    for (const auto& [countdown, index] : seriesIndices_) {
        const bool isItem = index >= 0 && index < series.Count();
        countdown->SeriesItem = isItem ? series.GetItem(static_cast<int>(index)) : nullptr;
    }
}

}  // namespace

TDataFileLine ClassifyLine(std::string_view line) {
    if (!line.starts_with("__")) return TDataFileLine::Ordinary;
    for (const auto& [text, kind] : kHeaders)
        if (line == text) return kind;
    return TDataFileLine::Ordinary;
}

bool ReadDataFile(const std::vector<std::string>& lines, TCalendarDocument& document) {
    return TDataFileReader(lines, document).Read();
}

}  // namespace morivo
