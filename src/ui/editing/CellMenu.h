#pragma once
// The context menu of a grid cell, built anew at every opening from the day
// under the pointer (the context date): the day's links, its range items,
// the paint colours, the memo commands and the series items.  The seven
// colour entries are made once and reused.  On the header row the menu has
// one entry that adds the column's weekday to a series item.
//
// What the entries do is left to the target; entries whose editor the
// target does not offer are shown disabled.

#include <QMenu>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarConfiguration;
class TDocumentManager;
class THyperlink;
class TPaintColorManager;
class TRangeItem;
class TSeriesItem;

class TCellMenuTarget {
public:
    virtual ~TCellMenuTarget() = default;

    virtual void OpenMenuLink(int index) = 0;
    // Part of the menu only when the target offers the range item editor.
    virtual bool CanEditRangeItems() const = 0;
    virtual void EditRangeItem(const TRangeItem& item) = 0;
    virtual void NewRangeItem(TDate start) = 0;
    // paletteIndex kCurrentPaletteIndex is the current pair.
    virtual void PaintDay(int paletteIndex, TDate date) = 0;
    virtual void PickDayColors(TDate date) = 0;
    virtual void CutMemo(TDate date) = 0;
    virtual void CopyMemo(TDate date) = 0;
    virtual void PasteMemo(TDate date) = 0;
    virtual void AppendPasteMemo(TDate date) = 0;
    virtual void CopyDayText(TDate date) = 0;
    // Part of the menu only when the target offers the series item editor.
    virtual bool CanEditSeriesItems() const = 0;
    virtual void ExcludeSeriesDate(TSeriesItem& item, TDate date) = 0;
    virtual void AddDateToSeries(TDate date) = 0;
    // `month` is the displayed month.
    virtual void AddWeekdayToSeries(std::chrono::weekday weekday, TDate month) = 0;
};

class TCellMenu {
public:
    static constexpr int kMaxLinkEntries = 16;
    static constexpr int kColorEntryCount = 7;  // the current pair, then the palette

    TCellMenu(TDocumentManager& manager, const TCalendarConfiguration& configuration, THyperlink& hyperlink,
              const TPaintColorManager& colors, TCellMenuTarget& target);
    ~TCellMenu();
    TCellMenu(const TCellMenu&) = delete;
    TCellMenu& operator=(const TCellMenu&) = delete;

    // Fills the (empty) menu for a day cell; the context date becomes `date`.
    void BuildDayMenu(QMenu& menu, TDate date);
    // Fills the menu for the header column 0..6 on the page of `month`.
    void BuildHeaderMenu(QMenu& menu, int column, TDate month);
    QMenu& ColorMenu() const { return *colorMenu_; }

private:
    void AddLinkEntries(QMenu& menu);
    void AddRangeEntries(QMenu& menu);
    void AddColorEntries(QMenu& menu);
    void AddMemoEntries(QMenu& menu);
    void AddSeriesEntries(QMenu& menu);
    void RefreshColorIcons();

    TDocumentManager& manager_;
    const TCalendarConfiguration& configuration_;
    THyperlink& hyperlink_;
    const TPaintColorManager& colors_;
    TCellMenuTarget& target_;
    std::unique_ptr<QMenu> colorMenu_;
    std::array<QAction*, kColorEntryCount> colorEntries_{};
    TDate contextDate_;
};

// The caption of a link entry: the link, shortened to its first 28 and last
// 13 characters around " ... " when it is 46 bytes or longer (CP932) and
// that saves bytes, then " を開く".
std::string LinkMenuCaption(std::string_view link);
// A text as a menu caption: "&" is shown, not taken as an accelerator mark.
QString MenuCaption(std::string_view text);

}  // namespace morivo
