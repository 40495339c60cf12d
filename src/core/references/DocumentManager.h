#pragma once
// The one object through which the program sees calendar data: the main
// document, the referenced files (other data files shown read-only, rokuyo
// modules, and placeholders for files that could not be opened), the range
// item index and the series manager.  Every per-date question goes through
// it, so that the grid, the popups, find, export and printing all see the
// same merged view of the enabled documents.
//
// The index and the series registration refer to items of the documents
// without owning them.  The reference list rebuilds them with each of its
// changes, and OpenFile and RestoreMainDocument before they return; a
// caller that changes the main document's range or series items directly
// runs Rebuild before the next per-date question.
//
// Per-date questions about a day outside 1980-01-01 .. 2099-12-31 answer
// "nothing" (empty lists, no holiday, no colour).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/ColoredStringList.h"
#include "core/search/MemoMatcher.h"
#include "core/document/URLPosition.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/FileStamp.h"
#include "series/PublicHolidays.h"
#include "series/SeriesLabelList.h"

namespace morivo {

class TCalendarConfiguration;
class TCalendarDocument;
class TCalendarItem;
class TDocumentReference;
class TPaintColorManager;
class TRangeItem;
class TRangeItemManager;
class TRangeItemReferenceList;
class TReferenceList;
class TSeriesItem;
class TSeriesItemManager;
struct TRangeItemValues;
enum class TTextAttrDisplay;

// The first and last memo dates of the documents.
struct TDocumentsDateSpan {
    TDate First;
    TDate Last;
};

class TDocumentManager {
public:
    // The line that introduces a referenced file's free memo.
    static constexpr std::string_view kReferenceMemoHeading = "-- 以下，参照ファイル: ";
    // The text of the day popup for a day with nothing on it (after the head).
    static constexpr std::string_view kNoPlansText = "(予定はありません)";

    // An empty, untitled main document; the series manager reads the
    // holidays file at the path.
    explicit TDocumentManager(const std::string& holidaysPath);
    ~TDocumentManager();
    TDocumentManager(const TDocumentManager&) = delete;
    TDocumentManager& operator=(const TDocumentManager&) = delete;

    // ---- settings and owned parts ----

    // The settings are not owned; until they are set, the defaults apply.
    void SetConfiguration(const TCalendarConfiguration* configuration);
    const TCalendarConfiguration& Configuration() const;

    TCalendarDocument& MainDocument() { return *mainDocument_; }
    const TCalendarDocument& MainDocument() const { return *mainDocument_; }
    TRangeItemManager& RangeIndex() { return *rangeIndex_; }
    TSeriesItemManager& SeriesManager() { return *seriesManager_; }
    // The referenced files; each change of the list rebuilds the merged view.
    TReferenceList& References() { return *references_; }
    const TReferenceList& References() const { return *references_; }

    // ---- files and references ----

    // Loads the main document (the result), replaces every reference by those
    // of its ".references" file (see TReferenceList::Read), then rebuilds.
    // References are read even when the main load failed; an untitled
    // document (empty name) has none.
    bool OpenFile(const std::string& fileName);
    // The main document takes the content of the data file bytes (a recovery
    // copy made while the file was `basedOn`), keeping its name, lock and
    // references, then rebuilds.  False, with the document unchanged and its
    // LoadError set, for broken bytes.
    bool RestoreMainDocument(std::string_view bytes, const std::optional<TFileStamp>& basedOn);

    // The enabled references as of the last Rebuild, in reference order.
    int ActiveReferenceCount() const { return static_cast<int>(activeReferences_.size()); }
    const TDocumentReference& GetActiveReference(int index) const;
    // The enabled referenced data files (not modules), in reference order, as
    // of the last Rebuild.
    std::vector<const TCalendarDocument*> ActiveCalendarDocuments() const;

    // The main document's file name (exact, letter case counts).
    bool IsMainFileName(const std::string& name) const;
    // The main file, or an enabled reference: its range items are drawn.
    bool IsShownFileName(const std::string& name) const;

    // ---- the merged view ----

    // Refills the active references and the range index from the main
    // document and the enabled references, then RegisterAllSeries.
    void Rebuild();
    // Registers the series items of the main document and of every active
    // reference anew (clearing the series caches).
    void RegisterAllSeries();
    // Clears the series caches and registrations, so that nothing is
    // evaluated while series items are being edited.
    void ResetSeries();

    // ---- range items of the main document, kept in step with the index ----

    TRangeItem& NewRangeItem(const TRangeItemValues& values);
    // Stores the values in the item (an empty title becomes "(無題)"); does
    // not set Modified.  False, and nothing changed, for an item that is not
    // the main document's.
    bool UpdateRangeItem(const TRangeItem& item, const TRangeItemValues& values);
    // Frees the item and sets Modified; false as for UpdateRangeItem.
    bool DeleteRangeItem(const TRangeItem& item);

