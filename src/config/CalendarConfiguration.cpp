#include "config/CalendarConfiguration.h"

#include <algorithm>

#include "config/IniFile.h"
#include "config/TextAttrDisplay.h"
#include "config/WindowLayoutLimits.h"
#include "lib/AtomicFile.h"
#include "lib/Cp932Codec.h"
#include "lib/TextLines.h"

namespace morivo {
namespace {

constexpr int kDefaultHistorySize = 4;
constexpr int kMaxPercent = 100;

std::string Numbered(std::string_view key, int n) { return std::string(key) + std::to_string(n); }

bool IsValidMonthTab(const std::string& text) {
    TDate date;
    return TryTextToDate(text, date) && IsInCalendarSpan(date);
}

bool IsValidZoomMonth(int year, int month) {
    return year >= kFirstCalendarYear && year <= kLastCalendarYear && month >= 1 && month <= 12;
}

TFontStyles FontStylesFromBits(std::int32_t bits) { return static_cast<TFontStyles>(bits & kAllFontStyles); }

TFontPitch FontPitchFromNumber(std::int32_t number) {
    return number >= 0 && number <= static_cast<int>(TFontPitch::Fixed) ? static_cast<TFontPitch>(number)
                                                                         : TFontPitch::Default;
}

// Reads the keys into the values it is handed; the value present before the
// read is the key's default.
class TIniReader {
public:
    explicit TIniReader(const TIniFile& ini) : ini_(ini) {}

    void Section(std::string_view name) { section_ = name; }
    void Bool(std::string_view key, bool& value) const { value = ini_.ReadBool(section_, key, value); }
    void Integer(std::string_view key, int& value) const { value = ini_.ReadInteger(section_, key, value); }
    void Color(std::string_view key, TColor& value) const { value = ini_.ReadColor(section_, key, value); }
    void Text(std::string_view key, std::string& value) const { value = ini_.ReadString(section_, key, value); }
    // The quotes are taken off by the reading rules.
    void QuotedText(std::string_view key, std::string& value) const { Text(key, value); }

    void Presets(std::string_view key, TZoomPresetList& presets) const {
        presets.SetCommaText(ini_.ReadString(section_, key, ""));
    }

    // Color, style and pitch have fixed defaults; name, size and character
    // set keep the base font's.
    void Font(TFont& font) const {
        font.Color = ini_.ReadColor(section_, "Color", clBlack);
        font.Style = FontStylesFromBits(ini_.ReadInteger(section_, "Style", 0));
        font.Pitch = FontPitchFromNumber(ini_.ReadInteger(section_, "Pitch", 0));
        Text("Name", font.Name);
        Integer("Size", font.Size);
        Integer("Charset", font.Charset);
    }

    // Entry n = 0 is added last, so that it ends as the most recent.
    void History(TFileHistory& history) const {
        const int size = std::clamp(ini_.ReadInteger(section_, "HistorySize", kDefaultHistorySize), 0, kMaxHistorySize);
        history.SetSize(size);
        for (int n = size - 1; n >= 0; --n) history.Add(ini_.ReadString(section_, Numbered("FileHistory", n), ""));
    }

    // Texts that are not dates of the calendar span are dropped, so that
    // restoring the tabs never meets one.
    void MonthTabs(std::vector<std::string>& tabs) const {
        const int count = std::clamp(ini_.ReadInteger(section_, "MonthTabCount", 0), 0, kMonthSlotCount);
        tabs.clear();
        for (int n = 0; n < count; ++n) {
            std::string text = ini_.ReadString(section_, Numbered("MonthTab", n), "");
            if (IsValidMonthTab(text)) tabs.push_back(std::move(text));
        }
    }

    void UserAttributes(TTextAttributeList& attributes) const {
        const int count = std::clamp(ini_.ReadInteger(section_, "Count", 0), 0, kMaxUserTextAttributes);
        for (int n = 0; n < count; ++n) {
            const TTextAttribute attribute{ini_.ReadColor(section_, Numbered("Color", n), clDefault),
                                           FontStylesFromBits(ini_.ReadInteger(section_, Numbered("Style", n), 0))};
            attributes.Add(ini_.ReadString(section_, Numbered("Name", n), ""), attribute);
        }
    }

