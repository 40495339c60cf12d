// Rokuyo modules: which libraries are accepted, how they are started and
// cleaned up, and the labels taken from them.

#include "core/references/Rokuyo.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "DataFileTestSupport.h"
#include "series/SeriesItemManager.h"

namespace morivo {
namespace {

using test::TTempFolder;

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

std::string TestModule(const char* name) {
    return std::string(MORIVO_TEST_MODULE_DIR) + "/" + name + ".so";
}

// An entry point of a module the process has loaded, reached without
// loading it again.
template <class TFunction>
TFunction LoadedModuleFunction(const std::string& path, const char* name) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    auto function = reinterpret_cast<TFunction>(dlsym(library, name));
    dlclose(library);  // only drops the reference taken just now
    return function;
}

TEST(Rokuyo, ModuleFileNamesEndInSoOrDll) {
    const struct {
        const char* name;
        bool isModule;
    } cases[] = {
        {"/opt/rokuyo.so", true},    {"C:\\rokuyo\\rokuyo.dll", true}, {"/opt/rokuyo.DLL", false},
        {"/opt/rokuyo.so.1", false}, {"/opt/a.cal", false},            {"so", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsRokuyoModuleFileName(c.name), c.isModule) << c.name;
}

TEST(Rokuyo, LoadAcceptsOnlyModulesThatStart) {
    TTempFolder folder;
    test::WriteBytes(folder.File("text.so"), "not a library\r\n");
    // A copy cut short maps pages past the end of the file: SIGBUS if loaded.
    test::WriteBytes(folder.File("cut.so"), test::ReadBytes(TestModule("rokuyo_valid")).substr(0, 3000));
    std::string foreign = test::ReadBytes(TestModule("rokuyo_valid"));
    foreign[18] = static_cast<char>(foreign[18] ^ 0x40);  // another machine in e_machine
    test::WriteBytes(folder.File("foreign.so"), foreign);
    ASSERT_EQ(::mkfifo(folder.File("fifo.so").c_str(), 0600), 0);  // would block the loader
    std::filesystem::create_directory(folder.File("folder.so"));
    const struct {
        std::string path;
        bool loaded;
        std::string errorText;
    } cases[] = {
        {TestModule("rokuyo_valid"), true, ""},
        {TestModule("rokuyo_long_label"), true, ""},  // startup instead of startup2
        {TestModule("rokuyo_without_day_name"), false, TRokuyo::kNotAModule},
        {TestModule("rokuyo_failing_startup"), false, TRokuyo::kStartupFailed},
        {folder.File("text.so"), false, TRokuyo::kLibraryNotFound},
        {folder.File("missing.so"), false, TRokuyo::kLibraryNotFound},
        {folder.File("cut.so"), false, TRokuyo::kLibraryNotFound},
        {folder.File("foreign.so"), false, TRokuyo::kLibraryNotFound},
        {folder.File("fifo.so"), false, TRokuyo::kLibraryNotFound},
        {folder.File("folder.so"), false, TRokuyo::kLibraryNotFound},
    };
    for (const auto& c : cases) {
        TRokuyo module(c.path);
        EXPECT_EQ(module.Load(), c.loaded) << c.path;
        EXPECT_EQ(module.IsLoaded(), c.loaded) << c.path;
        EXPECT_EQ(module.ErrorText(), c.errorText) << c.path;
        EXPECT_EQ(module.DisplayName(), std::filesystem::path(c.path).filename().string());
        EXPECT_EQ(module.GetFileName(), c.path);
    }
}

// Each case loads its own copy, so that the counters start from zero.
TEST(Rokuyo, Startup2IsCalledOnceWithTheModuleFolder) {
    for (const char* name : {"rokuyo.so", "rokuyo.dll"}) {
        TTempFolder folder;
        const std::string path = folder.File(name);
        std::filesystem::copy_file(TestModule("rokuyo_valid"), path);
        TRokuyo module(path);
        ASSERT_TRUE(module.Load()) << module.ErrorText();
        ASSERT_TRUE(module.Load());  // already loaded: not started again

        auto startupFolder = LoadedModuleFunction<const char* (*)()>(path, "testStartupFolder");
        auto startupCalls = LoadedModuleFunction<int (*)()>(path, "testStartupCalls");
        ASSERT_NE(startupFolder, nullptr);
        ASSERT_NE(startupCalls, nullptr);
        EXPECT_EQ(std::string(startupFolder()), folder.Path() + "/") << name;
        EXPECT_EQ(startupCalls(), 1) << name;
    }
}

TEST(Rokuyo, CleanupRunsWhenALoadedModuleIsDestroyed) {
    TTempFolder folder;
    const std::string log = folder.File("cleanup.log");
    ::setenv("MORIVO_TEST_ROKUYO_CLEANUP_LOG", log.c_str(), 1);
    {
        TRokuyo started(TestModule("rokuyo_valid"));
        ASSERT_TRUE(started.Load());
        TRokuyo failed(TestModule("rokuyo_failing_startup"));
        ASSERT_FALSE(failed.Load());
        TRokuyo neverLoaded(TestModule("rokuyo_long_label"));
    }
    ::unsetenv("MORIVO_TEST_ROKUYO_CLEANUP_LOG");
    EXPECT_EQ(test::ReadBytes(log), "cleanup\n");
}

TEST(Rokuyo, LabelsAreTheModulesTextCutToFourBytes) {
    const struct {
        const char* module;
        TDate date;
        std::optional<std::string> label;
    } cases[] = {
        // The valid module cycles through the six labels by day serial.
        {"rokuyo_valid", Ymd(2024, 1, 1), "大安"},  // serial 45292, 45292 % 6 = 4
        {"rokuyo_valid", Ymd(2024, 1, 2), "赤口"},
        {"rokuyo_valid", Ymd(2024, 1, 3), "先勝"},
        {"rokuyo_valid", Ymd(1999, 12, 31), std::nullopt},  // the module gives none
        {"rokuyo_valid", MaxCalendarDate + 1, std::nullopt},  // never asked outside the span
        // Six bytes give their first four; a double-byte character across
        // byte four is left out whole.
        {"rokuyo_long_label", Ymd(2024, 1, 1), "大安"},  // even serial: 大安吉
        {"rokuyo_long_label", Ymd(2024, 1, 2), "A大"},   // odd serial: A大安
    };
    for (const auto& c : cases) {
        TRokuyo module(TestModule(c.module));
        ASSERT_TRUE(module.Load());
        EXPECT_EQ(module.GetDayName(c.date), c.label) << c.module << ' ' << DateToText(c.date);
    }
}

TEST(Rokuyo, SeriesItemShowsTheLabelAsADayName) {
    TRokuyo module(TestModule("rokuyo_valid"));
    TRokuyoSeriesItem& item = module.Item();
    EXPECT_EQ(item.Name(), "六曜");
    EXPECT_TRUE(item.IsShownAsDayName());
    EXPECT_FALSE(item.IsHidden());
    EXPECT_FALSE(item.IsHoliday());
    EXPECT_EQ(item.ConditionCount(), 0);

    TSeriesItemManager manager(std::string(MORIVO_TEST_DATA_DIR) + "/manager_holidays.txt");
    module.RegisterSeriesItems(manager);
    TSeriesLabelList names;
    manager.GetDayNameItems(names, Ymd(2024, 1, 2));
    EXPECT_TRUE(names.empty()) << "a module that is not loaded gives no labels";

    ASSERT_TRUE(module.Load());
    manager.Reset();
    module.RegisterSeriesItems(manager);
    manager.GetDayNameItems(names, Ymd(2024, 1, 2));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].Label, "赤口");
    EXPECT_EQ(names[0].Item, &item);
}

TEST(Rokuyo, HoldsNoDayMemos) {
    TRokuyo module(TestModule("rokuyo_valid"));
    ASSERT_TRUE(module.Load());
    EXPECT_EQ(module.GetCalendarItem(Ymd(2024, 1, 1)), nullptr);
}

}  // namespace
}  // namespace morivo
