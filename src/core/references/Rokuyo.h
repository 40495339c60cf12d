#pragma once
// A rokuyo module: a shared library the user attaches like a referenced
// file, which names the days of the six-day cycle of the traditional
// calendar.  The program only calls it; its one series item shows the label
// of each date as a day name.
//
// The library exports, as extern "C" functions:
//   void startup()                          called after loading when startup2 is absent
//   bool8 startup2(const char* moduleDir)   called instead of startup; the folder ends in "/"; 0 fails
//   void cleanup()                          called before the library is released
//   supportDayName                          must be exported; never called
//   const char* getDayName(double date)     CP932 label of the day serial, or null for none
// where bool8 is one byte, non-zero for success.

#include <memory>
#include <optional>
#include <string>

#include "core/document/AbstractCalendarDocument.h"
#include "series/SeriesItem.h"

namespace morivo {

class TRokuyo;

// A referenced file with one of these names is a module: ".so", or ".dll"
// as the reference lists of older installations name them (exact case).
bool IsRokuyoModuleFileName(std::string_view fileName);

// Shown as a day name, never hidden, never a holiday, without conditions.
class TRokuyoSeriesItem : public TSeriesItem {
public:
    static constexpr std::string_view kName = "六曜";

    explicit TRokuyoSeriesItem(const TRokuyo& rokuyo);

    // Whether the module has a label for the date (false when it is not loaded).
    bool Falls(TSeriesItemConditionCallback& callback, int itemIndex, TDate date) override;
    // The module's label of the date.
    std::string LabelFor(TDate date) const override;

private:
    const TRokuyo& rokuyo_;
};

class TRokuyo : public TAbstractCalendarDocument {
public:
    static constexpr const char* kLibraryNotFound = "ライブラリが見つかりません．";
    static constexpr const char* kNotAModule = "Morivo の外部モジュールとして認識できません．";
    static constexpr const char* kStartupFailed = "Rokuyo DLL の初期化中にエラーが発生しました．";
    // Bytes of the module's text that make a label: two double-byte characters.
    static constexpr std::size_t kLabelBytes = 4;

    // Not loaded yet; the display name is the file name part of the path.
    explicit TRokuyo(std::string path);
    // Calls "cleanup" and releases the library when it is loaded.
    ~TRokuyo() override;

    // Loads the library from the absolute form of the path, checks its entry
    // points and starts it.  False with ErrorText set when any step fails
    // (the library is released then).  True at once when already loaded.
    bool Load();
    bool IsLoaded() const { return entryPoints_ != nullptr; }
    // Empty until Load fails.
    const std::string& ErrorText() const { return errorText_; }

    // The label of the date: the first whole characters of the module's text
    // within kLabelBytes bytes.  None when not loaded, outside 1980..2099 or
    // when the module gives none.
    std::optional<std::string> GetDayName(TDate date) const;

    TRokuyoSeriesItem& Item() { return *item_; }

    std::string GetFileName() const override { return path_; }
    const TCalendarItem* GetCalendarItem(TDate) const override { return nullptr; }
    void RegisterSeriesItems(TSeriesItemManager& manager) override;

private:
    struct TEntryPoints;

    bool Fail(const char* errorText);
    void Release();

    std::string path_;
    void* library_ = nullptr;  // dlopen handle
    std::unique_ptr<TEntryPoints> entryPoints_;
    std::unique_ptr<TRokuyoSeriesItem> item_;
    std::string errorText_;
};

}  // namespace morivo
