/*
 * Gathers the main document, the referenced files, the range item index and the series manager
 * behind one interface, so that every per-date question sees the same merged view. Rebuild is the
 * central step: it refills activeReferences_ with the enabled references, indexes the range items
 * of the main document and of the referenced data files, and then registers the series items anew.
 * The reference list calls Rebuild through the callback it is given at construction. The range
 * item edits on the main document update the index in place and assign lanes again only over the
 * days they touch. The settings come from a pointer the caller owns, with built-in defaults until
 * one is set.
 */
#include "core/references/DocumentManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/RangeItemManager.h"
#include "core/references/ReferenceList.h"
#include "core/search/TodoMatcher.h"
#include "core/document/URLExtractor.h"
#include "lib/StringSplitter.h"
#include "series/SeriesItemManager.h"

namespace morivo {

namespace {

constexpr std::string_view kDayNameSeparator = ", ";
constexpr std::string_view kCrLf = "\r\n";

// The hasColor flag goes into the list with each entry, so it can tell an item's own colour from
// the default one filled in here.
TColoredStringList ToColoredList(const TSeriesLabelList& labels, TColor defaultColor) {
    TColoredStringList list;
    for (const TSeriesLabel& label : labels) {
        const bool hasColor = label.Item->HasColor();
        list.Add(label.Label, hasColor ? label.Item->Color() : defaultColor, hasColor);
    }
    return list;
}

// Appends each line followed by CR LF; tells whether any of them has text.
bool AppendLinesCrLf(std::string& out, const std::vector<std::string>& lines) {
    bool anyText = false;
    for (const std::string& line : lines) {
        out += line;
        out += kCrLf;
        // An empty line still adds CR LF but does not count as text, so a day whose lines are all
        // empty still shows kNoPlansText in GetDayText.
        anyText = anyText || !line.empty();
    }
    return anyText;
}

// The main document's range items are the only ones the user edits.
void StoreRangeItemValues(TRangeItem& item, const TRangeItemValues& values) {
    // Every value is copied over the item, so fields that the values leave at their defaults
    // overwrite what the item held.
    item.Title = values.Title.empty() ? std::string(TCalendarDocument::kUntitledRangeItem) : values.Title;
    item.StartDate = values.StartDate;
    item.EndDate = values.EndDate;
    item.LineColor = values.LineColor;
    item.TextColor = values.TextColor;
    item.IsDayTextColor = values.IsDayTextColor;
    item.SetPenWidth(values.PenWidth);
    item.SetPenStyleCode(values.PenStyleCode);
    item.ArrowType = values.ArrowType;
    item.SkipDays = values.SkipDays;
}

}  // namespace

// The Rebuild in the body runs only after every member is built, because rangeIndex_ and
// seriesManager_ are declared after references_, which takes the callback.
TDocumentManager::TDocumentManager(const std::string& holidaysPath)
    : defaultConfiguration_(std::make_unique<TCalendarConfiguration>(std::string())),
      mainDocument_(std::make_unique<TCalendarDocument>()),
      references_(std::make_unique<TReferenceList>(*mainDocument_, [this] { Rebuild(); })),
      rangeIndex_(std::make_unique<TRangeItemManager>()),
      seriesManager_(std::make_unique<TSeriesItemManager>(holidaysPath)) {
    Rebuild();
}

// Defined here, where the types held by the unique_ptr members are complete.
TDocumentManager::~TDocumentManager() = default;

// ---- settings ----

void TDocumentManager::SetConfiguration(const TCalendarConfiguration* configuration) {
    // Passing nullptr makes Configuration() fall back to the built-in defaults again.
    configuration_ = configuration;
}

const TCalendarConfiguration& TDocumentManager::Configuration() const {
    return configuration_ != nullptr ? *configuration_ : *defaultConfiguration_;
}

// ---- files and references ----

bool TDocumentManager::OpenFile(const std::string& fileName) {
    // The references are read whatever the load result, so a failed load still brings in the
    // file's reference list.
    const bool loaded = mainDocument_->LoadFromFile(fileName);
    references_->Read(fileName);
    return loaded;
}

bool TDocumentManager::RestoreMainDocument(std::string_view bytes, const std::optional<TFileStamp>& basedOn) {
    // On failure nothing is rebuilt, so the index and the registrations stay as they were.
    if (!mainDocument_->RestoreContent(bytes, basedOn)) return false;
    Rebuild();
    return true;
}

const TDocumentReference& TDocumentManager::GetActiveReference(int index) const {
    // at() throws std::out_of_range for an index outside 0..ActiveReferenceCount()-1.
    return *activeReferences_.at(static_cast<std::size_t>(index));
}

std::vector<const TCalendarDocument*> TDocumentManager::ActiveCalendarDocuments() const {
    std::vector<const TCalendarDocument*> documents;
    for (const TDocumentReference* reference : activeReferences_) {
        // References that are not TCalendarDocument are left out here.
        if (const auto* document = dynamic_cast<const TCalendarDocument*>(reference)) documents.push_back(document);
    }
    return documents;
}

bool TDocumentManager::IsMainFileName(const std::string& name) const {
    return name == mainDocument_->GetFileName();
}

bool TDocumentManager::IsShownFileName(const std::string& name) const {
    // When the name is the main file's, the answer is the main document's Enabled flag alone, and
    // the references are not checked.
    if (IsMainFileName(name)) return mainDocument_->Enabled();
    return std::any_of(activeReferences_.begin(), activeReferences_.end(),
                       [&name](const TDocumentReference* reference) { return reference->GetFileName() == name; });
}

// ---- the merged view ----

void TDocumentManager::Rebuild() {
    activeReferences_.clear();
    rangeIndex_->Clear();
    // The bounds start at opposite extremes and are narrowed by each indexed item; if no item is
    // indexed they stay crossed and lane assignment is skipped.
    TDate earliestStart = MaxCalendarDate;
    TDate latestEnd = MinCalendarDate;
    // The main document's range items are indexed without checking its Enabled flag.
    mainDocument_->RangeItems().IndexAll(*rangeIndex_, earliestStart, latestEnd);
    for (int i = 0; i < references_->Count(); ++i) {
        TDocumentReference& reference = references_->At(i);
        if (!reference.Enabled()) continue;
        activeReferences_.push_back(&reference);
        // Every enabled reference enters activeReferences_, but only data files add range items.
        if (const auto* document = dynamic_cast<const TCalendarDocument*>(&reference)) {
            document->RangeItems().IndexAll(*rangeIndex_, earliestStart, latestEnd);
        }
    }
    if (earliestStart <= latestEnd) rangeIndex_->AssignLanes(earliestStart, latestEnd);
    RegisterAllSeries();
}

void TDocumentManager::RegisterAllSeries() {
    // The lost references are dropped before the manager is reset and everything is registered
    // again.
    mainDocument_->DropLostSeriesReferences();
    seriesManager_->Reset();
    mainDocument_->RegisterSeriesItems(*seriesManager_);
    for (TDocumentReference* reference : activeReferences_) {
        // The cast is to the abstract base, so a reference that is not a TCalendarDocument can
        // still register series items even though Rebuild indexed no range items for it.
        if (auto* document = dynamic_cast<TAbstractCalendarDocument*>(reference)) {
            document->RegisterSeriesItems(*seriesManager_);
        }
    }
}

void TDocumentManager::ResetSeries() {
    seriesManager_->Reset();
}

// ---- range items of the main document ----

TRangeItem& TDocumentManager::NewRangeItem(const TRangeItemValues& values) {
    TRangeItem& item = mainDocument_->AddRangeItem(values);
    // Only the new item's span gets new lanes, not the whole index.
    rangeIndex_->AddItem(item);
    rangeIndex_->AssignLanes(item.StartDate, item.EndDate);
    return item;
}

bool TDocumentManager::UpdateRangeItem(const TRangeItem& shown, const TRangeItemValues& values) {
    // `shown` may be the const item handed out by the index; FindRangeItem gives the main
    // document's mutable item, or null for an item of another file.
    TRangeItem* owned = mainDocument_->FindRangeItem(shown);
    if (!owned) return false;
    TRangeItem& item = *owned;
    // The old dates are saved before StoreRangeItemValues changes them. The item leaves the index
    // while it still has its old dates, and the lanes are then assigned over the union of both
    // spans: old 3..5 and new 10..12 give lanes over 3..12.
    const TDate oldStart = item.StartDate;
    const TDate oldEnd = item.EndDate;
    rangeIndex_->RemoveItem(item);
    StoreRangeItemValues(item, values);
    rangeIndex_->AddItem(item);
    rangeIndex_->AssignLanes(std::min(oldStart, item.StartDate), std::max(oldEnd, item.EndDate));
    return true;
}

bool TDocumentManager::DeleteRangeItem(const TRangeItem& item) {
    if (!mainDocument_->FindRangeItem(item)) return false;
    // The dates are copied first because RemoveRangeItem frees the item, and `item` must not be
    // read after that.
    const TDate start = item.StartDate;
    const TDate end = item.EndDate;
    rangeIndex_->RemoveItem(item);
    mainDocument_->RemoveRangeItem(item);
    rangeIndex_->AssignLanes(start, end);
    return true;
}

// ---- per-date questions ----

const TRangeItemReferenceList& TDocumentManager::GetRangeItems(TDate date) const {
    return rangeIndex_->GetItems(date);
}

std::vector<std::string> TDocumentManager::GetRangeItemTitles(TDate date) const {
    std::vector<std::string> titles;
    for (const TRangeItem* item : GetRangeItems(date)) {
        // Items of other files give empty entries, so the result stays index for index with
        // GetRangeItems.
        titles.push_back(IsMainFileName(item->OwnerFileName) ? item->Title : std::string());
    }
    return titles;
}

const TCalendarItem* TDocumentManager::GetMainCalendarItem(TDate date) const {
    return mainDocument_->GetCalendarItem(date);
}

std::vector<const TCalendarItem*> TDocumentManager::GetMemoItems(TDate date) const {
    std::vector<const TCalendarItem*> items;
    if (const TCalendarItem* item = mainDocument_->GetCalendarItem(date)) items.push_back(item);
    for (const TDocumentReference* reference : activeReferences_) {
        if (const TCalendarItem* item = reference->GetCalendarItem(date)) items.push_back(item);
    }
    return items;
}

TLinkList TDocumentManager::GetDayLinks(TDate date) const {
    TLinkList links(TLinkOrder::SortedIgnoreCase);
    for (const TCalendarItem* item : GetMemoItems(date)) {
        for (const TLinkEntry& link : item->GetLinks()) links.Add(link.Text, link.Position);
    }
    return links;
}

const std::vector<std::string>& TDocumentManager::GetTodoLines(TDate date) {
    // The member list is reused, so the reference returned by the last call is overwritten here.
    todoLines_.clear();
    AppendTodoLines(*mainDocument_, date, todoLines_);
    for (const TCalendarDocument* document : ActiveCalendarDocuments()) AppendTodoLines(*document, date, todoLines_);
    return todoLines_;
}

void TDocumentManager::AppendTodoLines(const TCalendarDocument& document, TDate date,
                                       std::vector<std::string>& lines) const {
    TTodoMatcher matcher;
    matcher.Source = &document.TodoItems();
    matcher.CollectForDate(Configuration(), lines, date);
}

void TDocumentManager::GetPlanItems(TSeriesLabelList& list, TDate date) {
    seriesManager_->GetPlanItems(list, date);
}

void TDocumentManager::GetDayNameItems(TSeriesLabelList& list, TDate date) {
    seriesManager_->GetDayNameItems(list, date);
}

bool TDocumentManager::IsMainSeriesItem(const TSeriesItem* item) const {
    return mainDocument_->SeriesItems().IndexOf(item) >= 0;
}

void TDocumentManager::KeepMainSeriesItems(TSeriesLabelList& list) const {
    std::erase_if(list, [this](const TSeriesLabel& label) { return !IsMainSeriesItem(label.Item); });
}

void TDocumentManager::GetMainSeriesItems(TSeriesLabelList& list, TDate date) {
    GetPlanItems(list, date);
    GetDayNameItems(list, date);
    // The filter runs over the whole list, so entries that were already in `list` from other
    // documents are removed too.
    KeepMainSeriesItems(list);
}

std::string TDocumentManager::GetDayNamesText(TDate date) {
    TSeriesLabelList names;
    GetDayNameItems(names, date);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before every label but the first: "A", "B" give "A, B".
        if (i > 0) text += kDayNameSeparator;
        text += names[i].Label;
    }
    return text;
}

