/*
 * Loads, restores and saves the calendar document, and serves its day memos, range items and
 * countdowns. A load clears the document, screens the file by its signature line, and reads it
 * through LoadContent. On success it records the file stamp, name and write lock; on any failure
 * FailLoad leaves an empty, untitled document with a message. A save checks the stamp and the
 * lock, encodes before touching the disk, writes atomically, then takes the written file's
 * descriptor as its lock. A loaded memo stays a byte record until GetCalendarItem or
 * GetOrCreateCalendarItem makes it, and the first and last memo dates bound FindMemo.
 */
#include "core/document/CalendarDocument.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/datafile/CalendarLoadException.h"
#include "core/datafile/DataFileFormat.h"
#include "core/datafile/DataFileReader.h"
#include "core/datafile/DataFileWriter.h"
#include "lib/AtomicFile.h"
#include "lib/StackTrace.h"
#include "lib/TextLines.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

// True only when stat succeeds and the path is not a directory, so a missing path and a folder
// both fail this one check.
bool IsExistingFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string FileNamePart(const std::string& path) {
    // Keeps what follows the last slash, so "/a/b.dat" gives "b.dat"; a path with no slash is
    // returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::string_view kWrongFormat = "ファイル形式が違います．データを読み取れません．";

// Why a data file cannot be read, in the words the user reads.
std::string ReadFailureReason(const std::system_error& error) {
    // Only EINVAL and EFBIG get their own message; every other code shares the generic
    // unreadable-file message.
    switch (error.code().value()) {
    case EINVAL: return "通常のファイルではないため読み込めません．";
    case EFBIG: return "ファイルが大きすぎます．";
    default: return "ファイルの読み取りができません．";
    }
}

// False when the file's first bytes show that it is no data file: a file
// of another kind is told from them, before a byte more is read.  A file
// that cannot be read is left for the full read, which reports why.
bool MayBeDataFile(const std::string& path) {
    try {
        return StartsWithSignatureLine(ReadFileHead(path, kSignatureLineBytes));
    } catch (const std::system_error&) {
        return true;
    }
}

std::string ReadDataFileBytes(const std::string& path) {
    try {
        // The read failure becomes a CalendarLoadException carrying the user-facing reason, which
        // LoadContent reports as it is, without the unexpected-error prefix.
        return ReadFileBytes(path);
    } catch (const std::system_error& error) {
        throw CalendarLoadException(ReadFailureReason(error));
    }
}

std::string NotWritableMessage(const std::string& fileName) {
    return "ファイル \"" + fileName + "\" に対しては現在書き込みできません．\r\n" +
           "変更を保存したい場合は「名前を付けて保存」を，\r\n" +
           "変更を破棄してよい場合は「ファイルを保存せずに終了」を選んでください．";
}

std::string ChangedOnDiskMessage(const std::string& fileName) {
    return "ファイル \"" + fileName + "\" は，読み込んだ後にほかのプログラムによって変更されています．\r\n" +
           "保存を中止しました．";
}

// The reason of a failed write, in the words the user reads.
std::string WriteFailureReason(const std::system_error& error) {
    // Disk-full and quota errors share one reason, and so do the two permission errors; any other
    // code falls back to the system's own text for it.
    switch (error.code().value()) {
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空き容量が足りません．";
    case EACCES:
    case EPERM:
        return "書き込みの権限がありません．";
    case EROFS:
        return "読み取り専用の場所には書き込めません．";
    case ENOENT:
    case ENOTDIR:
        return "保存先のフォルダが見つかりません．";
    case EFBIG:
        return "ファイルが大きすぎます．";
    default:
        return error.code().message();
    }
}

std::string WriteFailedMessage(const std::string& fileName, const std::system_error& error) {
    // The reason goes on its own line after the fixed sentence.
    return "ファイル \"" + fileName + "\" に保存できませんでした．元のファイルは変更されていません．\r\n" +
           WriteFailureReason(error);
}

}  // namespace

