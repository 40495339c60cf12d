#include "core/datafile/DataFileReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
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
#include "lib/Cp932Codec.h"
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

// The message of a file that ends before the line of this number.
std::string CutShortMessage(std::size_t lineNumber) {
    return "ファイルが途中で終わっています（" + std::to_string(lineNumber) + " 行目がありません）．";
}

// The lines of the text, each ended by CR LF, CR or LF, the last one perhaps
// by the end of the text.
std::size_t LineCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        ++count;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return text.empty() || text.back() == '\r' || text.back() == '\n' ? count : count + 1;
}

// The signature line and the day memo records found in the file's bytes,
// not decoded: CP932 keeps CR, LF and the form feed out of its two-byte
// characters, and dates and headers are ASCII, so lines and records are told
// apart in the bytes as in the text.
class TMemoRecordScanner {
public:
    TMemoRecordScanner(std::string_view bytes, TCalendarDocument& document) : bytes_(bytes), document_(document) {}

    // False when the first line is not the signature.
    bool ReadSignature();
    // Hands the records to the document up to the first header line;
    // returns where that line (the sections) begins, or the end.
    std::size_t ReadRecords();

private:
    // Where the line that starts there ends: its CR or LF, or the end.
    std::size_t LineEnd(std::size_t start) const;
    // Where the next line starts after the line end.
    std::size_t NextLineStart(std::size_t lineEnd) const;
    // Where the record end line after `first` (a line start) lies, or the end.
    std::size_t RecordEnd(std::size_t first) const;
    void ReadRecord(std::string_view dateLine);

    const std::string_view bytes_;
    TCalendarDocument& document_;
    std::size_t next_ = 0;
};

std::size_t TMemoRecordScanner::LineEnd(std::size_t start) const {
    std::size_t end = start;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    return end;
}

std::size_t TMemoRecordScanner::NextLineStart(std::size_t lineEnd) const {
    if (lineEnd >= bytes_.size()) return bytes_.size();
    return bytes_[lineEnd] == '\r' && lineEnd + 1 < bytes_.size() && bytes_[lineEnd + 1] == '\n' ? lineEnd + 2
                                                                                                : lineEnd + 1;
}

std::size_t TMemoRecordScanner::RecordEnd(std::size_t first) const {
    const char* const data = bytes_.data();
    const char mark = kRecordEnd.front();
    // Each pass moves past one form feed, so the search ends at the end.
    for (std::size_t at = first; at < bytes_.size(); ++at) {
        const void* found = std::memchr(data + at, mark, bytes_.size() - at);
        if (!found) break;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        const bool startsLine = at == first || data[at - 1] == '\r' || data[at - 1] == '\n';
        const bool endsLine = at + 1 == bytes_.size() || data[at + 1] == '\r' || data[at + 1] == '\n';
        if (startsLine && endsLine) return at;
    }
    return bytes_.size();
}

bool TMemoRecordScanner::ReadSignature() {
    if (bytes_.empty()) throw TracedException(CutShortMessage(1));
    const std::size_t end = LineEnd(0);
    next_ = NextLineStart(end);
    return bytes_.substr(0, end) == kDataFileSignature;
}

std::size_t TMemoRecordScanner::ReadRecords() {
    while (next_ < bytes_.size()) {
        const std::size_t end = LineEnd(next_);
        const std::string_view line = bytes_.substr(next_, end - next_);
        if (ClassifyLine(line) != TDataFileLine::Ordinary) break;
        next_ = NextLineStart(end);
        ReadRecord(line);
    }
    return next_;
}

void TMemoRecordScanner::ReadRecord(std::string_view dateLine) {
    TDate date;
    if (!TryTextToDate(dateLine, date))
        throw CalendarLoadException("ファイル内の文字列 " + DecodeCp932(dateLine) +
                                    " は日付メモの日付として取り扱えませんでした．");
    if (!IsInCalendarSpan(date)) throw CalendarLoadException(DateToText(date) + " の日付メモは取り扱いの範囲外です．");
    // The text runs to the record end, or to the end of the file.
    const std::size_t first = next_;
    const std::size_t end = RecordEnd(first);
    next_ = NextLineStart(LineEnd(end));
    document_.AddMemoRecord(date, first, end);
}

// The sections after the memo records, read from their decoded text.  The
// lines are views into the text, so that a line is copied only when
// something keeps it.
class TDataFileReader {
public:
    // `recordBytes` is the part of the file before the text, for the line
    // numbers of messages.
    TDataFileReader(std::string_view text, std::string_view recordBytes, TCalendarDocument& document)
        : lines_(SplitLineViews(text)), recordBytes_(recordBytes), document_(document), today_(TDate::Today()) {}

    void Read();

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
    // Lines [first, end) as strings, for the readers of other parts.
    std::vector<std::string> LineCopies(std::size_t first, std::size_t end) const;

    void ReadSection(TDataFileLine header);
    void ReadRangeItemRecord();
    void ReadRangeColors(std::string_view line, TRangeItemValues& values) const;
    void CheckRangeDates(const TRangeItemValues& values) const;
    void ReadCountdownRecord();
    void ResolveCountdownSeriesItems();

    const std::vector<std::string_view> lines_;
    const std::string_view recordBytes_;
    TCalendarDocument& document_;
    const TDate today_;
    std::size_t next_ = 0;
    // Countdowns and the series index their record names, for the end.
    std::vector<std::pair<TCountdownItem*, std::int64_t>> seriesIndices_;
};

std::string_view TDataFileReader::Line(std::size_t index) const {
    if (index >= lines_.size()) throw TracedException(CutShortMessage(LineCount(recordBytes_) + index + 1));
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

std::vector<std::string> TDataFileReader::LineCopies(std::size_t first, std::size_t end) const {
    return std::vector<std::string>(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                                    lines_.begin() + static_cast<std::ptrdiff_t>(end));
}

void TDataFileReader::Read() {
    while (next_ < lines_.size()) ReadSection(ClassifyLine(lines_[next_]));
    ResolveCountdownSeriesItems();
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

bool ReadDataFile(std::string bytes, TCalendarDocument& document) {
    // The records keep their places in the bytes as 32-bit offsets.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) throw CalendarLoadException("ファイルが大きすぎます．");
    TMemoRecordScanner records(bytes, document);
    if (!records.ReadSignature()) return false;
    const std::size_t sections = records.ReadRecords();
    const std::string_view recordBytes = std::string_view(bytes).substr(0, sections);
    TDataFileReader(DecodeCp932(std::string_view(bytes).substr(sections)), recordBytes, document).Read();
    document.KeepMemoRecordBytes(std::move(bytes), sections);
    return true;
}

}  // namespace morivo