TColoredStringList TDocumentManager::GetPlanList(TColor defaultColor, TDate date) {
    TSeriesLabelList plans;
    GetPlanItems(plans, date);
    return ToColoredList(plans, defaultColor);
}

TColoredStringList TDocumentManager::GetDayNameList(TColor defaultColor, TDate date) {
    TSeriesLabelList names;
    GetDayNameItems(names, date);
    return ToColoredList(names, defaultColor);
}

TPaintColorManager& TDocumentManager::GetPaintColors() {
    return mainDocument_->PaintColors();
}

TColor TDocumentManager::GetDayBackColor(TDate date) const {
    return mainDocument_->PaintColors().GetBackColor(date);
}

TColor TDocumentManager::GetDayHeadColor(TDate date) const {
    return mainDocument_->PaintColors().GetHeadColor(date);
}

bool TDocumentManager::IsHoliday(TDate date) {
    return seriesManager_->IsHoliday(date);
}

bool TDocumentManager::IsHolidayOrSunday(TDate date) {
    return seriesManager_->IsHolidayOrSunday(date);
}

const std::optional<THolidayFileProblem>& TDocumentManager::HolidayProblem() const {
    return seriesManager_->HolidayProblem();
}

int TDocumentManager::FindNextSeriesDay(const TSeriesItem* item, int maxDays, TDate date) {
    return seriesManager_->FindNextDay(item, maxDays, date);
}