TCalendarDocument::TCalendarDocument()
    : seriesItems_(std::make_unique<TSeriesItemList>()), todoItems_(std::make_unique<TTodoList>()) {
    Clear();
}

TCalendarDocument::~TCalendarDocument() = default;

void TCalendarDocument::Clear() {
    // Countdowns refer to series items: they go first.
    countdowns_.clear();
    seriesItems_->Clear();
    todoItems_->Clear();
    rangeItems_.Clear();
    paintColors_.ClearDays();
    freeMemo_.clear();
    for (auto& month : months_) month.reset();
    memoRecords_.Clear();
    modified_ = false;
    // Today as the first date and serial 0 as the last leave the range empty, so FindMemo's loop
    // ends at once until AddMemoRecord or AddCalendarItem widens it.
    firstMemoDate_ = TDate::Today();
    lastMemoDate_ = TDate(0);
}

// ---- file ----

void TCalendarDocument::SetFileName(std::string fileName) {
    fileName_ = std::move(fileName);
    // Range items hold their owner file name themselves, so every rename is pushed to each of
    // them.
    for (const auto& item : rangeItems_) item->OwnerFileName = fileName_;
}

bool TCalendarDocument::LoadFromFile(const std::string& fileName) {
    Clear();
    bool loaded = true;
    // An empty name counts as success: the document is new and untitled, and any earlier load
    // message is dropped.
    if (fileName.empty()) {
        SetFileName({});
        loadError_.clear();
    } else if (!IsExistingFile(fileName)) {
        loaded = FailLoad("ファイルが見つからない，または読み取り権限がありません．");
    } else if (!MayBeDataFile(fileName)) {
        loaded = FailLoad(std::string(kWrongFormat));
    } else {
        // Taken before reading: a change while reading then shows at the
        // next save instead of going unnoticed.
        const std::optional<TFileStamp> stamp = TFileStamp::OfPath(fileName);
        loaded = LoadContent([&fileName] { return ReadDataFileBytes(fileName); });
        // The stamp, name and stale temporaries are handled only on success; on failure FailLoad
        // has already left the document untitled.
        if (loaded) {
            fileStamp_ = stamp;
            SetFileName(fileName);
            RemoveStaleTemporaries(fileName);
        }
    }
    // Runs on every branch; after a failure fileName_ is empty, so nothing is shown and any lock
    // is released.
    SetDisplayName(FileNamePart(fileName_));
    LockLoadedFile();
    return loaded;
}

// On success the name is cleared here, and on failure FailLoad clears it, so the document is
// untitled either way.
bool TCalendarDocument::LoadFromBytes(std::string_view bytes) {
    Clear();
    const bool loaded = LoadContent([bytes] { return std::string(bytes); });
    if (loaded) SetFileName({});
    SetDisplayName({});
    LockLoadedFile();
    return loaded;
}

bool TCalendarDocument::RestoreContent(std::string_view bytes, const std::optional<TFileStamp>& basedOn) {
    // Read aside first: a broken copy must not cost the document its content.
    TCalendarDocument check;
    if (!check.LoadFromBytes(bytes)) {
        loadError_ = check.LoadError();
        return false;
    }
    // The name is applied again after the load, so each range item that was read gets it as its
    // owner.
    const std::string fileName = fileName_;
    Clear();
    LoadContent([bytes] { return std::string(bytes); });
    SetFileName(fileName);
    // The copy's base stamp and a forced modified flag make the next save compare the disk file
    // against what the copy's document knew.
    fileStamp_ = basedOn;
    modified_ = true;
    return true;
}

void TCalendarDocument::LockLoadedFile() {
    // Dropping the stamp makes FileChangedOnDisk answer false for an untitled document.
    if (fileName_.empty()) fileStamp_.reset();
    // An untitled document has no file to keep others from writing: a lock
    // on the file shown before would only block them for nothing.
    if (fileName_.empty()) ReleaseWriteLock();
    else AcquireWriteLock(fileName_);
}

