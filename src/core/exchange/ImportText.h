#pragma once
// Import of day memos from a text file.  The text is cut into blocks, each
// headed by a date line ("yyyy/mm/dd" alone on the first non-empty line of
// the file or after an empty line); the other non-empty lines of a block
// are appended to that day's memo.  Blocks of the same day are gathered in
// file order.  Parsing reports what it read (errors and a summary per day)
// so that the user can look before anything changes.

#include <string>
#include <string_view>
#include <vector>

#include "lib/CalendarDate.h"
#include "lib/TextEncoding.h"

namespace morivo {

class TCalendarDocument;

// The lines read for one day.
class TImportItem {
public:
    explicit TImportItem(TDate day) : day_(day) {}

    TDate Day() const { return day_; }
    void AddLine(std::string text) { lines_.push_back(std::move(text)); }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines, each followed by CR LF.
    std::string GetText() const;

private:
    TDate day_;
    std::vector<std::string> lines_;
};

class TImportText {
public:
    // Error lines beyond this many are left out, and a notice says so.
    static constexpr int kMaxErrorLines = 50;
    static constexpr std::string_view kCannotOpenError = "エラー: ファイルが開けません．";
    static constexpr std::string_view kTooManyErrorsNotice = "エラー多数のため，表示を省略しました．";

    // Reads and parses the file at once.  A file that cannot be read gives
    // the single error kCannotOpenError and nothing else.
    explicit TImportText(const std::string& fileName, TTextEncoding encoding = TTextEncoding::Auto);
    // Parses bytes as they would be read from a file.
    static TImportText FromBytes(std::string_view bytes, TTextEncoding encoding = TTextEncoding::Auto);

    // The encoding the text was read in (Auto resolved); Auto when the file
    // could not be read.
    TTextEncoding Encoding() const { return encoding_; }
    // Error lines for the user, at most kMaxErrorLines plus the notice.
    const std::vector<std::string>& Errors() const { return errors_; }
    bool HasErrors() const { return !errors_.empty(); }
    // One line per day read, in date order: "yyyy/mm/dd の予定 N行".
    const std::vector<std::string>& Summary() const { return summary_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const TImportItem& GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    // Appends every day's lines to its memo in the document, in date order:
    // an empty memo becomes the lines, each followed by CR LF; a memo not
    // ending in CR LF gets one before them.  Marks the document modified
    // when there was a day to apply.
    void Apply(TCalendarDocument& document) const;

private:
    TImportText() = default;
    void Parse(std::string_view bytes, TTextEncoding encoding);
    void ParseLine(const std::string& line, int lineNumber);
    // The index of the day's item, made when it is not there yet.
    int ItemFor(TDate day);
    void AddError(std::string text);
    void FinishErrors();
    void MakeSummary();

    TTextEncoding encoding_ = TTextEncoding::Auto;
    std::vector<std::string> errors_;
    int omittedErrors_ = 0;
    std::vector<std::string> summary_;
    std::vector<TImportItem> items_;

    // The parsing state: a date line may come next; the block being read.
    bool dateMayFollow_ = true;
    int current_ = -1;
    bool inSkippedBlock_ = false;  // a block whose day has no memo to receive it
};

}  // namespace morivo