bool TDocumentManager::MainMemoMatches(std::string_view keywords, TMatchMode mode, TDate date) const {
    const TCalendarItem* item = mainDocument_->GetCalendarItem(date);
    if (item == nullptr || keywords.empty()) return false;
    return item->Matches(keywords, mode, Configuration().MarkingCaseSensitive);
}

std::string TDocumentManager::GetDayText(TDate date) {
    const TCalendarConfiguration& settings = Configuration();
    std::string body = rangeIndex_->GetItemsSorted(date).GetDisplayText();
    bool hasContent = !body.empty();

    if (settings.ShowTodoItems) {
        std::vector<std::string> todoLines = GetTodoLines(date);
        if (settings.HideDaystringTodoOnCalendar) {
            for (std::string& line : todoLines) line = GetURLExtractor().RemoveDates(line);
        }
        // The call stands left of `||` so that it always runs; with the operands swapped, a day
        // that already had content would skip these lines.
        hasContent = AppendLinesCrLf(body, todoLines) || hasContent;
    }

    TSeriesLabelList plans;
    GetPlanItems(plans, date);
    std::vector<std::string> labels;
    for (const TSeriesLabel& plan : plans) labels.push_back(plan.Label);
    hasContent = AppendLinesCrLf(body, labels) || hasContent;

    std::vector<std::string> memos;
    for (const TCalendarItem* item : GetMemoItems(date)) {
        memos.push_back(HideTextAttributes(item->GetText()));
    }
    hasContent = AppendLinesCrLf(body, memos) || hasContent;

    std::string text = DateToText(date) + " " + GetDayNamesText(date) + std::string(kCrLf);
    // The head line is always there; without any non-empty line the body is replaced by
    // kNoPlansText, even when it held empty CR LF lines.
    text += hasContent ? body : std::string(kNoPlansText);
    return text;
}

