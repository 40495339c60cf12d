#pragma once
// Draws the cells of the calendar grid: the weekday header cells and the day
// cells with their heading (day number, holiday and series day names), range
// item bands, dated todo lines, series labels and the memo text with its
// links and text attributes.  Days are placed on the month page they are
// drawn for (TMonthPage); where each link was drawn goes into the hit map
// of the surface being drawn (TLinkHitMap), never into the memo.
//
// The renderer draws through the QPainter each call is given, in that
// painter's coordinates (the grid's), never through a widget, so the printer
// can derive from it and override the five virtual operations.  Geometry
// that is not given by the cell (margins, arrow heads, lanes) is multiplied
// by Scale, the device units per screen pixel.  Fonts are made once per role
// (see TRendererFonts) and measured on the painter's device.
//
// Days outside 1980..2099 are drawn empty: only the background and the
// cursor frames.  No exception escapes a drawing call.

#include <QColor>
#include <QRect>
#include <QRegion>
#include <chrono>
#include <memory>
#include <string>

#include "config/FontMap.h"
#include "core/search/MemoMatcher.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"
#include "lib/MonthPage.h"
#include "ui/grid/RendererFonts.h"
#include "ui/links/LinkHitMap.h"

class QPainter;

namespace morivo {

class TCalendarConfiguration;
class TCalendarItem;
class TDocumentManager;
class TRangeItem;
struct TLinkEntry;
struct TTextAttribute;

class TCellRenderer {
public:
    // The arrow length of a one pixel line; also the base of the lane height.
    static constexpr int kLaneArrowWidth = 5;

    // Makes a screen font map on the settings; Scale 1, today frame on.
    // Neither the manager nor the settings are owned.
    TCellRenderer(TDocumentManager& manager, const TCalendarConfiguration& configuration, TColor cellColor,
                  TColor headerColor);
    virtual ~TCellRenderer();
    TCellRenderer(const TCellRenderer&) = delete;
    TCellRenderer& operator=(const TCellRenderer&) = delete;

    // ---- set-up ----

    // Scale in device units per screen pixel (1 on screen); sets the margins,
    // the band title gap and the lane height.
    void SetScale(int scale);
    int Scale() const { return scale_; }
    // The arrow head length of a line `penWidth` pixels wide: 4 at Scale 1,
    // else max(round(0.8 * penWidth * Scale), 2 * Scale).
    int ArrowLength(int penWidth) const;
    // Replaces the font map (the printer uses a printer font map) and makes
    // the fonts of every role anew.
    void SetFontMap(std::unique_ptr<TFontMap> fonts);
    // Makes the fonts of every role anew after the settings' fonts changed.
    void RefreshFonts();

    // ---- drawing ----

    // The weekday's name, centred on the header colour.
    void DrawHeaderCell(QPainter& painter, const QRect& rect, std::chrono::weekday weekday);
    // One day of the page.  `clipped` is set when the content did not fit
    // into the cell, else cleared.  The rectangles of the links drawn
    // replace the day's in `links`.  The painter's state (clip, pen, brush,
    // font) is restored before returning.
    void DrawDayCell(QPainter& painter, const QRect& rect, bool selected, bool& clipped, TDate date,
                     const TMonthPage& page, TLinkHitMap& links);

    // The clipped mark in the bottom right corner of `rect`, for text boxes
    // drawn outside the cells (the printer's free memo and todo boxes).
    void DrawClippedMark(QPainter& painter, const QRect& rect);

    // The height of a text line in the memo font (of "A") on `device`, or on
    // the screen when none is given.
    int TextLineHeight(const QPaintDevice* device = nullptr) const;

    // ---- state the window changes directly ----

    std::string MarkingText;                 // keywords of the marking toolbar; empty: no marking
    TMatchMode MarkingMode = TMatchMode::And;
    TColor HeaderColor;                      // background of the weekday header cells
    TColor CellColor;                        // background of an unpainted day cell
    int BandOverhang = 1;                    // range lines reach this far past the right edge, over the grid line
    bool ShowTodayCursor = true;             // draw the today frame (off when printing)

protected:
    // ---- the printer's override points ----
    // Overrides of the font operations call the base first: it records the
    // font and colour that the renderer measures, draws and restores with.