    // Entries run as long as Year n exists; one per month page at most.
    void MonthZooms(TMonthZoomList& zooms, bool enabled) const {
        if (!enabled) return;
        for (int n = 0; n < kMonthSlotCount && ini_.KeyExists(section_, Numbered("Year", n)); ++n) {
            const int year = ini_.ReadInteger(section_, Numbered("Year", n), 0);
            const int month = ini_.ReadInteger(section_, Numbered("Month", n), 0);
            const TZoomRate zoom{ini_.ReadInteger(section_, Numbered("ZoomRateForEachPageRows", n), kDefaultZoomRows),
                                 ini_.ReadInteger(section_, Numbered("ZoomRateForEachPageCols", n), kDefaultZoomCols)};
            if (IsValidZoomMonth(year, month)) zooms.Set(year, month, ValidZoomRate(zoom));
        }
    }

private:
    const TIniFile& ini_;
    std::string section_;
};

// Writes the values in the order it is handed them.
class TIniWriter {
public:
    explicit TIniWriter(TIniFile& ini) : ini_(ini) {}

    void Section(std::string_view name) {
        section_ = name;
        ini_.AddSection(name);
    }
    void Bool(std::string_view key, bool value) { ini_.WriteBool(section_, key, value); }
    void Integer(std::string_view key, int value) { ini_.WriteInteger(section_, key, value); }
    void Color(std::string_view key, TColor value) { ini_.WriteColor(section_, key, value); }
    void Text(std::string_view key, std::string_view value) { ini_.WriteString(section_, key, value); }
    // Single quotes keep leading and trailing blanks through the next load.
    void QuotedText(std::string_view key, std::string_view value) { Text(key, "'" + std::string(value) + "'"); }

    void Presets(std::string_view key, const TZoomPresetList& presets) { Text(key, presets.CommaText()); }

    void Font(const TFont& font) {
        Text("Name", font.Name);
        Integer("Size", font.Size);
        Integer("Style", font.Style);
        Integer("Pitch", static_cast<int>(font.Pitch));
        Color("Color", font.Color);
        Integer("Charset", font.Charset);
    }

    void History(const TFileHistory& history) {
        Integer("HistorySize", history.Count());
        for (int n = 0; n < history.Count(); ++n) Text(Numbered("FileHistory", n), history.Get(n));
    }

    void MonthTabs(const std::vector<std::string>& tabs) {
        Integer("MonthTabCount", static_cast<int>(tabs.size()));
        for (std::size_t n = 0; n < tabs.size(); ++n) Text(Numbered("MonthTab", static_cast<int>(n)), tabs[n]);
    }

    void UserAttributes(const TTextAttributeList& attributes) {
        Integer("Count", attributes.Count());
        for (int n = 0; n < attributes.Count(); ++n) {
            Text(Numbered("Name", n), attributes.Name(n));
            Integer(Numbered("Style", n), attributes.Attribute(n).Style);
            Color(Numbered("Color", n), attributes.Attribute(n).Color);
        }
    }

    void MonthZooms(const TMonthZoomList& zooms, bool enabled) {
        if (!enabled) return;
        const auto& items = zooms.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int n = static_cast<int>(i);
            Integer(Numbered("Year", n), items[i].Year);
            Integer(Numbered("Month", n), items[i].Month);
            Integer(Numbered("ZoomRateForEachPageRows", n), items[i].Rows);
            Integer(Numbered("ZoomRateForEachPageCols", n), items[i].Cols);
        }
    }

private:
    TIniFile& ini_;
    std::string section_;
};

}  // namespace

TCalendarConfiguration::TCalendarConfiguration(std::string path, std::optional<TFont> baseFont)
    : path_(std::move(path)), baseFont_(baseFont.value_or(TFont{})), predefined_(PredefinedTextAttributes()) {
    ResetToDefaults();
}

void TCalendarConfiguration::ResetToDefaults() {
    static_cast<TConfigurationValues&>(*this) = TConfigurationValues{};
    fonts_.fill(baseFont_);
    useScreenFontForPrint_.fill(true);
    presets_.Clear();
    monthZooms_.Clear();
    fileHistory_ = TFileHistory(kDefaultHistorySize);
    userAttributes_.Clear();
}

