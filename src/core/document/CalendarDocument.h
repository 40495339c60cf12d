#pragma once
// A calendar document: the content of one data file (day memos, range
// items, series items, todo entries, paint colours, countdowns and the free
// memo), its file name, and the write lock that keeps other running copies
// from writing the file while it is open.
//
// The day memos are kept in a month table so that asking for the memo of a
// day is a computed slot, one month and one day slot, with no search and no
// allocation (the grid asks for every visible day on every repaint).  A
// loaded file's memos are made when their days are first asked for.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/AbstractCalendarDocument.h"
#include "core/document/CalendarItem.h"
#include "core/document/CalendarItemMonth.h"
#include "core/document/CountdownItem.h"
#include "core/document/MemoRecords.h"
#include "core/search/MemoMatcher.h"
#include "core/document/PaintColorManager.h"
#include "core/document/RangeItem.h"
#include "core/document/TodoItem.h"
#include "core/datafile/WriteLock.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/FileMetadata.h"
#include "lib/FileStamp.h"
#include "series/SeriesItemList.h"

namespace morivo {

enum class TSearchDirection {
    Forward = 1,
    Backward = -1,
};

// The values of a new range item, as the editor and the data file give them.
struct TRangeItemValues {
    std::string Title;  // empty becomes "(無題)"
    TDate StartDate;
    TDate EndDate;
    TColor LineColor = clBlack;
    TColor TextColor = clBlack;
    bool IsDayTextColor = false;
    std::int32_t PenWidth = kMinRangePenWidth;  // clamped to 1..5
    std::int32_t PenStyleCode = 0;              // 0 solid, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot
    std::uint32_t SkipDays = 0;
    std::int32_t ArrowType = kArrowBothEnds;
};

// Saving over the document's own file refused because another program
// changed the file after it was loaded or last saved.
class DataFileChangedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a save may replace the document's own file after another program
// changed it.
enum class TChangedFile { Refuse, Overwrite };

class TCalendarDocument : public TAbstractCalendarDocument {
public:
    static constexpr std::string_view kUntitledRangeItem = "(無題)";

    // Empty, untitled, unmodified, without lock.
    TCalendarDocument();
    ~TCalendarDocument() override;

    // ---- file ----

    std::string GetFileName() const override { return fileName_; }
    // Also the owner file name of every range item of the document.
    void SetFileName(std::string fileName);

    // Clears the document and reads the data file; an empty name makes a
    // new, untitled document.  Never throws: false leaves a Japanese message
    // in LoadError and an empty, untitled document.  Then takes the write
    // lock on the file; an untitled document holds no lock.
    virtual bool LoadFromFile(const std::string& fileName);
    // The same from the bytes of a data file held in memory; the document
    // is untitled afterwards.
    bool LoadFromBytes(std::string_view bytes);
    // Replaces the content by that of the data file bytes (a recovery copy),
    // keeping the file name and the lock; the document is modified then.
    // `basedOn` is the file as the copy's document knew it: a save asks
    // before it overwrites a file that is no longer that.  False, with
    // LoadError set and the document unchanged, when the bytes are no data
    // file.
    bool RestoreContent(std::string_view bytes, const std::optional<TFileStamp>& basedOn);
    // The message of the last failed load; empty after a successful one.
    const std::string& LoadError() const { return loadError_; }

    // Writes the data file.  The file is replaced as a whole (see
    // AtomicFile.h), so a failure leaves the file on disk as it was; the
    // write lock moves to the new file.  Throws std::runtime_error with a
    // Japanese message: a character the file cannot hold (nothing written),
    // a file that another copy has locked (also the document's own file
    // when the document could not lock it), or a failed write.  Modified is
    // cleared only after success.  Saving over the document's own file that
    // another program changed since it was loaded or saved throws
    // DataFileChangedException, unless `changed` says to overwrite it.
    // Returns what of the old file's metadata the new file could not keep.
    TLostMetadata SaveToFile(const std::string& fileName, TChangedFile changed = TChangedFile::Refuse);
    // Whether the document's own file is no longer what was loaded or saved.
    bool FileChangedOnDisk() const;
    // The document's own file as loaded or last saved; none when untitled.
    const std::optional<TFileStamp>& LoadedFileStamp() const { return fileStamp_; }

    // Takes the write lock on the named file; an empty name changes nothing.
    void AcquireWriteLock(const std::string& fileName);
    void ReleaseWriteLock() { writeLock_.Release(); }
    bool HasWriteLock() const { return writeLock_.Held(); }

    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Empties everything the file holds: memos, range, series and todo
    // items, paint colours of the days (palette and current pair stay),
    // countdowns and free memo; Modified false, FirstMemoDate today,
    // LastMemoDate serial 0.  The file name, display name, load error and
    // lock stay.
    void Clear();

    // ---- day memos ----

    // The memo of the date, or none: outside 1980..2099, or never stored.
    // The memo stays owned by the document.
    const TCalendarItem* GetCalendarItem(TDate date) const override;
    // The memo of the date, made empty when there is none yet; none outside
    // 1980..2099.
    TCalendarItem* GetOrCreateCalendarItem(TDate date);
    // Takes the memo into the slot of its date (freeing a memo held there)
    // and widens FirstMemoDate/LastMemoDate to it.  A memo dated outside
    // 1980..2099 is freed and none is returned.
    TCalendarItem* AddCalendarItem(std::unique_ptr<TCalendarItem> item);