TDocumentsDateSpan TDocumentManager::GetDocumentsDateSpan(bool includeReferences) const {
    TDocumentsDateSpan span{mainDocument_->FirstMemoDate(), mainDocument_->LastMemoDate()};
    if (!includeReferences) return span;
    // This loop walks references_, not activeReferences_, so disabled data files widen the span
    // too.
    for (int i = 0; i < references_->Count(); ++i) {
        if (const auto* document = dynamic_cast<const TCalendarDocument*>(&references_->At(i))) {
            span.First = std::min(span.First, document->FirstMemoDate());
            span.Last = std::max(span.Last, document->LastMemoDate());
        }
    }
    return span;
}

// ---- text attributes ----

std::string TDocumentManager::HideLineTextAttributes(const std::string& line, const std::string& tagMark,
                                                    TTextAttrDisplay display) const {
    TStringSplitter pieces(tagMark);
    pieces.SetText(line);
    // The line is split at the tag mark. With mark "%" and a hidden tag "red", "a%red%b" gives the
    // pieces "a", "red", "b", and the result is "ab". A tag that is not hidden gets its marks
    // back, giving "a%red%b".
    std::string out = pieces.Next();
    // Each pass takes at least one piece, so the loop ends with the line.
    while (pieces.HasNext()) {
        std::string piece = pieces.Next();
        // A piece with nothing after it is never taken as a tag, so a lone mark at the end of the
        // line stays.
        if (pieces.HasNext() && Configuration().HidesTextAttrTag(display, piece)) {
            out += pieces.Next();
        } else {
            out += tagMark;
            out += piece;
        }
    }
    return out;
}

