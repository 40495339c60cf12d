#pragma once
// All user settings in one object, loaded from and saved to the settings
// file "morivo.ini" (CP932, CR LF).  Each value is named after its key in
// the file; Parts of the program read and change the values directly.
//
// Loading never fails: a missing or unreadable file gives all defaults, and
// a value that cannot be read, or that lies far outside its range, gives the
// key's default or is clamped.  Saving writes the whole file in a fixed
// order, replacing the old one atomically.

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/FileHistory.h"
#include "config/Font.h"
#include "config/MonthZoomList.h"
#include "config/PaintColorPair.h"
#include "config/TextAttrDisplay.h"
#include "config/TextAttribute.h"
#include "config/ZoomPresetList.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/FileMetadata.h"

namespace morivo {

// One band of the tool bar area.
struct TToolbarState {
    int Width = 200;
    int Index = 0;  // position of the band
    bool Visible = true;
    bool Break = false;  // the band starts a new line

    bool operator==(const TToolbarState&) const = default;
};

enum TToolbarIndex : int { tbView, tbMarking, tbURL, tbPaint };
inline constexpr int kToolbarCount = 4;
inline constexpr std::array<std::string_view, kToolbarCount> kToolbarSectionNames{
    "ViewToolbar", "MarkingToolBar", "URLToolbar", "PaintToolBar"};

// Place of the printed year and month caption.
enum TCaptionPosition : int {
    cpTopCenter, cpTopLeft, cpTopRight, cpBottomCenter, cpBottomLeft, cpBottomRight, cpNone,
};

inline constexpr int kMaxDefaultMonthTabs = 12;  // months before and after the present one
inline constexpr int kMaxHistorySize = 10;
inline constexpr int kMaxUserTextAttributes = 1000;
inline constexpr std::string_view kDefaultTodoHeadLiteral = "TODO: ";
inline constexpr std::string_view kDefaultDoneHeadLiteral = "DONE: ";

// The values of the settings keys with their defaults.  Each is named after
// its key; keys that several sections share carry their section's name in
// front (WindowSave, WindowLeft, FinderWindowLeft, ToolbarSave).
struct TConfigurationValues {
    // [General]
    bool AutoSave = false;
    bool HyperLinkWithEditMode = false;
    bool SelectDayWithoutMovePageIfVisible = false;
    bool HideHyperlinkString = false;
    bool MarkingCaseSensitive = false;
    bool AutoMarkingWhenFind = false;
    bool PopupLinkContents = true;
    bool PopupCellContents = true;
    bool PopupNoHideTimeout = false;
    bool SHOWHyperlinkLabel = false;
    bool ShowHyperlinkContextMenu = true;
    bool MarkingAutoComplete = false;
    bool CalendarItemWordWrap = false;
    bool StartupImeModeOn = false;
    bool CursorCanMoveAnotherRow = false;
    bool UseTaskTray = false;
    TColor ClippedMarkColor = 0x00008000;  // clGreen
    TColor DefaultBackColor = clWhite;
    bool EnableDialogCloseShortcut = false;
    bool AutoExtendRows = false;
    bool RegisterFreeMemoURLToToolbar = true;
    bool ZoomRateForEachPage = false;
    int ZoomRateRows = kDefaultZoomRows;  // 1..60
    int ZoomRateCols = kDefaultZoomCols;  // 1..7
    bool SaveZoomRate = false;
    bool StartFromMonday = false;
    TColor MarkingColor = 0x00F0CAA6;  // clSkyBlue
    TColor TodayCursorColor = clBlue;
    TColor SelectCursorColor = 0x00008000;  // clGreen
    int SelectCursorWidth = 1;
    int TodayCursorWidth = 1;
    TColor SaturdayColor = clBlue;
    TColor SundayColor = clRed;
    TColor OtherMonthColor = kSystemColorBase + 17;  // clGrayText
    TColor OtherMonthSundayColor = 0x008080E0;
    bool UseOtherMonthColorForContent = false;
    TColor OtherMonthBackColor = clDefault;
    // PresetZoomRate is the preset list of the configuration.
    std::string TextAttrTag = "|";  // one character, or empty
    bool TextAttrOverrideHyperlinkFont = false;
    bool HideTextAttrOnPopup = false;
    bool HidePredefinedTextAttrOnPopup = false;
    bool HideTextAttrOnDayItem = false;
    bool HidePredefinedTextAttrOnDayItem = false;

    // [Window]
    bool WindowSave = true;
    int WindowLeft = 0;
    int WindowTop = 0;
    int WindowWidth = 640;
    int WindowHeight = 480;
    // Whether the file held the window's size: without it (a first start)
    // the window picks a size that suits the screen.
    bool WindowPlaceStored = false;
    int MemoHeight = 100;
    int MemoWidth = 400;
    bool ShowFreeMemoArea = true;
    bool ShowTodoListArea = true;

    // [FinderWindow]
    int FinderWindowLeft = 0;
    int FinderWindowTop = 0;
    int FinderWindowWidth = 0;
    int FinderWindowHeight = 0;

    // [Toolbar] and one section per toolbar, by TToolbarIndex.
    bool ToolbarSave = true;
    std::array<TToolbarState, kToolbarCount> Toolbars{{
        {200, tbView, true, false},
        {200, tbMarking, true, false},
        {200, tbURL, false, false},
        {200, tbPaint, true, false},
    }};

    // [TodoList]
    bool HideCompletedTodo = false;
    bool HideCompletedTodoOnCalendar = false;
    bool ShowTodoItems = false;
    bool ShowTodoLiteral = false;
    std::string TodoHeadLiteral{kDefaultTodoHeadLiteral};
    std::string DoneHeadLiteral{kDefaultDoneHeadLiteral};
    bool HideDaystringTodoOnCalendar = false;