template <class ReadBytes>
bool TCalendarDocument::LoadContent(ReadBytes readBytes) {
    try {
        // ReadDataFile returning false means the bytes are no data file; this is reported the same
        // way as a failed signature check.
        if (!ReadDataFile(readBytes(), *this))
            return FailLoad(std::string(kWrongFormat));
        // AddRangeItem sets modified_, so the flag is reset only once the read has succeeded.
        modified_ = false;
        loadError_.clear();
        return true;
    } catch (const CalendarLoadException& error) {
        return FailLoad(WithStackTrace(error.what(), error.StackTrace()));
    } catch (const TracedException& error) {
        return FailLoad(WithStackTrace(std::string("読み込み途中での予期せぬエラー: ") + error.what(),
                                       error.StackTrace()));
    } catch (const std::exception& error) {
        return FailLoad(WithStackTrace(std::string("読み込み途中での予期せぬエラー: ") + error.what(),
                                       CaptureStackTrace()));
    }
}

bool TCalendarDocument::FailLoad(std::string message) {
    // Clears again so that a partly read file leaves nothing behind; it always returns false, so
    // callers can return its result directly.
    loadError_ = std::move(message);
    Clear();
    SetFileName({});
    return false;
}

bool TCalendarDocument::FileChangedOnDisk() const {
    // With no name or no stamp there is nothing to compare, so a save is never refused on this
    // ground.
    if (fileName_.empty() || !fileStamp_) return false;
    // A file deleted meanwhile is simply written anew: nothing to lose.
    const std::optional<TFileStamp> now = TFileStamp::OfPath(fileName_);
    // Only a file that still exists with a different stamp counts as changed.
    return now && *now != *fileStamp_;
}

TLostMetadata TCalendarDocument::SaveToFile(const std::string& fileName, TChangedFile changed) {
    // Only a save over the document's own name checks the stamp; a save to another path never
    // throws this.
    if (fileName == fileName_ && changed == TChangedFile::Refuse && FileChangedOnDisk())
        throw DataFileChangedException(ChangedOnDiskMessage(fileName));
    // Encoding comes before any disk access, so an encoding failure leaves the file, the lock and
    // modified_ untouched.
    const std::string bytes = EncodeDataFile(*this);
    // There are two refusals: the own file while this document holds no lock on it, or another
    // path that a different copy has locked and this lock does not cover.
    const bool ownFileWithoutLock = fileName == fileName_ && !HasWriteLock();
    if (ownFileWithoutLock || (!writeLock_.Covers(fileName) && TWriteLock::IsLockedElsewhere(fileName)))
        throw std::runtime_error(NotWritableMessage(fileName));
    TAtomicWrite written;
    try {
        written = WriteFileAtomically(fileName, bytes, true);
    } catch (const std::system_error& error) {
        throw std::runtime_error(WriteFailedMessage(fileName, error));
    }
    // The file is saved; should another copy take the new file first, the
    // document simply holds no lock and shows the file as not writable.
    fileStamp_ = TFileStamp::OfDescriptor(written.Descriptor);
    if (!fileStamp_) fileStamp_ = TFileStamp::OfPath(fileName);
    // Adopting the written descriptor moves the lock to the new file.
    writeLock_.Adopt(written.Descriptor);
    RemoveStaleTemporaries(fileName);
    // After a save under a new name, each range item's owner name is updated too.
    if (fileName != fileName_) SetFileName(fileName);
    modified_ = false;
    return written.Lost;
}

void TCalendarDocument::AcquireWriteLock(const std::string& fileName) {
    // An empty name is ignored, and any lock already held stays in place.
    if (!fileName.empty()) writeLock_.Acquire(fileName);
}

// ---- day memos ----

