/*
 * Checks how TCalendarConfiguration reads a settings file and writes it back. Reading covers
 * hand-edited values, counts and window layouts brought into range, and defaults for anything
 * unreadable. Writing covers the fixed section order, unknown keys being dropped, and reproducing
 * a complete file byte for byte. The save tests check that a failed save leaves the old file and
 * no temporary file. They also check that special files and their links are never replaced, and
 * that a regular file keeps its owner, mode and extended attributes. Most tests write lines into
 * morivo.ini in a fresh temporary folder and load that file.
 */
#include "config/CalendarConfiguration.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "TempFolder.h"
#include "config/WindowLayoutLimits.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

using test::TempFolder;
using test::TestDataFile;
using test::WriteBytes;

// The base font handed to the configurations here. Every font section starts from it, so the
// expected fonts below take its name, size and character set.
const TFont kGridFont{"IPAゴシック", 12, fsBold, TFontPitch::Fixed, clRed, kShiftJisCharset};

// A configuration loaded from the given file contents (UTF-8 lines, saved as CP932 CR LF).
class ConfigurationFile : public ::testing::Test {
protected:
    std::string Path() const { return folder_.File("morivo.ini"); }

    // Writing the file and then calling Load means each call reads exactly the given lines. An
    // empty list gives an empty file, not a missing one.
    TCalendarConfiguration LoadLines(const std::vector<std::string>& lines) const {
        WriteTextFileLines(Path(), lines);
        TCalendarConfiguration config(Path(), kGridFont);
        config.Load();
        return config;
    }

    // copy_file throws if the target already exists, so a test may call this only once, and not
    // after LoadLines.
    TCalendarConfiguration LoadCopyOf(const std::string& testDataName) const {
        std::filesystem::copy_file(TestDataFile(testDataName), Path());
        TCalendarConfiguration config(Path(), kGridFont);
        config.Load();
        return config;
    }

    TempFolder folder_;
};

// Any line starting with '[' counts as a header, whatever follows it.
std::vector<std::string> SectionHeaders(const std::vector<std::string>& lines) {
    std::vector<std::string> headers;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(headers),
                 [](const std::string& line) { return line.starts_with('['); });
    return headers;
}

// [ZoomRateList] is not in this order: the file checked against it, messy.ini, has SaveZoomRate
// off, so no zoom list is written.
std::vector<std::string> FixedSectionOrder() {
    std::vector<std::string> order{"[General]", "[Window]", "[FinderWindow]", "[Toolbar]"};
    for (const auto name : kToolbarSectionNames) order.push_back("[" + std::string(name) + "]");
    order.insert(order.end(), {"[TodoList]", "[CopyTodoDialogSetting]"});
    for (const auto name : kFontSectionNames) order.push_back("[" + std::string(name) + "]");
    order.insert(order.end(), {"[PaletteColor]", "[FileHistory]", "[MonthTab]", "[Printer]", "[UserColorList]"});
    return order;
}