template <class Self, class Io>
void TCalendarConfiguration::Exchange(Self& c, Io& io) {
    io.Section("General");
    io.Bool("AutoSave", c.AutoSave);
    io.Bool("HyperLinkWithEditMode", c.HyperLinkWithEditMode);
    io.Bool("SelectDayWithoutMovePageIfVisible", c.SelectDayWithoutMovePageIfVisible);
    io.Bool("HideHyperlinkString", c.HideHyperlinkString);
    io.Bool("MarkingCaseSensitive", c.MarkingCaseSensitive);
    io.Bool("AutoMarkingWhenFind", c.AutoMarkingWhenFind);
    io.Bool("PopupLinkContents", c.PopupLinkContents);
    io.Bool("PopupCellContents", c.PopupCellContents);
    io.Bool("PopupNoHideTimeout", c.PopupNoHideTimeout);
    io.Bool("SHOWHyperlinkLabel", c.SHOWHyperlinkLabel);
    io.Bool("ShowHyperlinkContextMenu", c.ShowHyperlinkContextMenu);
    io.Bool("MarkingAutoComplete", c.MarkingAutoComplete);
    io.Bool("CalendarItemWordWrap", c.CalendarItemWordWrap);
    io.Bool("StartupImeModeOn", c.StartupImeModeOn);
    io.Bool("CursorCanMoveAnotherRow", c.CursorCanMoveAnotherRow);
    io.Bool("UseTaskTray", c.UseTaskTray);
    io.Color("ClippedMarkColor", c.ClippedMarkColor);
    io.Color("DefaultBackColor", c.DefaultBackColor);
    io.Bool("EnableDialogCloseShortcut", c.EnableDialogCloseShortcut);
    io.Bool("AutoExtendRows", c.AutoExtendRows);
    io.Bool("RegisterFreeMemoURLToToolbar", c.RegisterFreeMemoURLToToolbar);
    io.Bool("ZoomRateForEachPage", c.ZoomRateForEachPage);
    io.Integer("ZoomRateRows", c.ZoomRateRows);
    io.Integer("ZoomRateCols", c.ZoomRateCols);
    io.Bool("SaveZoomRate", c.SaveZoomRate);
    io.Bool("StartFromMonday", c.StartFromMonday);
    io.Color("MarkingColor", c.MarkingColor);
    io.Color("TodayCursorColor", c.TodayCursorColor);
    io.Color("SelectCursorColor", c.SelectCursorColor);
    io.Integer("SelectCursorWidth", c.SelectCursorWidth);
    io.Integer("TodayCursorWidth", c.TodayCursorWidth);
    io.Color("SaturdayColor", c.SaturdayColor);
    io.Color("SundayColor", c.SundayColor);
    io.Color("OtherMonthColor", c.OtherMonthColor);
    io.Color("OtherMonthSundayColor", c.OtherMonthSundayColor);
    io.Bool("UseOtherMonthColorForContent", c.UseOtherMonthColorForContent);
    io.Color("OtherMonthBackColor", c.OtherMonthBackColor);
    io.Presets("PresetZoomRate", c.presets_);
    io.Text("TextAttrTag", c.TextAttrTag);
    io.Bool("TextAttrOverrideHyperlinkFont", c.TextAttrOverrideHyperlinkFont);
    io.Bool("HideTextAttrOnPopup", c.HideTextAttrOnPopup);
    io.Bool("HidePredefinedTextAttrOnPopup", c.HidePredefinedTextAttrOnPopup);
    io.Bool("HideTextAttrOnDayItem", c.HideTextAttrOnDayItem);
    io.Bool("HidePredefinedTextAttrOnDayItem", c.HidePredefinedTextAttrOnDayItem);

    io.Section("Window");
    io.Bool("Save", c.WindowSave);
    io.Integer("Left", c.WindowLeft);
    io.Integer("Top", c.WindowTop);
    io.Integer("Width", c.WindowWidth);
    io.Integer("Height", c.WindowHeight);
    io.Integer("MemoHeight", c.MemoHeight);
    io.Integer("MemoWidth", c.MemoWidth);
    io.Bool("ShowFreeMemoArea", c.ShowFreeMemoArea);
    io.Bool("ShowTodoListArea", c.ShowTodoListArea);

    io.Section("FinderWindow");
    io.Integer("Left", c.FinderWindowLeft);
    io.Integer("Top", c.FinderWindowTop);
    io.Integer("Width", c.FinderWindowWidth);
    io.Integer("Height", c.FinderWindowHeight);

    io.Section("Toolbar");
    io.Bool("Save", c.ToolbarSave);
    for (int i = 0; i < kToolbarCount; ++i) {
        auto& toolbar = c.Toolbars[static_cast<std::size_t>(i)];
        io.Section(kToolbarSectionNames[static_cast<std::size_t>(i)]);
        io.Integer("Width", toolbar.Width);
        io.Integer("Index", toolbar.Index);
        io.Bool("Visible", toolbar.Visible);
        io.Bool("Break", toolbar.Break);
    }

    io.Section("TodoList");
    io.Bool("HideCompletedTodo", c.HideCompletedTodo);
    io.Bool("HideCompletedTodoOnCalendar", c.HideCompletedTodoOnCalendar);
    io.Bool("ShowTodoItems", c.ShowTodoItems);
    io.Bool("ShowTodoLiteral", c.ShowTodoLiteral);
    io.QuotedText("TodoHeadLiteral", c.TodoHeadLiteral);
    io.QuotedText("DoneHeadLiteral", c.DoneHeadLiteral);
    io.Bool("HideDaystringTodoOnCalendar", c.HideDaystringTodoOnCalendar);

    io.Section("CopyTodoDialogSetting");
    io.Bool("CopyTodoAll", c.CopyTodoAll);
    io.Bool("CopyTodoWithHeadString", c.CopyTodoWithHeadString);
    io.Text("CopyTodoHead", c.CopyTodoHead);
    io.Text("CopyTodoHeadForCompleted", c.CopyTodoHeadForCompleted);

    for (std::size_t i = 0; i < kFontCount; ++i) {
        io.Section(kFontSectionNames[i]);
        io.Font(c.fonts_[i]);
    }

    io.Section("PaletteColor");
    for (int n = 0; n < kPaletteSize; ++n) {
        auto& entry = c.Palette[static_cast<std::size_t>(n)];
        io.Color(Numbered("HeadColor", n), entry.HeadColor);
        io.Color(Numbered("BackColor", n), entry.BackColor);
    }

    io.Section("FileHistory");
    io.History(c.fileHistory_);

    io.Section("MonthTab");
    io.Bool("MonthTabSave", c.MonthTabSave);
    io.Integer("DefaultMonthTabBefore", c.DefaultMonthTabBefore);
    io.Integer("DefaultMonthTabAfter", c.DefaultMonthTabAfter);
    io.Bool("MonthTabAutoClose", c.MonthTabAutoClose);
    io.MonthTabs(c.MonthTabs);

    io.Section("Printer");
    io.Bool("OtherMonthPrintSkip", c.OtherMonthPrintSkip);
    io.Integer("LineWidth", c.LineWidth);
    io.Color("LineColor", c.LineColor);
    io.Integer("CaptionPosition", c.CaptionPosition);
    io.Bool("PrintPageTwoColumns", c.PrintPageTwoColumns);
    io.Integer("FreeMemoRatio", c.FreeMemoRatio);
    io.Bool("FreeMemoTwoColumns", c.FreeMemoTwoColumns);
    io.Integer("TodoRatio", c.TodoRatio);
    for (std::size_t i = 0; i < kScreenFontCount; ++i)
        io.Bool("UseScreenFontForPrint" + std::string(kFontSectionNames[i]), c.useScreenFontForPrint_[i]);

    io.Section("UserColorList");
    io.UserAttributes(c.userAttributes_);

    // Month zooms are kept only while both switches are on; the section is
    // left out entirely otherwise.
    const bool monthZoomsKept = c.SaveZoomRate && c.ZoomRateForEachPage;
    if (monthZoomsKept) io.Section("ZoomRateList");
    io.MonthZooms(c.monthZooms_, monthZoomsKept);
}