    // ---- per-date questions ----

    // The range items of all enabled documents on the day, in day list order.
    // Valid until the index next changes.
    const TRangeItemReferenceList& GetRangeItems(TDate date) const;
    // One entry per item of GetRangeItems: its title for an item of the main
    // document, an empty text otherwise.
    std::vector<std::string> GetRangeItemTitles(TDate date) const;
    const TCalendarItem* GetMainCalendarItem(TDate date) const;
    // The memos of the main document and of every active reference that have
    // one on the day, in that order; empty memos included.
    std::vector<const TCalendarItem*> GetMemoItems(TDate date) const;
    // The links of those memos, sorted, each text (in any letter case) once.
    TLinkList GetDayLinks(TDate date) const;
    // The dated todo lines of the main document, then of each active
    // referenced data file.  The list is overwritten by the next call.
    const std::vector<std::string>& GetTodoLines(TDate date);
    // Appends the dated todo lines of one document.
    void AppendTodoLines(const TCalendarDocument& document, TDate date, std::vector<std::string>& lines) const;

    // Append the shown series items of every registered document.
    void GetPlanItems(TSeriesLabelList& list, TDate date);
    void GetDayNameItems(TSeriesLabelList& list, TDate date);
    // Removes the entries whose item is not one of the main document's.
    void KeepMainSeriesItems(TSeriesLabelList& list) const;
    // The plan items and then the day names, of the main document only.
    void GetMainSeriesItems(TSeriesLabelList& list, TDate date);
    // The day name labels joined with ", ".
    std::string GetDayNamesText(TDate date);
    // One entry per plan item (or day name): its label, with its own colour
    // when it has one, else the default colour.
    TColoredStringList GetPlanList(TColor defaultColor, TDate date);
    TColoredStringList GetDayNameList(TColor defaultColor, TDate date);

    // The paint colours of the main document; referenced documents' colours
    // are never shown.
    TPaintColorManager& GetPaintColors();
    TColor GetDayBackColor(TDate date) const;
    TColor GetDayHeadColor(TDate date) const;

    bool IsHoliday(TDate date);
    bool IsHolidayOrSunday(TDate date);
    // What went wrong reading the holidays file; none when nothing did.
    const std::optional<THolidayFileProblem>& HolidayProblem() const;
    // The smallest i in 0..maxDays with the item on date + i, or -1.
    int FindNextSeriesDay(const TSeriesItem* item, int maxDays, TDate date);

    // The main document's memo of the day matches the keywords (false for no
    // memo or no keywords); letter case as the setting MarkingCaseSensitive.
    bool MainMemoMatches(std::string_view keywords, TMatchMode mode, TDate date) const;

    // The text of the day popup: the date and its day names, then the range
    // items, todo lines, series labels and memos of the day, each line
    // ending in CR LF; "(予定はありません)" when there is nothing.
    std::string GetDayText(TDate date);

    // The main document's first and last memo dates, widened with
    // includeReferences over every referenced data file, enabled or not.
    TDocumentsDateSpan GetDocumentsDateSpan(bool includeReferences) const;

    // The text with the text attribute tags (a name between two tag marks)
    // removed that the popup settings hide.
    std::string HideTextAttributes(std::string_view text) const;

    // ---- free memo ----

    // file://"path" with every "\" turned into "/", shown as a link.
    static std::string MakeFileLink(const std::string& path);
    // The main document's free memo lines, then GetReferenceFreeMemo.
    std::vector<std::string> GetMergedFreeMemo() const;
    // For every active referenced data file with a free memo, a heading
    // line and its lines.
    std::vector<std::string> GetReferenceFreeMemo() const;

private:
    bool IsMainSeriesItem(const TSeriesItem* item) const;
    std::string HideLineTextAttributes(const std::string& line, const std::string& tagMark,
                                       TTextAttrDisplay display) const;
    // Adds the lines of GetReferenceFreeMemo to `lines`.
    void AppendReferenceFreeMemos(std::vector<std::string>& lines) const;

    const TCalendarConfiguration* configuration_ = nullptr;
    std::unique_ptr<TCalendarConfiguration> defaultConfiguration_;
    std::unique_ptr<TCalendarDocument> mainDocument_;
    std::unique_ptr<TReferenceList> references_;
    std::vector<TDocumentReference*> activeReferences_;  // not owned
    std::unique_ptr<TRangeItemManager> rangeIndex_;
    std::vector<std::string> todoLines_;
    std::unique_ptr<TSeriesItemManager> seriesManager_;
};

}  // namespace morivo