// The save must reproduce full.ini exactly. A change in key order, quoting or number format would
// fail here before any of the value checks below.
TEST_F(ConfigurationFile, EveryKeySurvivesALoadAndSaveByteForByte) {
    TCalendarConfiguration config = LoadCopyOf("full.ini");
    const std::string original = ReadFileBytes(Path());
    config.Save();
    EXPECT_EQ(ReadFileBytes(Path()), original);

    // A few values read through, where the file differs from every default.
    EXPECT_EQ(config.TextAttrTag, "＃");
    EXPECT_EQ(config.TodoHeadLiteral, "☆ ");
    EXPECT_EQ(config.DoneHeadLiteral, " 済: ");
    EXPECT_EQ(config.OtherMonthSundayColor, 0x00A0A0F0);
    EXPECT_EQ(config.Toolbars[tbURL], (TToolbarState{400, 3, true, true}));
    EXPECT_EQ(*config.GetFont(fiPrintHeader), (TFont{"DejaVu Sans Mono", 40, 6, TFontPitch::Variable, 0x00000080, 0}));
    EXPECT_EQ(config.Palette[3], (TPaintColorPair{clNone, 0x00800080}));
    // A Count of 5 with slot 3 unset shows that the history keeps gaps inside its size.
    EXPECT_EQ(config.FileHistory().Count(), 5);
    EXPECT_EQ(config.FileHistory().Get(0), "/home/user/予定.cal");
    EXPECT_FALSE(config.FileHistory().IsSet(3));
    EXPECT_EQ(config.MonthTabs, (std::vector<std::string>{"2024/01/01", "2024/02/15", "2099/12/01"}));
    EXPECT_FALSE(config.GetUseScreenFontForPrint(fiText));
    EXPECT_TRUE(config.GetUseScreenFontForPrint(fiDay));
    EXPECT_EQ(config.GetMonthZoom(TDate::FromYmd(2025, 12, 31)), (TZoomRate{60, 1}));
    EXPECT_EQ(config.PresetCount(), 3);
    ASSERT_NE(config.FindAttribute("重要"), nullptr);
    EXPECT_EQ(*config.FindAttribute("重要"), (TTextAttribute{clRed, fsBold}));
}

// A missing file is not created by Load. The first Save writes the defaults, and their exact bytes
// are kept in defaults.ini.
TEST_F(ConfigurationFile, MissingFileGivesTheDefaultsAndANewFileHoldsThem) {
    TCalendarConfiguration config(Path());
    config.Load();
    EXPECT_FALSE(std::filesystem::exists(Path()));
    config.Save();
    EXPECT_EQ(ReadFileBytes(Path()), ReadFileBytes(TestDataFile("defaults.ini")));
}

TEST_F(ConfigurationFile, NewFileShowsEveryToolbarButTheURLToolbar) {
    const TCalendarConfiguration config = LoadLines({});
    for (int i = 0; i < kToolbarCount; ++i) {
        // By default only tbURL is hidden, and each band's position equals its number.
        EXPECT_EQ(config.Toolbars[static_cast<std::size_t>(i)].Visible, i != tbURL) << i;
        EXPECT_EQ(config.Toolbars[static_cast<std::size_t>(i)].Index, i);
    }
}

