/*
 * Turns the bytes of a text file into one item per day, so that the user can check the errors and
 * the summary before Apply changes any memo. The constructor or FromBytes runs Parse, which feeds
 * each decoded line to ParseLine. ParseLine is steered by three fields: dateMayFollow_, current_
 * (an index into items_) and inSkippedBlock_. After the last line, Parse adds the overflow notice,
 * sorts the items by day and builds the summary, and Apply is a separate later step.
 */
#include "core/exchange/ImportText.h"

#include <algorithm>
#include <system_error>

#include "core/document/CalendarDocument.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kStrayLine = "日付データと関連付けられていないデータ行";
constexpr std::string_view kOutOfSpanDay = "1980/01/01～2099/12/31 の範囲外の日付です．この日付のデータは取り込みません．";

// lineNumber is the 1-based number that Parse passes in, so the error points to the line as an
// editor counts it.
std::string LineError(int lineNumber, std::string_view what) {
    return "エラー: (" + std::to_string(lineNumber) + "行目) " + std::string(what);
}

}  // namespace

std::string TImportItem::GetText() const { return JoinLinesCrLf(lines_); }

TImportText::TImportText(const std::string& fileName, TTextEncoding encoding) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(fileName);
    } catch (const std::system_error&) {
        errors_.emplace_back(kCannotOpenError);
        return;
    }
    Parse(bytes, encoding);
}

TImportText TImportText::FromBytes(std::string_view bytes, TTextEncoding encoding) {
    TImportText text;
    text.Parse(bytes, encoding);
    return text;
}

void TImportText::Parse(std::string_view bytes, TTextEncoding encoding) {
    encoding_ = encoding == TTextEncoding::Auto ? DetectTextEncoding(bytes) : encoding;
    const std::vector<std::string> lines = SplitLines(DecodeText(bytes, encoding_));
    for (std::size_t i = 0; i < lines.size(); ++i) ParseLine(lines[i], static_cast<int>(i) + 1);
    FinishErrors();
    // The sort waits until every line is read because current_ is an index into items_, and
    // reordering during parsing would send later lines to the wrong day.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TImportItem& a, const TImportItem& b) { return a.Day() < b.Day(); });
    MakeSummary();
}

void TImportText::ParseLine(const std::string& line, int lineNumber) {
    // An empty line arms date detection again, so a "yyyy/mm/dd" line in the middle of a block is
    // read as memo text and not as a new heading.
    if (line.empty()) {
        dateMayFollow_ = true;
        return;
    }
    TDate day;
    if (dateMayFollow_ && TryTextToDate(line, day)) {
        dateMayFollow_ = false;
        inSkippedBlock_ = !IsInCalendarSpan(day);
        current_ = inSkippedBlock_ ? -1 : ItemFor(day);
        // Nothing may vanish unnoticed: a day no memo can hold is reported
        // once for its block, whose lines are then passed over.
        if (inSkippedBlock_) AddError(LineError(lineNumber, kOutOfSpanDay));
        return;
    }
    dateMayFollow_ = false;
    if (inSkippedBlock_) return;
    // current_ is -1 here only before the first heading, since a skipped block returns at the
    // check above; each stray line is reported on its own.
    if (current_ < 0) {
        AddError(LineError(lineNumber, kStrayLine));
        return;
    }
    // A character the data file cannot store would make every later save
    // fail; the line is reported instead of being taken in.
    std::string encoded, bad;
    if (!TryEncodeCp932(line, encoded, &bad)) {
        AddError(LineError(lineNumber, "ファイルに保存できない文字「" + bad + "」があるため，この行は取り込みません．"));
        return;
    }
    // The decoded line is stored, not `encoded`; the CP932 encoding is used only as a check.
    items_[static_cast<std::size_t>(current_)].AddLine(line);
}

int TImportText::ItemFor(TDate day) {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [day](const TImportItem& item) { return item.Day() == day; });
    // A search over all items, so a second block of the same day joins the first one's item and
    // its lines follow in file order.
    if (found != items_.end()) return static_cast<int>(found - items_.begin());
    items_.emplace_back(day);
    return static_cast<int>(items_.size()) - 1;
}

void TImportText::AddError(std::string text) {
    // Once fifty errors are kept, each further error only raises omittedErrors_.
    if (static_cast<int>(errors_.size()) < kMaxErrorLines)
        errors_.push_back(std::move(text));
    else
        ++omittedErrors_;
}

// The notice only when lines were really left out: exactly fifty errors
// are all shown.
void TImportText::FinishErrors() {
    if (omittedErrors_ > 0) errors_.emplace_back(kTooManyErrorsNotice);
}

void TImportText::MakeSummary() {
    for (const TImportItem& item : items_)
        summary_.push_back(DateToText(item.Day()) + " の予定 " + std::to_string(item.LineCount()) + "行");
}

void TImportText::Apply(TCalendarDocument& document) const {
    for (const TImportItem& item : items_) {
        const TCalendarItem* memo = document.GetOrCreateCalendarItem(item.Day());
        // A day for which the document returns no item gets nothing.
        if (!memo) continue;
        std::string text = document.GetMemoText(item.Day());
        // Example: memo "abc" and lines "x", "y" give "abc\r\nx\r\ny\r\n".
        if (!text.empty() && !text.ends_with(kCrLf)) text += kCrLf;
        text += item.GetText();
        document.SetMemoText(item.Day(), std::move(text));
    }
    if (!items_.empty()) document.SetModified(true);
}

}  // namespace morivo