std::string TDocumentManager::HideTextAttributes(std::string_view text) const {
    const std::string& tagMark = Configuration().TextAttrTag;
    const TTextAttrDisplay display = Configuration().PopupTextAttrDisplay();
    // An empty tag mark or ShowAll returns the text unchanged, without splitting it.
    if (tagMark.empty() || display == TTextAttrDisplay::ShowAll) return std::string(text);
    TStringSplitter lines;
    lines.SetText(std::string(text));
    std::string out;
    while (lines.HasNext()) {
        const std::string line = lines.Next();
        // CR LF goes only between lines, so no line end is added after the last line.
        if (!lines.IsFirstToken()) out += kCrLf;
        out += HideLineTextAttributes(line, tagMark, display);
    }
    return out;
}

// ---- free memo ----

std::string TDocumentManager::MakeFileLink(const std::string& path) {
    std::string link = "file://\"";
    for (const char c : path) link += c == '\\' ? '/' : c;
    link += '"';
    return link;
}

void TDocumentManager::AppendReferenceFreeMemos(std::vector<std::string>& lines) const {
    for (const TCalendarDocument* document : ActiveCalendarDocuments()) {
        const std::vector<std::string>& memo = document->FreeMemo();
        // A data file with an empty free memo gets no heading line.
        if (memo.empty()) continue;
        lines.push_back(std::string(kReferenceMemoHeading) + MakeFileLink(document->GetFileName()));
        lines.insert(lines.end(), memo.begin(), memo.end());
    }
}

std::vector<std::string> TDocumentManager::GetMergedFreeMemo() const {
    // A copy of the main free memo, so the references' lines are appended without touching the
    // document.
    std::vector<std::string> lines = mainDocument_->FreeMemo();
    AppendReferenceFreeMemos(lines);
    return lines;
}

std::vector<std::string> TDocumentManager::GetReferenceFreeMemo() const {
    std::vector<std::string> lines;
    AppendReferenceFreeMemos(lines);
    return lines;
}

}  // namespace morivo
