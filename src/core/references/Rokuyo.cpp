/*
 * Loads a rokuyo module with dlopen, checks and starts its entry points, and answers day names
 * through getDayName for the one series item it hands to the series manager. The item keeps a
 * reference back to its owning TRokuyo and asks it for each date, and stored entry points mark the
 * loaded state.
 */
#include "core/references/Rokuyo.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "lib/Cp932Codec.h"
#include "lib/ElfImage.h"
#include "series/SeriesItemManager.h"

namespace morivo {

namespace {

// The label is cut to kLabelBytes; one byte more tells whether the last of
// them begins a double-byte character that would be cut in two.
constexpr std::size_t kLabelBytesRead = TRokuyo::kLabelBytes + 1;

// A missing symbol gives a null function pointer, and Load checks each entry point for that.
template <class TFunction>
TFunction LookUp(void* library, const char* name) {
    return reinterpret_cast<TFunction>(dlsym(library, name));
}

// The whole CP932 characters of the module's text within kLabelBytes bytes.
std::string LabelFromModuleText(const char* text) {
    // strnlen stops at the terminator or after kLabelBytesRead bytes, so a longer module text is
    // never read past that many bytes.
    const std::string decoded = DecodeCp932(std::string_view(text, strnlen(text, kLabelBytesRead)));
    return std::string(Cp932Prefix(decoded, TRokuyo::kLabelBytes));
}

}  // namespace

bool IsRokuyoModuleFileName(std::string_view fileName) {
    return fileName.ends_with(".so") || fileName.ends_with(".dll");
}

struct TRokuyo::TEntryPoints {
    void (*Startup)() = nullptr;
    unsigned char (*Startup2)(const char* moduleFolder) = nullptr;  // one byte, non-zero = success
    void (*Cleanup)() = nullptr;
    const char* (*GetDayName)(double date) = nullptr;
};

TRokuyoSeriesItem::TRokuyoSeriesItem(const TRokuyo& rokuyo) : rokuyo_(rokuyo) {
    SetName(std::string(kName));
    SetIsShownAsDayName(true);
}

// The callback and index are not used, because whether the item falls depends only on the module
// giving a label.
bool TRokuyoSeriesItem::Falls(TSeriesItemConditionCallback&, int, TDate date) {
    return rokuyo_.GetDayName(date).has_value();
}

std::string TRokuyoSeriesItem::LabelFor(TDate date) const { return rokuyo_.GetDayName(date).value_or(std::string()); }

TRokuyo::TRokuyo(std::string path) : path_(std::move(path)), item_(std::make_unique<TRokuyoSeriesItem>(*this)) {
    SetDisplayName(std::filesystem::path(path_).filename().string());
}

TRokuyo::~TRokuyo() {
    if (IsLoaded()) {
        entryPoints_->Cleanup();
        Release();
    }
}

bool TRokuyo::Load() {
    if (IsLoaded()) return true;
    errorText_.clear();
    // An absolute path keeps dlopen from searching the library path for a
    // module of the same name.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path_, error);
    if (error || !IsLoadableSharedObject(absolute)) return Fail(kLibraryNotFound);
    // RTLD_NOW binds every symbol at once, so a module with unresolved imports fails here and not
    // during a later call.
    library_ = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return Fail(kLibraryNotFound);

    // The entry points stay in a local until the module has started, so IsLoaded stays false on
    // every failure path and the destructor never calls cleanup for a module that did not start.
    auto entries = std::make_unique<TEntryPoints>();
    entries->Startup = LookUp<decltype(entries->Startup)>(library_, "startup");
    entries->Startup2 = LookUp<decltype(entries->Startup2)>(library_, "startup2");
    entries->Cleanup = LookUp<decltype(entries->Cleanup)>(library_, "cleanup");
    entries->GetDayName = LookUp<decltype(entries->GetDayName)>(library_, "getDayName");
    const bool supportsDayName = dlsym(library_, "supportDayName") != nullptr;
    const bool canStart = entries->Startup != nullptr || entries->Startup2 != nullptr;
    if (!canStart || entries->Cleanup == nullptr || !supportsDayName || entries->GetDayName == nullptr) {
        Release();
        return Fail(kNotAModule);
    }

    // startup2 wins when both are exported; the result of startup is not checked, so it cannot
    // fail the load.
    if (entries->Startup2 != nullptr) {
        const std::string folder = absolute.parent_path().string() + "/";
        if (entries->Startup2(folder.c_str()) == 0) {
            Release();
            return Fail(kStartupFailed);
        }
    } else {
        entries->Startup();
    }
    entryPoints_ = std::move(entries);
    return true;
}

std::optional<std::string> TRokuyo::GetDayName(TDate date) const {
    if (!IsLoaded() || !IsInCalendarSpan(date)) return std::nullopt;
    const char* text = entryPoints_->GetDayName(static_cast<double>(date.Serial()));
    if (text == nullptr) return std::nullopt;
    return LabelFromModuleText(text);
}

void TRokuyo::RegisterSeriesItems(TSeriesItemManager& manager) {
    // The manager gets a plain pointer to the item this object owns, so the pointer stays valid
    // only while the module object lives.
    manager.AddItem(item_.get());
}

bool TRokuyo::Fail(const char* errorText) {
    errorText_ = errorText;
    return false;
}

void TRokuyo::Release() {
    // The entry points go first, so IsLoaded is already false when the handle is closed.
    entryPoints_.reset();
    dlclose(library_);
    library_ = nullptr;
}

}  // namespace morivo
