#include "core/datafile/DataFileReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/document/CalendarDocument.h"
#include "core/datafile/CalendarLoadException.h"
#include "core/datafile/DataFileFormat.h"
#include "lib/BooleanText.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/QuoteText.h"
#include "lib/StackTrace.h"
#include "lib/TextLines.h"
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
    } catch (const TracedException&) {
        throw;
    } catch (const std::exception& error) {
        throw TracedException(error.what());
    }
}

TColor ReadColor(std::string_view text) {
    return Traced([text] { return TextToColor(text); });
}

// Optional numbers of a range item record, in file order.
enum TRangeField { kPenWidth, kPenStyleCode, kSkipDays, kArrowType, kRangeFieldCount };
constexpr std::array<std::int64_t, kRangeFieldCount> kRangeFieldDefaults{1, 0, 0, kArrowBothEnds};

// The lines are views into the file's text, so that a line is copied only
// when something keeps it, and a memo whose lines end in CR LF, as the
// program writes them, is taken from the text in one piece.
class TDataFileReader {
public:
    TDataFileReader(std::string_view text, TCalendarDocument& document)
        : text_(text), lines_(SplitLineViews(text)), document_(document), today_(TDate::Today()) {}

    bool Read();

private:
    // The line at the index; a record cut short by the end of the file fails.
    std::string_view Line(std::size_t index) const;
    std::string_view TakeLine() { return Line(next_++); }
    bool AtRecordEnd() const { return Line(next_) == kRecordEnd; }
    bool AtOrdinaryLine() const {
        return next_ < lines_.size() && ClassifyLine(lines_[next_]) == TDataFileLine::Ordinary;
    }
    // Steps past the record end when the current line is one.
    bool EndsRecordHere();
    void SkipPastRecordEnd();
    // The index of the first header line from `from` on, or the line count.
    std::size_t NextHeader(std::size_t from) const;
    // Lines [first, end) joined by CR LF.
    std::string JoinedLines(std::size_t first, std::size_t end) const;
    // Lines [first, end) as strings, for the readers of other parts.
    std::vector<std::string> LineCopies(std::size_t first, std::size_t end) const;

    void ReadSection(TDataFileLine header);
    void ReadMemoRecord();
    void ReadRangeItemRecord();
    void ReadRangeColors(std::string_view line, TRangeItemValues& values) const;
    void CheckRangeDates(const TRangeItemValues& values) const;
    void ReadCountdownRecord();
    void ResolveCountdownSeriesItems();

    const std::string_view text_;
    const std::vector<std::string_view> lines_;
    TCalendarDocument& document_;
    const TDate today_;
    std::size_t next_ = 0;
    // Countdowns and the series index their record names, for the end.
    std::vector<std::pair<TCountdownItem*, std::int64_t>> seriesIndices_;
};

std::string_view TDataFileReader::Line(std::size_t index) const {
    if (index >= lines_.size())
        throw TracedException("ファイルが途中で終わっています（" + std::to_string(index + 1) + " 行目がありません）．");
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

std::string TDataFileReader::JoinedLines(std::size_t first, std::size_t end) const {
    if (first == end) return {};
    std::size_t joinedSize = 2 * (end - first - 1);
    for (std::size_t index = first; index < end; ++index) joinedSize += lines_[index].size();
    const auto offsetOf = [this](std::string_view line) { return static_cast<std::size_t>(line.data() - text_.data()); };
    const std::size_t begin = offsetOf(lines_[first]);
    const std::string_view stretch = text_.substr(begin, offsetOf(lines_[end - 1]) + lines_[end - 1].size() - begin);
    // One line end lies between each two lines: the stretch has the joined
    // length only when every one is a CR LF, and is then the joined text.
    if (stretch.size() == joinedSize) return std::string(stretch);
    std::string joined;
    joined.reserve(joinedSize);
    for (std::size_t index = first; index < end; ++index) {
        if (index > first) joined += "\r\n";
        joined += lines_[index];
    }
    return joined;
}

std::vector<std::string> TDataFileReader::LineCopies(std::size_t first, std::size_t end) const {
    return std::vector<std::string>(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                                    lines_.begin() + static_cast<std::ptrdiff_t>(end));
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
    switch (header) {
    case TDataFileLine::RangeItemHeader:
        next_ = first;
        while (AtOrdinaryLine()) ReadRangeItemRecord();
        return;
    case TDataFileLine::CountdownHeader:
        next_ = first;
        while (AtOrdinaryLine()) ReadCountdownRecord();
        return;
    case TDataFileLine::SeriesItemHeader: {
        const std::vector<std::string> body = LineCopies(first, end);
        const auto last = static_cast<std::ptrdiff_t>(body.size()) - 1;
        document_.ReplaceSeriesItems(Traced([&] { return ReadSeriesItems(body, 0, last); }));
        break;
    }
    case TDataFileLine::TodoHeader: {
        const std::vector<std::string> body = LineCopies(first, end);
        const auto last = static_cast<std::int32_t>(body.size()) - 1;
        document_.ReplaceTodoItems(Traced([&] { return ReadTodoList(body, 0, last, today_); }));
        break;
    }
    case TDataFileLine::ColorHeader: {
        const std::vector<std::string> body = LineCopies(first, end);
        document_.PaintColors().ClearDays();
        Traced([&] { document_.PaintColors().ReadSection(body); });
        break;
    }
    case TDataFileLine::FreeMemoHeader:
        // The free memo takes every line to the end of the file, headers too.
        document_.FreeMemo() = LineCopies(first, lines_.size());
        next_ = lines_.size();
        return;
    case TDataFileLine::Ordinary:
        break;  // never here: sections start at header lines
    }
    next_ = end;
}

void TDataFileReader::ReadMemoRecord() {
    const std::string_view dateLine = TakeLine();
    TDate date;
    if (!TryTextToDate(dateLine, date))
        throw CalendarLoadException("ファイル内の文字列 " + std::string(dateLine) +
                                    " は日付メモの日付として取り扱えませんでした．");
    // The text runs to the record end, or to the end of the file.
    const std::size_t first = next_;
    std::size_t end = first;
    while (end < lines_.size() && lines_[end] != kRecordEnd) ++end;
    next_ = end < lines_.size() ? end + 1 : end;
    TCalendarItem* item = document_.GetOrCreateCalendarItem(date);
    if (!item) throw CalendarLoadException(DateToText(date) + " の日付メモは取り扱いの範囲外です．");
    item->SetText(JoinedLines(first, end));
}

void TDataFileReader::ReadRangeItemRecord() {
    TRangeItemValues values;
    for (TDate* date : {&values.StartDate, &values.EndDate}) {
        const std::string_view line = TakeLine();
        if (!TryTextToDate(line, *date))
            throw CalendarLoadException("ファイル内の文字列 " + std::string(line) +
                                        " は期間予定の日付として取り扱えませんでした．");
    }
    ReadRangeColors(TakeLine(), values);
    values.Title = std::string(TakeLine());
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

void TDataFileReader::ReadRangeColors(std::string_view line, TRangeItemValues& values) const {
    const auto comma = line.find(',');
    values.IsDayTextColor = comma == std::string_view::npos;
    if (values.IsDayTextColor) {
        values.LineColor = values.TextColor = ReadColor(line);
        return;
    }
    values.LineColor = ReadColor(line.substr(0, comma));
    values.TextColor = ReadColor(line.substr(comma + 1));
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
    if (!AtRecordEnd()) countdown->Caption = std::string(TakeLine());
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

bool ReadDataFile(std::string_view text, TCalendarDocument& document) {
    return TDataFileReader(text, document).Read();
}

}  // namespace morivo