TEST_F(ConfigurationFile, HandEditedFileIsReadByTheRules) {
    const TCalendarConfiguration config = LoadCopyOf("messy.ini");
    // Blanks and quotes around values, hexadecimal numbers, names in any case.
    EXPECT_TRUE(config.AutoSave) << "the first [General] counts, not the second";
    EXPECT_FALSE(config.HideHyperlinkString);
    EXPECT_FALSE(config.ShowHyperlinkContextMenu);
    EXPECT_EQ(config.SelectCursorWidth, 16);
    // A negative cursor width is taken as written, not clamped.
    EXPECT_EQ(config.TodayCursorWidth, -5);
    EXPECT_EQ(config.ZoomRateCols, 5);
    EXPECT_EQ(config.SundayColor, 0x0000FF00);
    EXPECT_EQ(config.CaptionPosition, cpTopCenter);
    // Values that cannot be read give the key's default.
    EXPECT_FALSE(config.AutoMarkingWhenFind);
    EXPECT_EQ(config.MarkingColor, 0x00F0CAA6);
    EXPECT_EQ(config.LineWidth, 1);
    // The special rules.
    EXPECT_EQ(config.ZoomRateRows, 6);
    EXPECT_EQ(config.DefaultMonthTabAfter, 12);
    EXPECT_EQ(config.DefaultMonthTabBefore, 0);
    EXPECT_EQ(config.FreeMemoRatio, 100);
    EXPECT_EQ(config.TextAttrTag, "a");
    EXPECT_EQ(config.TodoHeadLiteral, "TODO: ");
    EXPECT_EQ(config.DoneHeadLiteral, "");
    // Presets are written with the second member first: {4, 5} is stored as 5*4, as the saved line
    // checked in the next test shows.
    ASSERT_EQ(config.PresetCount(), 2);
    EXPECT_EQ(config.GetPreset(0), (TZoomRate{4, 5}));
    EXPECT_EQ(config.GetPreset(1), (TZoomRate{6, 7}));
    EXPECT_EQ(config.MonthTabs, std::vector<std::string>{"2024/03/01"});
    EXPECT_TRUE(config.MonthZooms().Items().empty()) << "SaveZoomRate is off";
    // The history is clamped to its largest size; /a.cal given twice is kept once.
    ASSERT_EQ(config.FileHistory().Count(), kMaxHistorySize);
    EXPECT_EQ(config.FileHistory().Get(0), "/a.cal");
    EXPECT_EQ(config.FileHistory().Get(1), "/b.cal");
    EXPECT_FALSE(config.FileHistory().IsSet(2));
    // User attributes: missing keys give their defaults, style bits beyond the four are dropped.
    ASSERT_EQ(config.UserAttributes().Count(), 3);
    EXPECT_EQ(config.UserAttributes().Attribute(0), (TTextAttribute{clBlue, kAllFontStyles}));
    EXPECT_EQ(config.UserAttributes().Attribute(1), (TTextAttribute{clDefault, 0}));
    EXPECT_EQ(config.UserAttributes().Name(2), "");
    // A font section keeps the base font's name, size and character set where
    // keys are missing, but is black, plain and of default pitch.
    const TFont expectedText{kGridFont.Name, 14, 0, TFontPitch::Default, clBlack, kShiftJisCharset};
    EXPECT_EQ(*config.GetFont(fiText), expectedText);
    const TFont expectedDay{kGridFont.Name, kGridFont.Size, 0, TFontPitch::Default, clBlack, kShiftJisCharset};
    EXPECT_EQ(*config.GetFont(fiDay), expectedDay);
}

TEST_F(ConfigurationFile, SaveDropsUnknownKeysAndWritesSectionsInTheFixedOrder) {
    const TCalendarConfiguration config = LoadCopyOf("messy.ini");
    // FileLines gives the lines as Save would write them, so the checks need no file on disk.
    const std::vector<std::string> lines = config.FileLines();
    EXPECT_EQ(SectionHeaders(lines), FixedSectionOrder());
    // Unknown keys and sections are lost on save. [ZoomRateList] goes too, because SaveZoomRate is
    // off in this file.
    for (const char* gone : {"stray=", "Unknown=", "Foo=", "NoSuchKey=", "[Extra]", "[ZoomRateList]"})
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(gone); }))
            << gone;
    // Quotes are written around literals that have edge blanks or are empty. The caption position
    // read as cpTopCenter is written back as 0.
    for (const char* written : {"CaptionPosition=0", "TodoHeadLiteral='TODO: '", "DoneHeadLiteral=''", "TextAttrTag=a",
                                "PresetZoomRate=5*4,7*6", "MonthTabCount=1", "HistorySize=10"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), written), lines.end()) << written;
}

TEST_F(ConfigurationFile, TodoLiteralsKeepTheirBlanksThroughSaveAndLoad) {
    TCalendarConfiguration config(Path());
    config.TodoHeadLiteral = "  todo  ";
    config.DoneHeadLiteral = "it's";
    config.Save();
    TCalendarConfiguration reloaded(Path());
    reloaded.Load();
    EXPECT_EQ(reloaded.TodoHeadLiteral, "  todo  ");
    EXPECT_EQ(reloaded.DoneHeadLiteral, "it's");
}

TEST_F(ConfigurationFile, TextAttrTagKeepsOneCharacter) {
    const struct {
        const char* stored;
        const char* tag;
    } cases[] = {{"ab", "a"}, {"＃＄", "＃"}, {"予", "予"}, {"", ""}, {"'|'", "|"}};
    for (const auto& c : cases)
        EXPECT_EQ(LoadLines({"[General]", std::string("TextAttrTag=") + c.stored}).TextAttrTag, c.tag) << c.stored;
}