    // The memo of a record of the file being read, made when first asked
    // for (see MemoRecords.h); widens FirstMemoDate/LastMemoDate at once.
    // The date must lie in 1980..2099.
    void AddMemoRecord(TDate date, std::size_t begin, std::size_t end);
    // The bytes the records lie in, the first `size` of the file read.
    void KeepMemoRecordBytes(std::string bytes, std::size_t size);

    // The memo text of the date; empty when there is no memo.  A memo not
    // made yet from its record stays unmade, so that a walk through every
    // day (an export) keeps no memo objects.
    std::string GetMemoText(TDate date) const;
    // Stores the text as the date's memo (an empty text leaves an empty memo,
    // which is not saved); nothing happens outside 1980..2099.  The caller
    // marks the document modified.
    void SetMemoText(TDate date, std::string text);

    // The first date from `start` on in the direction whose memo matches the
    // keywords.  Only FirstMemoDate..LastMemoDate can hold memos: a start
    // before that range (in the direction of the search) begins at its near
    // end, a start beyond it finds nothing.  Nothing for a start outside
    // 1980..2099.
    std::optional<TDate> FindMemo(std::string_view keywords, TSearchDirection step, bool caseSensitive,
                                  TMatchMode mode, TDate start) const;

    // The lowest and highest dates a memo was placed on since the document
    // was cleared; they only widen.  FirstMemoDate starts at today and
    // LastMemoDate at serial 0, so with no memo the range is empty.
    TDate FirstMemoDate() const { return firstMemoDate_; }
    TDate LastMemoDate() const { return lastMemoDate_; }

    // ---- range items ----

    const TRangeItemList& RangeItems() const { return rangeItems_; }
    // Appends a new item owned by the document's file and sets Modified.
    // The caller keeps the day index up to date.
    TRangeItem& AddRangeItem(TRangeItemValues values);
    // Frees the item and sets Modified; false (nothing freed, Modified
    // unchanged) when the item is not the document's.
    bool RemoveRangeItem(const TRangeItem& item);
    // This document's own item that `item` is, for changing it; none for an
    // item of another document.
    TRangeItem* FindRangeItem(const TRangeItem& item) { return rangeItems_.Find(item); }

    // ---- series items ----

    TSeriesItemList& SeriesItems() { return *seriesItems_; }
    const TSeriesItemList& SeriesItems() const { return *seriesItems_; }
    // Frees the present items and takes the list; countdowns that referred
    // to a freed item lose their series item.
    void ReplaceSeriesItems(std::unique_ptr<TSeriesItemList> items);
    void RegisterSeriesItems(TSeriesItemManager& manager) override;

    // ---- todo entries, paint colours, free memo ----

    TTodoList& TodoItems() { return *todoItems_; }
    const TTodoList& TodoItems() const { return *todoItems_; }
    void ReplaceTodoItems(std::unique_ptr<TTodoList> items);
    TPaintColorManager& PaintColors() { return paintColors_; }
    const TPaintColorManager& PaintColors() const { return paintColors_; }
    // One entry a line.
    std::vector<std::string>& FreeMemo() { return freeMemo_; }
    const std::vector<std::string>& FreeMemo() const { return freeMemo_; }

    // ---- countdowns ----

    // Appends and takes ownership; returns the countdown.
    TCountdownItem& AddCountdown(std::unique_ptr<TCountdownItem> countdown);
    // Frees the countdown; false when it is not the document's.
    bool RemoveCountdown(const TCountdownItem& countdown);
    // Throws std::out_of_range outside 0..CountdownCount() - 1.
    const TCountdownItem& GetCountdown(int index) const { return *countdowns_.at(static_cast<std::size_t>(index)); }
    TCountdownItem& GetCountdown(int index) { return *countdowns_.at(static_cast<std::size_t>(index)); }
    int CountdownCount() const { return static_cast<int>(countdowns_.size()); }
    // Swaps two positions; nothing unless both lie in 0..CountdownCount() - 1.
    void ExchangeCountdowns(int first, int second);
    // Every countdown whose series item is no longer in SeriesItems loses it.
    void DropLostSeriesReferences();

private:
    // Reads the bytes that `readBytes` gives into the cleared document;
    // false with LoadError set (and the document cleared and untitled) on
    // failure.
    template <class ReadBytes>
    bool LoadContent(ReadBytes readBytes);
    bool FailLoad(std::string message);
    // Locks the file loaded, or releases the lock when the document is
    // untitled.
    void LockLoadedFile();

    std::string fileName_;
    TWriteLock writeLock_;
    // The memo in the date's slot (inside 1980..2099), none when the day has
    // none or only a record.
    TCalendarItem* MadeMemo(TDate date) const;
    // The memo of a record, made into its slot.
    TCalendarItem* MakeMemoFromRecord(TDate date) const;

    // Slot MonthSlot(date), each month made on first use; a memo is made
    // from its record when asked for, also through a const document.
    mutable std::array<std::unique_ptr<TCalendarItemMonth>, kMonthSlotCount> months_;
    mutable TMemoRecords memoRecords_;
    TRangeItemList rangeItems_;
    std::unique_ptr<TSeriesItemList> seriesItems_;
    std::unique_ptr<TTodoList> todoItems_;
    std::vector<std::string> freeMemo_;
    TPaintColorManager paintColors_;
    std::vector<std::unique_ptr<TCountdownItem>> countdowns_;
    bool modified_ = false;
    TDate firstMemoDate_;
    TDate lastMemoDate_;
    std::string loadError_;
    // The file as loaded or last saved; none for an untitled document.
    std::optional<TFileStamp> fileStamp_;
};

}  // namespace morivo