    // Whether the cell of `date` on the page is drawn at all.
    virtual bool IsCellShown(TDate date, const TMonthPage& page) const;
    // The clip region of a rectangle given in the painter's coordinates.
    virtual QRegion CreateClipRegion(const QRect& rect) const;
    // Takes the font and its colour, then the other-month colour rule.
    virtual void SetFont(const TRoleFont& font);
    // The text colour, then the other-month colour rule.
    virtual void SetFontColor(TColor color);
    // The text colour as given.
    virtual void SetFontColorPlain(TColor color);

    QPainter& Painter() const { return *painter_; }
    const TCalendarConfiguration& Configuration() const { return configuration_; }
    TDocumentManager& Manager() const { return manager_; }
    const TRendererFonts& Fonts() const { return fonts_; }
    // The day being drawn lies outside the displayed month.
    bool OtherMonth() const { return otherMonth_; }

private:
    struct TDayCell;
    struct TMemoLine;
    class TPainterScope;

    // The pieces of DrawDayCell, in drawing order.
    void PaintDay(TDayCell& cell, bool selected);
    QColor DayBackground(TDate date, const TMonthPage& page) const;
    void DrawFrames(const QRect& rect, TDate date, bool selected);
    int DrawDayHeading(TDayCell& cell);
    void DrawDayNames(TDayCell& cell, int x);
    int DrawRangeBands(TDayCell& cell, int y);
    void DrawRangeBand(TDayCell& cell, int y, const TRangeItem& item);
    int DrawTodoLines(TDayCell& cell, int y);
    int DrawPlanLines(TDayCell& cell, int y);
    int DrawLabelLine(TDayCell& cell, const std::string& text, int y, int lineHeight);
    void DrawMemoLines(TDayCell& cell, int y);
    int DrawMemoText(TDayCell& cell, const TCalendarItem& item, int y);
    // With HideHyperlinkString: the line holds URLs and nothing else, and takes no room.
    bool IsHiddenUrlLine(const std::string& line) const;
    void DrawMemoLine(TDayCell& cell, TMemoLine& line);
    void DrawLink(TDayCell& cell, TMemoLine& line, const TLinkEntry& link);
    void DrawAttributedText(TDayCell& cell, TMemoLine& line, const std::string& piece);
    void ApplyTextAttribute(const TTextAttribute& attribute, TMemoLine& line);
    void DrawClippedMark(const QRect& rect);

    // Text output at (x, y), the top left of the text.
    void DrawText(int x, int y, const QString& text);
    // Draws the text, or as much of it as fits followed by "...", setting
    // `clipped` then; returns the width of the whole text.
    int DrawTextClipped(int x, int y, bool& clipped, const QString& text, int availableWidth);
    // Draws the text from x on, wrapping at the cell's right edge to `leftEdge`
    // with CalendarItemWordWrap; advances x and y.
    void DrawTextWrapped(TDayCell& cell, const QString& text, int& x, int& y, int lineHeight, int leftEdge);

    // The colour of a day's number and day names.
    TColor DayTextColor(TColor defaultColor, const TMonthPage& page, TDate date) const;
    void ApplyOtherMonthColor();
    const QFontMetrics& Metrics() const;  // of the font in force

    TDocumentManager& manager_;
    const TCalendarConfiguration& configuration_;
    std::unique_ptr<TFontMap> fontMap_;
    TRendererFonts fonts_;
    int scale_ = 1;
    int textMarginX_ = 2;
    int textMarginY_ = 2;
    int bandTextGap_ = 6;
    int laneMinHeight_ = 9;
    bool otherMonth_ = false;
    QPainter* painter_ = nullptr;  // during a drawing call only
    const TRoleFont* font_ = nullptr;  // in force
    TColor fontColor_ = clBlack;       // of the text, as set
    QColor textColor_;                 // of the text, as painted
};

}  // namespace morivo