TEST_F(ConfigurationFile, CountsFarOutOfRangeAreClamped) {
    const struct {
        const char* line;
        int historySize;
        int monthTabs;
        int userAttributes;
    } cases[] = {
        {"HistorySize=-1", 0, 0, 0},
        {"HistorySize=2000000000", kMaxHistorySize, 0, 0},
        {"MonthTabCount=2000000000", 4, 1, 0},
        {"Count=2000000000", 4, 0, kMaxUserTextAttributes},
        {"Count=-5", 4, 0, 0},
    };
    for (const auto& c : cases) {
        // The same line goes into all three sections, but each key counts only in its own section.
        // A history without HistorySize keeps size 4. MonthTabCount=2000000000 finds only
        // MonthTab0 and gives one tab. Count=2000000000 is clamped to kMaxUserTextAttributes even
        // though no entries are given.
        const TCalendarConfiguration config = LoadLines(
            {"[FileHistory]", c.line, "[MonthTab]", c.line, "MonthTab0=2024/01/01", "[UserColorList]", c.line});
        EXPECT_EQ(config.FileHistory().Count(), c.historySize) << c.line;
        EXPECT_EQ(config.MonthTabs.size(), static_cast<std::size_t>(c.monthTabs)) << c.line;
        EXPECT_EQ(config.UserAttributes().Count(), c.userAttributes) << c.line;
    }
}