void TCalendarConfiguration::Load() {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path_);
    } catch (const std::exception&) {
        bytes.clear();  // a missing or unreadable file means all defaults
    }
    const TIniFile ini = TIniFile::Parse(DecodeCp932(bytes));
    ResetToDefaults();
    TIniReader reader(ini);
    Exchange(*this, reader);
    WindowPlaceStored = ini.KeyExists("Window", "Width") && ini.KeyExists("Window", "Height");
    ApplyLoadRules();
}

// Values that the program cannot use are brought into their ranges.
void TCalendarConfiguration::ApplyLoadRules() {
    const TZoomRate zoom = ValidZoomRate(TZoomRate{ZoomRateRows, ZoomRateCols});
    ZoomRateRows = zoom.Rows;
    ZoomRateCols = zoom.Cols;
    DefaultMonthTabBefore = std::clamp(DefaultMonthTabBefore, 0, kMaxDefaultMonthTabs);
    DefaultMonthTabAfter = std::clamp(DefaultMonthTabAfter, 0, kMaxDefaultMonthTabs);
    TextAttrTag = TextAttrTagOf(TextAttrTag);
    if (CaptionPosition < cpTopCenter || CaptionPosition > cpNone) CaptionPosition = cpTopCenter;
    FreeMemoRatio = std::clamp(FreeMemoRatio, 0, kMaxPercent);
    TodoRatio = std::clamp(TodoRatio, 0, kMaxPercent);
    FitWindowLayout();
}