    // [CopyTodoDialogSetting]
    bool CopyTodoAll = false;
    bool CopyTodoWithHeadString = false;
    std::string CopyTodoHead = "[ ]";
    std::string CopyTodoHeadForCompleted = "[x]";

    // [PaletteColor]
    TPalette Palette = kDefaultPalette;

    // [MonthTab]
    bool MonthTabSave = false;
    int DefaultMonthTabBefore = 1;  // 0..12
    int DefaultMonthTabAfter = 3;   // 0..12
    bool MonthTabAutoClose = false;
    // One date text "yyyy/mm/dd" per saved month tab; MonthTabCount is its size.
    std::vector<std::string> MonthTabs;

    // [Printer]
    bool OtherMonthPrintSkip = false;
    int LineWidth = 1;
    TColor LineColor = clBlack;
    int CaptionPosition = cpTopCenter;  // TCaptionPosition
    bool PrintPageTwoColumns = false;
    int FreeMemoRatio = 0;  // percent of the page height, 0..100
    bool FreeMemoTwoColumns = false;
    int TodoRatio = 0;  // percent of the bottom area's width, 0..100
};

// How a save went: not written at all when the file is not a regular one;
// else what of the old file's metadata the new one could not keep.
struct TConfigurationSave {
    bool Written = false;
    TLostMetadata Lost;
};

class TCalendarConfiguration : public TConfigurationValues {
public:
    // Every font starts as a copy of `baseFont`, or as a default TFont
    // without one.
    explicit TCalendarConfiguration(std::string path, std::optional<TFont> baseFont = std::nullopt);

    const std::string& Path() const { return path_; }

    // Reads every key of the file; keys and a file that are missing give
    // defaults.  Never throws for a bad or unreadable file.
    void Load();
    // Writes the whole file.  Throws Cp932EncodeException, before anything is
    // written, when a text has no CP932 form, and std::system_error when the
    // file cannot be replaced; in both cases the old file is untouched.
    // Settings linked to a device or a FIFO (to /dev/null, to keep them from
    // being saved) are not saved, and the link's target is left as it is.
    TConfigurationSave Save() const;
    // The file's text as Save writes it, one string per line (UTF-8).
    std::vector<std::string> FileLines() const;

    // Fonts 0..20; none for any other index.
    TFont* GetFont(int index);
    const TFont* GetFont(int index) const;

    // Print with screen font `index` (0..9) instead of its printing
    // counterpart; other indexes read as false and are not stored.
    bool GetUseScreenFontForPrint(int index) const;
    void SetUseScreenFontForPrint(int index, bool value);

    // The first day of the grid's and the printed weeks.
    std::chrono::weekday WeekStart() const { return StartFromMonday ? std::chrono::Monday : std::chrono::Sunday; }

    // Zoom per month page.
    void SetMonthZoom(int year, int month, TZoomRate zoom) { monthZooms_.Set(year, month, zoom); }
    TZoomRate GetMonthZoom(TDate date) const { return monthZooms_.Get(date); }
    const TMonthZoomList& MonthZooms() const { return monthZooms_; }

    // Zoom presets, sorted by their text.
    void AddPreset(TZoomRate zoom) { presets_.Add(ZoomPresetText(zoom)); }
    void RemovePreset(TZoomRate zoom) { presets_.Remove(ZoomPresetText(zoom)); }
    TZoomRate GetPreset(int index) const { return ParseZoomPreset(presets_.Text(index)); }
    int PresetCount() const { return presets_.Count(); }

    // Its length is the HistorySize key.
    TFileHistory& FileHistory() { return fileHistory_; }
    const TFileHistory& FileHistory() const { return fileHistory_; }

    // Text attributes: the user's first, then the predefined ones.
    const TTextAttribute* FindAttribute(std::string_view name) const;
    const TTextAttribute* FindPredefinedAttribute(std::string_view name) const { return predefined_.Find(name); }
    const TTextAttributeList& UserAttributes() const { return userAttributes_; }
    // What popups and day cells show of the text attributes.
    TTextAttrDisplay PopupTextAttrDisplay() const;
    TTextAttrDisplay DayItemTextAttrDisplay() const;
    // Whether `display` hides the tag of the attribute `name` (the rule of
    // HidesTextAttrTag, over these attributes).
    bool HidesTextAttrTag(TTextAttrDisplay display, std::string_view name) const;
    // Replaces `list` with a copy of the user attributes (for the settings dialog).
    void CopyUserAttributesTo(TTextAttributeList& list) const { list = userAttributes_; }
    // The user attributes become those of `list`, which is left empty.
    void TakeUserAttributesFrom(TTextAttributeList& list);

private:
    void ResetToDefaults();
    void ApplyLoadRules();
    // Window layout values within what the window can show (WindowLayoutLimits.h).
    void FitWindowLayout();
    // Hands every section and key, in file order, to `io` (a reader, or a
    // writer with a const `self`).
    template <class Self, class Io>
    static void Exchange(Self& self, Io& io);

    std::string path_;
    TFont baseFont_;
    std::array<TFont, kFontCount> fonts_;
    std::array<bool, kScreenFontCount> useScreenFontForPrint_;
    TZoomPresetList presets_;
    TMonthZoomList monthZooms_;
    TFileHistory fileHistory_;
    TTextAttributeList userAttributes_;
    TTextAttributeList predefined_;
};

// The text of the message box shown when the settings could not be saved,
// with the error's own message at its end.
std::string ConfigurationSaveErrorMessage(const std::exception& error);

}  // namespace morivo