TCalendarItem* TCalendarDocument::MadeMemo(TDate date) const {
    // Every caller checks IsInCalendarSpan first, so MonthSlot indexes inside the table.
    const auto& month = months_[static_cast<std::size_t>(MonthSlot(date))];
    return month ? month->GetItem(static_cast<int>(date.Day())) : nullptr;
}

const TCalendarItem* TCalendarDocument::GetCalendarItem(TDate date) const {
    if (!IsInCalendarSpan(date)) return nullptr;
    if (const TCalendarItem* item = MadeMemo(date)) return item;
    return MakeMemoFromRecord(date);
}

TCalendarItem* TCalendarDocument::MakeMemoFromRecord(TDate date) const {
    std::optional<std::string> text = memoRecords_.Take(date);
    // With no record there is nothing to make, and the day has no memo.
    if (!text) return nullptr;
    auto& month = months_[static_cast<std::size_t>(MonthSlot(date))];
    if (!month) month = std::make_unique<TCalendarItemMonth>();
    // The new memo goes into its day slot and takes the record's text; SetText also marks its
    // links for scanning.
    TCalendarItem& item = month->PutItem(std::make_unique<TCalendarItem>(date));
    item.SetText(std::move(*text));
    return &item;
}

void TCalendarDocument::AddMemoRecord(TDate date, std::size_t begin, std::size_t end) {
    // A record widens the memo range at once, so FindMemo also covers days whose memo has not been
    // made yet.
    memoRecords_.Add(date, begin, end);
    lastMemoDate_ = std::max(lastMemoDate_, date);
    firstMemoDate_ = std::min(firstMemoDate_, date);
}

void TCalendarDocument::KeepMemoRecordBytes(std::string bytes, std::size_t size) {
    memoRecords_.KeepBytes(std::move(bytes), size);
}

TCalendarItem* TCalendarDocument::GetOrCreateCalendarItem(TDate date) {
    if (!IsInCalendarSpan(date)) return nullptr;
    // A memo still only a record is made from it: the new memo must start
    // from the record's text, not take the day's place empty.
    if (TCalendarItem* item = MadeMemo(date)) return item;
    // The order matters: first a made memo, then one made from the record, and only then a new
    // empty memo.
    if (TCalendarItem* item = MakeMemoFromRecord(date)) return item;
    return AddCalendarItem(std::make_unique<TCalendarItem>(date));
}

TCalendarItem* TCalendarDocument::AddCalendarItem(std::unique_ptr<TCalendarItem> item) {
    const TDate date = item->GetDate();
    if (!IsInCalendarSpan(date)) return nullptr;
    auto& month = months_[static_cast<std::size_t>(MonthSlot(date))];
    if (!month) month = std::make_unique<TCalendarItemMonth>();
    lastMemoDate_ = std::max(lastMemoDate_, date);
    firstMemoDate_ = std::min(firstMemoDate_, date);
    memoRecords_.Drop(date);  // the new memo takes the date's place
    return &month->PutItem(std::move(item));
}

std::string TCalendarDocument::GetMemoText(TDate date) const {
    if (!IsInCalendarSpan(date)) return {};
    if (const TCalendarItem* item = MadeMemo(date)) return item->GetText();
    // A date with no record gives an empty string, and no memo is made.
    return memoRecords_.Text(date).value_or(std::string());
}

void TCalendarDocument::SetMemoText(TDate date, std::string text) {
    if (auto* item = GetOrCreateCalendarItem(date)) item->SetText(std::move(text));
}