void TCalendarConfiguration::FitWindowLayout() {
    WindowLeft = FittedWindowPosition(WindowLeft);
    WindowTop = FittedWindowPosition(WindowTop);
    WindowWidth = FittedWindowExtent(WindowWidth);
    WindowHeight = FittedWindowExtent(WindowHeight);
    MemoHeight = FittedBottomAreaHeight(MemoHeight, WindowHeight);
    MemoWidth = FittedFreeMemoWidth(MemoWidth, WindowWidth);
    FinderWindowLeft = FittedWindowPosition(FinderWindowLeft);
    FinderWindowTop = FittedWindowPosition(FinderWindowTop);
    FinderWindowWidth = FittedExtent(FinderWindowWidth);
    FinderWindowHeight = FittedExtent(FinderWindowHeight);
    for (TToolbarState& toolbar : Toolbars) toolbar.Width = FittedExtent(toolbar.Width);
}

std::vector<std::string> TCalendarConfiguration::FileLines() const {
    TIniFile ini;
    TIniWriter writer(ini);
    Exchange(*this, writer);
    return ini.Lines();
}

TConfigurationSave TCalendarConfiguration::Save() const {
    const std::vector<std::string> lines = FileLines();
    if (IsSpecialFile(path_)) return {};
    return {true, WriteTextFileLines(path_, lines)};
}

TFont* TCalendarConfiguration::GetFont(int index) {
    return index >= 0 && index < kFontCount ? &fonts_[static_cast<std::size_t>(index)] : nullptr;
}

const TFont* TCalendarConfiguration::GetFont(int index) const {
    return const_cast<TCalendarConfiguration*>(this)->GetFont(index);
}

bool TCalendarConfiguration::GetUseScreenFontForPrint(int index) const {
    return index >= 0 && index < kScreenFontCount && useScreenFontForPrint_[static_cast<std::size_t>(index)];
}

void TCalendarConfiguration::SetUseScreenFontForPrint(int index, bool value) {
    if (index >= 0 && index < kScreenFontCount) useScreenFontForPrint_[static_cast<std::size_t>(index)] = value;
}

const TTextAttribute* TCalendarConfiguration::FindAttribute(std::string_view name) const {
    const TTextAttribute* user = userAttributes_.Find(name);
    return user != nullptr ? user : predefined_.Find(name);
}

TTextAttrDisplay TCalendarConfiguration::PopupTextAttrDisplay() const {
    return TextAttrDisplayOf({HideTextAttrOnPopup, HidePredefinedTextAttrOnPopup});
}

TTextAttrDisplay TCalendarConfiguration::DayItemTextAttrDisplay() const {
    return TextAttrDisplayOf({HideTextAttrOnDayItem, HidePredefinedTextAttrOnDayItem});
}

bool TCalendarConfiguration::HidesTextAttrTag(TTextAttrDisplay display, std::string_view name) const {
    // Most calendars show every tag: no lookups then.
    if (display == TTextAttrDisplay::ShowAll) return false;
    return morivo::HidesTextAttrTag(display, userAttributes_.Find(name) != nullptr, predefined_.Find(name) != nullptr);
}

void TCalendarConfiguration::TakeUserAttributesFrom(TTextAttributeList& list) {
    userAttributes_ = std::move(list);
    list.Clear();
}

std::string ConfigurationSaveErrorMessage(const std::exception& error) {
    return "エラーが発生したため，ini ファイルに設定を保存できませんでした．\r\n"
           "次回起動時は，今回起動時の設定を使用します．\r\n"
           "エラー原因は以下のとおりです：\r\n" +
           std::string(error.what());
}

}  // namespace morivo