// Layout values the window cannot show are brought within it when read,
// so that they are neither shown nor saved back as the widgets make them.
TEST_F(ConfigurationFile, WindowLayoutValuesAreClampedToWhatTheWindowCanShow) {
    struct TLayout {
        int Left, Top, Width, Height, MemoHeight, MemoWidth;
    };
    const struct {
        std::vector<std::string> Lines;
        TLayout Layout;
    } cases[] = {
        {{"Width=800", "Height=600", "MemoHeight=150", "MemoWidth=300"}, {0, 0, 800, 600, 150, 300}},
        {{"Height=480", "MemoHeight=100000"}, {0, 0, 640, 480, 480 - kMinGridExtent, 400}},
        {{"MemoHeight=-7", "MemoWidth=-1"}, {0, 0, 640, 480, 0, 0}},
        {{"Width=640", "MemoWidth=16777215"}, {0, 0, 640, 480, 100, 640 - kMinTodoListExtent}},
        {{"Left=-2147483648", "Top=2147483647", "Width=2147483647", "Height=-5"},
         {-kMaxWindowExtent, kMaxWindowExtent, kMaxWindowExtent, kMinWindowExtent, 0, 400}},
        {{"Width=0", "Height=1", "MemoHeight=50", "MemoWidth=50"},
         {0, 0, kMinWindowExtent, kMinWindowExtent, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines{"[Window]"};
        lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
        const TCalendarConfiguration config = LoadLines(lines);
        const TLayout read{config.WindowLeft, config.WindowTop,  config.WindowWidth,
                           config.WindowHeight, config.MemoHeight, config.MemoWidth};
        const std::string context = ::testing::PrintToString(c.Lines);
        EXPECT_EQ(read.Left, c.Layout.Left) << context;
        EXPECT_EQ(read.Top, c.Layout.Top) << context;
        EXPECT_EQ(read.Width, c.Layout.Width) << context;
        EXPECT_EQ(read.Height, c.Layout.Height) << context;
        EXPECT_EQ(read.MemoHeight, c.Layout.MemoHeight) << context;
        EXPECT_EQ(read.MemoWidth, c.Layout.MemoWidth) << context;
    }

    // The finder window and the toolbars have no minimum extent: a width of -1 or -20 becomes 0,
    // not kMinWindowExtent.
    const TCalendarConfiguration others =
        LoadLines({"[FinderWindow]", "Left=-99999", "Top=99999", "Width=-1", "Height=99999", "[ViewToolbar]",
                   "Width=-20", "[URLToolbar]", "Width=2000000000"});
    EXPECT_EQ(others.FinderWindowLeft, -kMaxWindowExtent);
    EXPECT_EQ(others.FinderWindowTop, kMaxWindowExtent);
    EXPECT_EQ(others.FinderWindowWidth, 0);
    EXPECT_EQ(others.FinderWindowHeight, kMaxWindowExtent);
    EXPECT_EQ(others.Toolbars[tbView].Width, 0);
    EXPECT_EQ(others.Toolbars[tbURL].Width, kMaxWindowExtent);
}

TEST_F(ConfigurationFile, ZoomValuesOutOfRangeGiveTheirDefaults) {
    const struct {
        int rows;
        int cols;
        TZoomRate zoom;
    } cases[] = {{0, 0, {6, 7}}, {60, 1, {60, 1}}, {61, 8, {6, 7}}, {-1, -1, {6, 7}}, {3, 4, {3, 4}}};
    for (const auto& c : cases) {
        const std::string rows = std::to_string(c.rows);
        const std::string cols = std::to_string(c.cols);
        const TCalendarConfiguration config = LoadLines({
            "[General]", "ZoomRateForEachPage=1", "SaveZoomRate=1", "ZoomRateRows=" + rows, "ZoomRateCols=" + cols,
            "[ZoomRateList]", "Year0=2030", "Month0=4", "ZoomRateForEachPageRows0=" + rows,
            "ZoomRateForEachPageCols0=" + cols});
        EXPECT_EQ((TZoomRate{config.ZoomRateRows, config.ZoomRateCols}), c.zoom) << c.rows << "," << c.cols;
        EXPECT_EQ(config.GetMonthZoom(TDate::FromYmd(2030, 4, 1)), c.zoom) << c.rows << "," << c.cols;
    }
}

TEST_F(ConfigurationFile, MonthZoomsAreKeptOnlyWhileBothSwitchesAreOn) {
    const std::vector<std::string> zoomList{"[ZoomRateList]", "Year0=2024", "Month0=2", "ZoomRateForEachPageRows0=3",
                                            "ZoomRateForEachPageCols0=4", "Year1=1900", "Month1=1",
                                            "Year3=2024", "Month3=5"};
    const struct {
        bool forEachPage;
        bool save;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        std::vector<std::string> lines{"[General]", "ZoomRateForEachPage=" + std::to_string(c.forEachPage),
                                       "SaveZoomRate=" + std::to_string(c.save)};
        lines.insert(lines.end(), zoomList.begin(), zoomList.end());
        TCalendarConfiguration config = LoadLines(lines);
        const bool kept = c.forEachPage && c.save;
        // Year1 lies outside the calendar and is dropped; the list ends before the missing Year2.
        EXPECT_EQ(config.MonthZooms().Items().size(), kept ? 1u : 0u);
        EXPECT_EQ(config.GetMonthZoom(TDate::FromYmd(2024, 2, 10)), kept ? (TZoomRate{3, 4}) : TZoomRate{});

        // The zoom is set even when the switches are off, yet it is written only when both are on.
        config.SetMonthZoom(2024, 7, TZoomRate{2, 5});
        const std::vector<std::string> written = config.FileLines();
        const auto header = std::find(written.begin(), written.end(), "[ZoomRateList]");
        EXPECT_EQ(header != written.end(), kept);
        if (kept) {
            const std::vector<std::string> tail(header, written.end());
            // Entries are numbered afresh on save: the July 2024 zoom becomes entry 1, where the
            // dropped 1900 entry stood.
            EXPECT_EQ(tail, (std::vector<std::string>{"[ZoomRateList]", "Year0=2024", "Month0=2",
                                                      "ZoomRateForEachPageRows0=3", "ZoomRateForEachPageCols0=4",
                                                      "Year1=2024", "Month1=7", "ZoomRateForEachPageRows1=2",
                                                      "ZoomRateForEachPageCols1=5"}));
        }
    }
}

// Load starts from the defaults, so AutoSave, the presets and the user attributes from the first
// file do not survive the second load.
TEST_F(ConfigurationFile, LoadingAgainStartsFromTheDefaults) {
    TCalendarConfiguration config = LoadLines({"[General]", "AutoSave=1", "PresetZoomRate=7*6",
                                               "[UserColorList]", "Count=1", "Name0=a"});
    WriteTextFileLines(Path(), {"[Window]", "Width=800"});
    config.Load();
    EXPECT_FALSE(config.AutoSave);
    EXPECT_EQ(config.PresetCount(), 0);
    EXPECT_EQ(config.UserAttributes().Count(), 0);
    EXPECT_EQ(config.WindowWidth, 800);
}

// A first start has no window size in the file; the defaults must not be
// taken for a saved place.
TEST_F(ConfigurationFile, KnowsWhetherTheFileHeldTheWindowSize) {
    const struct {
        std::vector<std::string> Lines;
        bool Stored;
    } cases[] = {
        {{}, false},
        {{"[Window]", "Save=1", "Left=10", "Top=20"}, false},
        {{"[Window]", "Width=900"}, false},
        {{"[FinderWindow]", "Width=900", "Height=700"}, false},
        {{"[Window]", "Width=900", "Height=700"}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadLines(c.Lines).WindowPlaceStored, c.Stored) << ::testing::PrintToString(c.Lines);
    }
    // Settings saved once hold the size from then on.
    LoadLines({}).Save();
    TCalendarConfiguration reloaded(Path(), kGridFont);
    reloaded.Load();
    EXPECT_TRUE(reloaded.WindowPlaceStored);
}

TEST_F(ConfigurationFile, UnreadableFileGivesTheDefaults) {
    // A folder in the file's place cannot be read as a file. Load still gives the defaults instead
    // of throwing.
    std::filesystem::create_directory(Path());  // a folder where the file should be
    TCalendarConfiguration config(Path());
    config.Load();
    EXPECT_EQ(config.FileLines(), ReadTextFileLines(TestDataFile("defaults.ini")));
}

// Saving must never leave a broken settings file behind.
class FailedSave : public ConfigurationFile {
protected:
    // The file is written before config_ is loaded. Setting AutoSave, and dropping the unknown
    // HandWritten key, would make any successful save change the bytes, so an unchanged file
    // proves nothing was written.
    void SetUp() override {
        WriteBytes(Path(), original_);
        config_.Load();
        config_.AutoSave = true;
    }
    void ExpectOriginalKept() const {
        EXPECT_EQ(ReadFileBytes(Path()), original_);
        // The temporary folder holds only morivo.ini, so a count of one means no temporary file
        // was left.
        const auto files = std::distance(std::filesystem::directory_iterator(folder_.Path()), {});
        EXPECT_EQ(files, 1) << "no temporary file left";
    }

    const std::string original_ = "[General]\r\nAutoSave=0\r\nHandWritten=1\r\n";
    TCalendarConfiguration config_{Path()};
};

TEST_F(FailedSave, CharacterWithoutCp932FormIsAnErrorBeforeWriting) {
    // The emoji has no CP932 form, so encoding fails and the save throws before any file is
    // opened.
    config_.FileHistory().Add("/home/user/😀.cal");
    EXPECT_THROW(config_.Save(), Cp932EncodeException);
    ExpectOriginalKept();
}

TEST_F(FailedSave, ReadOnlyFolderKeepsTheOldFile) {
    // The superuser ignores the folder's write permission, so the save would succeed and the test
    // would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0555), 0);
    // EXPECT_THROW rather than ASSERT_THROW, so the folder's mode is restored even if no exception
    // comes.
    EXPECT_THROW(config_.Save(), std::system_error);
    ::chmod(folder_.Path().c_str(), 0755);
    ExpectOriginalKept();
}

TEST_F(FailedSave, MissingFolderIsAnError) {
    TCalendarConfiguration elsewhere(folder_.File("no-such-folder/morivo.ini"));
    EXPECT_THROW(elsewhere.Save(), std::system_error);
    // A failed save does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("no-such-folder")));
    ExpectOriginalKept();
}

// People link the settings to /dev/null to keep them from being saved;
// replacing the node (as root: /dev/zero) would break the machine.  The
// nodes here are made in a temporary folder: a device node with the
// numbers of /dev/null when the test may make one, and a FIFO.
TEST(ConfigurationSaveTarget, SettingsLinkedToASpecialFileAreNotSavedAndTheFileStays) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    std::vector<std::string> targets{"fifo"};
    // mknod needs privilege on most systems. When it fails, only the FIFO and the folder are
    // tested.
    if (::mknod(folder.File("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) targets.push_back("null");
    std::filesystem::create_directory(folder.File("folder"));
    targets.push_back("folder");
    for (const std::string& target : targets) {
        struct stat before{};
        ASSERT_EQ(::lstat(folder.File(target).c_str(), &before), 0);
        const std::string link = folder.File("linked-" + target + ".ini");
        // The link target is a relative name, so it resolves inside the temporary folder.
        std::filesystem::create_symlink(target, link);
        // Each special target is saved both directly and through the link. An unchanged mode and
        // inode show the node itself was not replaced or turned into a regular file.
        for (const std::string& path : {folder.File(target), link}) {
            const TConfigurationSave saved = TCalendarConfiguration(path).Save();
            EXPECT_FALSE(saved.Written) << path;
            struct stat after{};
            ASSERT_EQ(::lstat(folder.File(target).c_str(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode) << path;
            EXPECT_EQ(after.st_ino, before.st_ino) << path << " was replaced";
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    // A link to a regular file is followed, as for the data file.
    WriteBytes(folder.File("real.ini"), "old");
    std::filesystem::create_symlink("real.ini", folder.File("morivo.ini"));
    EXPECT_TRUE(TCalendarConfiguration(folder.File("morivo.ini")).Save().Written);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("morivo.ini")));
    EXPECT_TRUE(ReadFileBytes(folder.File("real.ini")).starts_with("[General]"));
}

// The settings of someone else saved by the superuser stay theirs, with
// their mode and attributes.
TEST(ConfigurationSaveTarget, SavingKeepsTheFilesOwnerModeAndAttributes) {
    TempFolder folder;
    const std::string path = folder.File("morivo.ini");
    WriteBytes(path, "[General]\r\n");
    // The extended attribute is set first, so a file system without user attributes skips the test
    // before anything else changes.
    if (::setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "the file system of " << folder.Path() << " keeps no user attributes";
    }
    if (::geteuid() == 0) {
        // Only the superuser can give the file to another owner. For other users, the owner is
        // simply the user running the test.
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    // The mode 0604 differs from what a new file would normally get, so a reset mode would show.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    struct stat before{};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const TConfigurationSave saved = TCalendarConfiguration(path).Save();
    EXPECT_TRUE(saved.Written);
    EXPECT_TRUE(saved.Lost.Empty()) << LostMetadataText(saved.Lost);
    struct stat after{};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A new inode shows the save replaces the file, yet owner, mode and attribute are carried over
    // to the new one.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    char note[16] = {};
    // getxattr returns the value's length, 4 for "kept".
    EXPECT_EQ(::getxattr(path.c_str(), "user.note", note, sizeof note), 4);
}

TEST(ConfigurationSaveErrorMessage, EndsWithTheCause) {
    const std::system_error cause(EACCES, std::generic_category(), "/x/morivo.ini");
    // The message is three fixed lines, each ending in CR LF, followed by the cause's what() text,
    // which includes the path.
    EXPECT_EQ(ConfigurationSaveErrorMessage(cause),
              "エラーが発生したため，ini ファイルに設定を保存できませんでした．\r\n"
              "次回起動時は，今回起動時の設定を使用します．\r\n"
              "エラー原因は以下のとおりです：\r\n" +
                  std::string(cause.what()));
}

TEST(CalendarConfiguration, FontsAndFlagsByIndex) {
    // Indices 0 to kFontCount - 1 give fonts, all equal to the base font at first. Indices outside
    // that range give nullptr. Without a base font, a font is TFont{}.
    TCalendarConfiguration config("unused.ini", kGridFont);
    for (int index : {0, 10, 20}) {
        ASSERT_NE(config.GetFont(index), nullptr);
        EXPECT_EQ(*config.GetFont(index), kGridFont) << "every font starts as the base font";
    }
    EXPECT_EQ(config.GetFont(-1), nullptr);
    EXPECT_EQ(config.GetFont(kFontCount), nullptr);
    EXPECT_EQ(*TCalendarConfiguration("unused.ini").GetFont(fiText), TFont{});

    // Index 9 starts true. Set ignores indices such as 10 and -1, and Get reads them as false.
    EXPECT_TRUE(config.GetUseScreenFontForPrint(9));
    config.SetUseScreenFontForPrint(9, false);
    EXPECT_FALSE(config.GetUseScreenFontForPrint(9));
    config.SetUseScreenFontForPrint(10, true);
    config.SetUseScreenFontForPrint(-1, true);
    EXPECT_FALSE(config.GetUseScreenFontForPrint(10));
    EXPECT_FALSE(config.GetUseScreenFontForPrint(-1));
}

TEST(CalendarConfiguration, WeekStart) {
    TCalendarConfiguration config("unused.ini");
    EXPECT_EQ(config.WeekStart(), std::chrono::Sunday);
    config.StartFromMonday = true;
    EXPECT_EQ(config.WeekStart(), std::chrono::Monday);
}

TEST(CalendarConfiguration, PresetsAreSortedWithoutDuplicates) {
    TCalendarConfiguration config("unused.ini");
    // Adding the same zoom twice keeps one entry.
    config.AddPreset(TZoomRate{6, 7});
    config.AddPreset(TZoomRate{6, 7});
    config.AddPreset(TZoomRate{10, 7});
    config.AddPreset(TZoomRate{4, 5});
    ASSERT_EQ(config.PresetCount(), 3);
    // Sorted as texts: "5*4" < "7*10" < "7*6".
    EXPECT_EQ(config.GetPreset(0), (TZoomRate{4, 5}));
    EXPECT_EQ(config.GetPreset(1), (TZoomRate{10, 7}));
    EXPECT_EQ(config.GetPreset(2), (TZoomRate{6, 7}));
    config.RemovePreset(TZoomRate{10, 7});
    config.RemovePreset(TZoomRate{1, 1});
    EXPECT_EQ(config.PresetCount(), 2);
}

TEST(CalendarConfiguration, UserAttributesComeBeforePredefinedOnes) {
    TCalendarConfiguration config("unused.ini");
    ASSERT_NE(config.FindAttribute("RED"), nullptr);
    EXPECT_EQ(*config.FindAttribute("RED"), (TTextAttribute{clRed, 0}));

    TTextAttributeList edited;
    // "Red" replacing the predefined "RED" in the lookup shows names match regardless of case. The
    // user list is searched first, but FindPredefinedAttribute still gives the built-in entry.
    edited.Add("Red", TTextAttribute{clBlue, fsItalic});
    config.TakeUserAttributesFrom(edited);
    // TakeUserAttributesFrom leaves the source list empty.
    EXPECT_EQ(edited.Count(), 0);
    EXPECT_EQ(*config.FindAttribute("RED"), (TTextAttribute{clBlue, fsItalic}));
    EXPECT_EQ(*config.FindPredefinedAttribute("RED"), (TTextAttribute{clRed, 0}));

    TTextAttributeList copy;
    copy.Add("stale", TTextAttribute{});
    // The copy replaces the target's contents, so the stale entry is gone and the lists compare
    // equal.
    config.CopyUserAttributesTo(copy);
    EXPECT_EQ(copy, config.UserAttributes());
}

}  // namespace
}  // namespace morivo