std::optional<TDate> TCalendarDocument::FindMemo(std::string_view keywords, TSearchDirection step,
                                                 bool caseSensitive, TMatchMode mode, TDate start) const {
    if (!IsInCalendarSpan(start)) return std::nullopt;
    const bool forward = step == TSearchDirection::Forward;
    const int delta = static_cast<int>(step);  // +1 or -1 day
    const TMemoMatcher matcher(keywords, mode, caseSensitive);
    // Days short of the near end of the memo range hold no memo: skip them.
    TDate day = forward ? std::max(start, firstMemoDate_) : std::min(start, lastMemoDate_);
    // The loop stops on leaving first..last or after kCalendarDayCount days. Example: a forward
    // search that starts ten days before firstMemoDate begins at firstMemoDate, and a start past
    // lastMemoDate fails the first check and finds nothing.
    for (int visited = 0; day >= firstMemoDate_ && day <= lastMemoDate_ && visited < kCalendarDayCount;
         ++visited, day += delta) {
        // GetCalendarItem makes each memo it visits from its record, so a search leaves those
        // memos made.
        const auto* item = GetCalendarItem(day);
        if (item && matcher.Matches(item->GetText())) return day;
    }
    return std::nullopt;
}

// ---- range items ----

TRangeItem& TCalendarDocument::AddRangeItem(TRangeItemValues values) {
    // The item's owner is the current file name, which is empty for an untitled document.
    auto item = std::make_unique<TRangeItem>(fileName_, values.StartDate, values.EndDate);
    item->Title = values.Title.empty() ? std::string(kUntitledRangeItem) : std::move(values.Title);
    item->LineColor = values.LineColor;
    item->TextColor = values.TextColor;
    item->IsDayTextColor = values.IsDayTextColor;
    item->SetPenWidth(values.PenWidth);
    item->SetPenStyleCode(values.PenStyleCode);
    item->SkipDays = values.SkipDays;
    item->ArrowType = values.ArrowType;
    modified_ = true;
    return rangeItems_.Add(std::move(item));
}

bool TCalendarDocument::RemoveRangeItem(const TRangeItem& item) {
    // Remove reports whether the item was in the list, and only then is the document marked
    // modified.
    if (!rangeItems_.Remove(item)) return false;
    modified_ = true;
    return true;
}

// ---- series items, todo entries ----

void TCalendarDocument::ReplaceSeriesItems(std::unique_ptr<TSeriesItemList> items) {
    // The old items stay alive until the references to them are dropped,
    // so no countdown can match a new item made at a freed item's address.
    const std::unique_ptr<TSeriesItemList> old = std::exchange(seriesItems_, std::move(items));
    DropLostSeriesReferences();
}

void TCalendarDocument::RegisterSeriesItems(TSeriesItemManager& manager) { manager.AddItemList(*seriesItems_); }

void TCalendarDocument::ReplaceTodoItems(std::unique_ptr<TTodoList> items) { todoItems_ = std::move(items); }

// ---- countdowns ----

TCountdownItem& TCalendarDocument::AddCountdown(std::unique_ptr<TCountdownItem> countdown) {
    // Unlike the range item methods, the countdown methods leave modified_ as it is.
    countdowns_.push_back(std::move(countdown));
    return *countdowns_.back();
}

bool TCalendarDocument::RemoveCountdown(const TCountdownItem& countdown) {
    // Matched by address, so only the very object the document holds is removed.
    const auto found = std::ranges::find_if(countdowns_, [&countdown](const auto& held) {
        return held.get() == &countdown;
    });
    if (found == countdowns_.end()) return false;
    countdowns_.erase(found);
    return true;
}

void TCalendarDocument::ExchangeCountdowns(int first, int second) {
    // CountdownCount bounds both indexes; an index out of range turns the swap into a no-op.
    const auto isIndex = [this](int index) { return index >= 0 && index < CountdownCount(); };
    if (!isIndex(first) || !isIndex(second)) return;
    std::swap(countdowns_[static_cast<std::size_t>(first)], countdowns_[static_cast<std::size_t>(second)]);
}

void TCalendarDocument::DropLostSeriesReferences() {
    // A countdown keeps its series item only while IndexOf still finds it in the current list.
    for (const auto& countdown : countdowns_)
        if (countdown->SeriesItem && seriesItems_->IndexOf(countdown->SeriesItem) < 0) countdown->SeriesItem = nullptr;
}

}  // namespace morivo
