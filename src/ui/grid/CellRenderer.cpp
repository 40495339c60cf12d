#include "ui/grid/CellRenderer.h"

#include <QPainter>
#include <QPolygon>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <exception>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarItem.h"
#include "core/references/DocumentManager.h"
#include "core/document/RangeItem.h"
#include "core/document/URLExtractor.h"
#include "lib/FloorDivision.h"
#include "lib/StringSplitter.h"
#include "ui/grid/DashPattern.h"
#include "ui/common/QtConversions.h"
#include "ui/grid/TextFit.h"

namespace morivo {
namespace {

// Rectangle edges as the drawing code counts them: right and bottom are the
// first pixel outside.
int RightOf(const QRect& rect) { return rect.x() + rect.width(); }
int BottomOf(const QRect& rect) { return rect.y() + rect.height(); }

// A settings colour as a paint colour; `fallback` for clDefault and clNone.
QColor PaintColor(TColor color, const QColor& fallback) {
    const QColor painted = ToQColor(color);
    return painted.isValid() ? painted : fallback;
}

const QString& Ellipsis() {
    static const QString text = QStringLiteral("...");
    return text;
}

const QString& FullWidthComma() {
    static const QString text = QStringLiteral("，");
    return text;
}

// The right triangle of the clipped mark: right angle at (x, y), legs going
// left and up.
QPolygon CornerTriangle(int x, int y, int leg) {
    return QPolygon({QPoint(x, y), QPoint(x - leg, y), QPoint(x, y - leg)});
}

bool IsSkippedDay(TDocumentManager& manager, const TRangeItem& item, TDate date) {
    return item.IsSkipWeekday(date.DayOfWeek()) || (item.IsSkipHoliday() && manager.IsHoliday(date));
}

bool HasLeftArrow(const TRangeItem& item) {
    return item.ArrowType == kArrowBothEnds || item.ArrowType == kArrowLeftOnly;
}
bool HasRightArrow(const TRangeItem& item) {
    return item.ArrowType == kArrowBothEnds || item.ArrowType == kArrowRightOnly;
}

}  // namespace

// The cell being drawn.
struct TCellRenderer::TDayCell {
    QRect Rect;
    int Left;
    int Top;
    int Right;   // first pixel outside
    int Bottom;  // first pixel outside
    TDate Date;
    const TMonthPage& Page;
    bool& Clipped;
    TLinkHitMap& Links;

    TDayCell(const QRect& rect, TDate date, const TMonthPage& page, bool& clipped, TLinkHitMap& links)
        : Rect(rect), Left(rect.x()), Top(rect.y()), Right(RightOf(rect)), Bottom(BottomOf(rect)), Date(date),
          Page(page), Clipped(clipped), Links(links) {}
};

// One line of a memo while it is drawn.
struct TCellRenderer::TMemoLine {
    std::string Text;
    std::vector<const TLinkEntry*> Links;  // on this line, by start, the shorter first
    int X = 0;
    int Y = 0;
    int Height = 0;
    bool AttributeFound = false;  // a text attribute was applied earlier in the line
};

// Lends the painter to the renderer for one drawing call and gives it back
// in the state it came in.
class TCellRenderer::TPainterScope {
public:
    TPainterScope(TCellRenderer& renderer, QPainter& painter) : renderer_(renderer), painter_(painter) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setBackgroundMode(Qt::TransparentMode);
        renderer_.painter_ = &painter_;
        renderer_.fonts_.MeasureOn(painter_.device());
    }
    ~TPainterScope() {
        renderer_.otherMonth_ = false;
        renderer_.font_ = nullptr;
        renderer_.painter_ = nullptr;
        painter_.restore();
    }
    TPainterScope(const TPainterScope&) = delete;
    TPainterScope& operator=(const TPainterScope&) = delete;

private:
    TCellRenderer& renderer_;
    QPainter& painter_;
};

TCellRenderer::TCellRenderer(TDocumentManager& manager, const TCalendarConfiguration& configuration, TColor cellColor,
                             TColor headerColor)
    : HeaderColor(headerColor), CellColor(cellColor), manager_(manager), configuration_(configuration),
      fontMap_(std::make_unique<TFontMap>(configuration)) {
    fonts_.Build(*fontMap_);
    SetScale(1);
}

TCellRenderer::~TCellRenderer() = default;

// ---- set-up ----

void TCellRenderer::SetScale(int scale) {
    scale_ = std::max(1, scale);
    textMarginX_ = textMarginY_ = 2 * scale_;
    bandTextGap_ = 6 * scale_;
    laneMinHeight_ = 2 * ArrowLength(kLaneArrowWidth) + 1;
}

int TCellRenderer::ArrowLength(int penWidth) const {
    if (scale_ == 1) return 4;
    return std::max(static_cast<int>(std::lround(0.8 * penWidth * scale_)), 2 * scale_);
}

void TCellRenderer::SetFontMap(std::unique_ptr<TFontMap> fonts) {
    fontMap_ = std::move(fonts);
    RefreshFonts();
}

void TCellRenderer::RefreshFonts() { fonts_.Build(*fontMap_); }

// ---- the printer's override points ----

bool TCellRenderer::IsCellShown(TDate, const TMonthPage&) const { return true; }

QRegion TCellRenderer::CreateClipRegion(const QRect& rect) const { return QRegion(rect); }

void TCellRenderer::SetFont(const TRoleFont& font) {
    font_ = &font;
    painter_->setFont(font.Font);
    SetFontColorPlain(font.Color);
    ApplyOtherMonthColor();
}

void TCellRenderer::SetFontColor(TColor color) {
    SetFontColorPlain(color);
    ApplyOtherMonthColor();
}

void TCellRenderer::SetFontColorPlain(TColor color) {
    fontColor_ = color;
    textColor_ = PaintColor(color, Qt::black);
}

void TCellRenderer::ApplyOtherMonthColor() {
    if (configuration_.UseOtherMonthColorForContent && otherMonth_) SetFontColorPlain(configuration_.OtherMonthColor);
}

const QFontMetrics& TCellRenderer::Metrics() const { return fonts_.Metrics(*font_); }

// ---- header cells ----

void TCellRenderer::DrawHeaderCell(QPainter& painter, const QRect& rect, std::chrono::weekday weekday) {
    try {
        TPainterScope scope(*this, painter);
        SetFont(fonts_.Role(fiDayName));
        painter.fillRect(rect, PaintColor(HeaderColor, Qt::lightGray));
        if (weekday == std::chrono::Sunday) SetFontColorPlain(configuration_.SundayColor);
        if (weekday == std::chrono::Saturday) SetFontColorPlain(configuration_.SaturdayColor);
        const QString text = ToQString(JapaneseWeekdayName(weekday));
        const QFontMetrics& metrics = Metrics();
        DrawText(rect.x() + FloorDiv(rect.width() - metrics.horizontalAdvance(text), 2),
                 rect.y() + FloorDiv(rect.height() - metrics.height(), 2), text);
    } catch (const std::exception& error) {
        qWarning("Header cell not drawn: %s", error.what());
    } catch (...) {
        qWarning("Header cell not drawn");
    }
}

// ---- day cells ----

void TCellRenderer::DrawDayCell(QPainter& painter, const QRect& rect, bool selected, bool& clipped, TDate date,
                                const TMonthPage& page, TLinkHitMap& links) {
    try {
        links.ClearDay(date);
        if (!IsCellShown(date, page)) return;
        clipped = false;
        TPainterScope scope(*this, painter);
        TDayCell cell(rect, date, page, clipped, links);
        PaintDay(cell, selected);
    } catch (const std::exception& error) {
        qWarning("Day cell %s not drawn completely: %s", DateToText(date).c_str(), error.what());
    } catch (...) {
        qWarning("Day cell %s not drawn completely", DateToText(date).c_str());
    }
}

void TCellRenderer::PaintDay(TDayCell& cell, bool selected) {
    QPainter& painter = Painter();
    const QColor background = DayBackground(cell.Date, cell.Page);
    otherMonth_ = cell.Page.IsOtherMonth(cell.Date);
    painter.fillRect(cell.Rect, background);
    const QRegion inner = CreateClipRegion(cell.Rect.adjusted(1, 1, -1, -1));
    if (!IsInCalendarSpan(cell.Date)) {
        DrawFrames(cell.Rect, cell.Date, selected);
        return;
    }
    if (!MarkingText.empty() && manager_.MainMemoMatches(MarkingText, MarkingMode, cell.Date)) {
        painter.fillRect(cell.Rect, PaintColor(configuration_.MarkingColor, background));
    }
    DrawFrames(cell.Rect, cell.Date, selected);

    painter.setClipRegion(inner);
    int y = DrawDayHeading(cell);
    painter.setClipping(false);
    // Range bands reach past the right edge, over the grid line: they set their own clip.
    y = manager_.GetRangeItems(cell.Date).Count() > 0 ? DrawRangeBands(cell, y) : y + textMarginY_;
    painter.setClipRegion(inner);
    y = DrawTodoLines(cell, y);
    y = DrawPlanLines(cell, y);
    DrawMemoLines(cell, y);
    if (cell.Clipped) DrawClippedMark(cell.Rect);
    painter.setClipping(false);
}

QColor TCellRenderer::DayBackground(TDate date, const TMonthPage& page) const {
    const QColor cellColor = PaintColor(CellColor, Qt::white);
    if (!IsInCalendarSpan(date)) return cellColor;
    if (page.IsOtherMonth(date) && configuration_.OtherMonthBackColor != clDefault) {
        return PaintColor(configuration_.OtherMonthBackColor, cellColor);
    }
    return PaintColor(manager_.GetDayBackColor(date), cellColor);
}

void TCellRenderer::DrawFrames(const QRect& rect, TDate date, bool selected) {
    const auto drawFrame = [&](int width, TColor color) {
        const int inset = std::clamp(width, 0, std::min(rect.width(), rect.height()) / 2);
        if (inset == 0) return;
        const QColor paint = PaintColor(color, Qt::black);
        QPainter& painter = Painter();
        painter.fillRect(rect.x(), rect.y(), rect.width(), inset, paint);
        painter.fillRect(rect.x(), BottomOf(rect) - inset, rect.width(), inset, paint);
        painter.fillRect(rect.x(), rect.y(), inset, rect.height(), paint);
        painter.fillRect(RightOf(rect) - inset, rect.y(), inset, rect.height(), paint);
    };
    if (ShowTodayCursor && date == TDate::Today()) {
        drawFrame(configuration_.TodayCursorWidth, configuration_.TodayCursorColor);
    }
    if (selected) drawFrame(configuration_.SelectCursorWidth, configuration_.SelectCursorColor);
}

TColor TCellRenderer::DayTextColor(TColor defaultColor, const TMonthPage& page, TDate date) const {
    const bool holidayOrSunday = manager_.IsHolidayOrSunday(date);
    if (page.IsOtherMonth(date)) {
        return holidayOrSunday ? configuration_.OtherMonthSundayColor : configuration_.OtherMonthColor;
    }
    if (holidayOrSunday) return configuration_.SundayColor;
    if (date.Weekday() == std::chrono::Saturday) return configuration_.SaturdayColor;
    return defaultColor;
}

int TCellRenderer::DrawDayHeading(TDayCell& cell) {
    SetFont(fonts_.Role(fiDay));
    const QString number =
        otherMonth_ ? ToQString(FormatDate(cell.Date, "m/d")) : QString::number(cell.Date.Day());
    const QFontMetrics& metrics = Metrics();
    const int numberWidth = metrics.horizontalAdvance(number);
    const int numberHeight = metrics.height();
    const TColor headColor = manager_.GetDayHeadColor(cell.Date);
    const bool otherMonthPainted = otherMonth_ && configuration_.OtherMonthBackColor != clDefault;
    if (headColor != clDefault && !otherMonthPainted) {
        Painter().fillRect(cell.Left, cell.Top, numberWidth + textMarginX_, numberHeight + textMarginY_,
                           PaintColor(headColor, Qt::white));
    }
    SetFontColorPlain(DayTextColor(font_->Color, cell.Page, cell.Date));
    DrawTextClipped(cell.Left + textMarginX_, cell.Top + textMarginY_, cell.Clipped, number,
                    cell.Rect.width() - 2 * textMarginX_);
    DrawDayNames(cell, cell.Left + textMarginX_ + numberWidth + metrics.horizontalAdvance(QLatin1Char(' ')));
    const int dayNameHeight = Metrics().height();
    return cell.Top + textMarginY_ + std::max(numberHeight, dayNameHeight);
}

void TCellRenderer::DrawDayNames(TDayCell& cell, int x) {
    SetFont(fonts_.Role(fiHolidayName));
    const int y = cell.Top + textMarginY_;
    const auto drawLabel = [&](const QString& text) {
        x += DrawTextClipped(x, y, cell.Clipped, text, cell.Right - x - textMarginX_);
    };
    const TColoredStringList names = manager_.GetDayNameList(clDefault, cell.Date);
    bool first = true;
    for (const TColoredString& name : names) {
        if (!first) drawLabel(FullWidthComma());  // in the colour of the label before it
        first = false;
        if (name.HasColor) {
            SetFontColor(name.Color);
        } else {
            SetFontColorPlain(DayTextColor(font_->Color, cell.Page, cell.Date));
        }
        drawLabel(ToQString(name.Text));
        if (cell.Clipped) break;
    }
}

// ---- range bands ----

int TCellRenderer::DrawRangeBands(TDayCell& cell, int y) {
    SetFont(fonts_.Role(fiRangeItem));
    const int laneHeight = std::max(laneMinHeight_, Metrics().height());
    Painter().setClipRegion(
        CreateClipRegion(QRect(cell.Left, cell.Top + 1, cell.Rect.width() + BandOverhang, cell.Rect.height() - 2)));
    const int top = y + textMarginY_;
    int bottom = top;
    // An item that is not drawn on this day still holds its lane.
    for (const TRangeItem* item : manager_.GetRangeItems(cell.Date)) {
        if (!manager_.IsShownFileName(item->OwnerFileName)) continue;
        const int laneTop = top + laneHeight * std::clamp(item->Lane, 0, kLastRangeLane);
        DrawRangeBand(cell, laneTop, *item);
        bottom = std::max(bottom, laneTop + laneHeight);
    }
    Painter().setClipping(false);
    return bottom;
}

void TCellRenderer::DrawRangeBand(TDayCell& cell, int y, const TRangeItem& item) {
    const int textHeight = Metrics().height();
    if (y + textHeight >= cell.Bottom) {
        cell.Clipped = true;
        return;
    }
    const TDate date = cell.Date;
    if (IsSkippedDay(manager_, item, date)) return;
    const bool previousSkipped = IsSkippedDay(manager_, item, date - 1);
    const bool startsHere = (date == item.StartDate || previousSkipped) && HasLeftArrow(item);
    const bool endsHere = (date == item.EndDate || IsSkippedDay(manager_, item, date + 1)) && HasRightArrow(item);
    const int arrow = ArrowLength(item.PenWidth);
    const int mid = y + textHeight / 2;
    const bool otherMonthLine = configuration_.UseOtherMonthColorForContent && otherMonth_;
    const QColor lineColor = PaintColor(otherMonthLine ? configuration_.OtherMonthColor : item.LineColor, Qt::black);

    const int x1 = cell.Left + (startsHere ? arrow : 0);
    const int x2 = cell.Right + BandOverhang - (endsHere ? arrow : 0);
    // Where the dash rhythm began: at the line's start in the first cell; in a
    // later cell as far to the left as the line ran in the cells before, each
    // cell and its grid line (which the overhang covers) counting whole.
    const TDashPattern pattern(item.PenStyle, scale_);
    int origin = x1;
    if (!startsHere && date != item.StartDate) {
        const int firstInset = HasLeftArrow(item) ? arrow : 0;
        const int cellPitch = cell.Rect.width() + BandOverhang;
        const int drawnBefore = FloorMod((date - item.StartDate) * cellPitch - firstInset, pattern.Period());
        origin = cell.Left - drawnBefore;
    }
    const int thickness = std::clamp(item.PenWidth, kMinRangePenWidth, kMaxRangePenWidth) * scale_;
    const int lineTop = mid - thickness / 2;
    for (const TDash& dash : pattern.Dashes(x1, x2, origin)) {
        Painter().fillRect(dash.From, lineTop, dash.To - dash.From, thickness, lineColor);
    }

    Painter().setPen(lineColor);
    Painter().setBrush(lineColor);
    if (startsHere) {
        Painter().drawPolygon(QPolygon({QPoint(cell.Left, mid), QPoint(cell.Left + arrow, mid - arrow),
                                        QPoint(cell.Left + arrow, mid + arrow)}));
    }
    if (endsHere) {
        const int tip = cell.Right - 1;
        Painter().drawPolygon(
            QPolygon({QPoint(tip, mid), QPoint(tip - arrow, mid - arrow), QPoint(tip - arrow, mid + arrow)}));
    }
    Painter().setBrush(Qt::NoBrush);

    const bool titleHere = date == item.StartDate || date.Weekday() == cell.Page.WeekStart() || previousSkipped ||
                           !IsCellShown(date - 1, cell.Page);
    if (!titleHere) return;
    SetFontColor(item.IsDayTextColor ? font_->Color : item.TextColor);
    const int leftGap = bandTextGap_ + (startsHere ? arrow : 0);
    const int rightGap = bandTextGap_ + (endsHere ? arrow : 0);
    const QString title = ToQString(item.Title);
    const int available = cell.Rect.width() - leftGap - rightGap;
    // The title stands on the cell's background, so the line passes behind
    // it instead of striking it through.
    const int titleWidth = std::min(Metrics().horizontalAdvance(title), available);
    if (titleWidth > 0) {
        Painter().fillRect(cell.Left + leftGap - 1, y, titleWidth + 2, textHeight, DayBackground(date, cell.Page));
    }
    DrawTextClipped(cell.Left + leftGap, y, cell.Clipped, title, available);
}

// ---- todo lines and series labels ----

int TCellRenderer::DrawTodoLines(TDayCell& cell, int y) {
    if (!configuration_.ShowTodoItems) return y;
    SetFont(fonts_.Role(fiTodo));
    const int lineHeight = Metrics().height();
    for (const std::string& line : manager_.GetTodoLines(cell.Date)) {
        const std::string shown =
            configuration_.HideDaystringTodoOnCalendar ? GetURLExtractor().RemoveDates(line) : line;
        y = DrawLabelLine(cell, shown, y, lineHeight);
    }
    if (y > cell.Bottom) cell.Clipped = true;
    return y;
}

int TCellRenderer::DrawPlanLines(TDayCell& cell, int y) {
    const TRoleFont& font = fonts_.Role(fiSeriesPlanItem);
    const TColoredStringList plans = manager_.GetPlanList(font.Color, cell.Date);
    for (const TColoredString& plan : plans) {
        SetFont(font);
        SetFontColor(plan.Color);
        y = DrawLabelLine(cell, plan.Text, y, Metrics().height());
        if (y > cell.Bottom) {
            cell.Clipped = true;
            break;
        }
    }
    return y;
}

int TCellRenderer::DrawLabelLine(TDayCell& cell, const std::string& text, int y, int lineHeight) {
    if (y >= cell.Bottom) return y + lineHeight;  // nothing of it would show
    const int left = cell.Left + textMarginX_;
    if (configuration_.CalendarItemWordWrap) {
        int x = left;
        int lineY = y;
        DrawTextWrapped(cell, ToQString(text), x, lineY, lineHeight, left);
        return lineY + lineHeight;
    }
    DrawTextClipped(left, y, cell.Clipped, ToQString(text), cell.Rect.width() - 2 * textMarginX_);
    return y + lineHeight;
}

// ---- memo text ----

void TCellRenderer::DrawMemoLines(TDayCell& cell, int y) {
    SetFont(fonts_.Role(fiText));
    for (const TCalendarItem* item : manager_.GetMemoItems(cell.Date)) y = DrawMemoText(cell, *item, y);
}

int TCellRenderer::DrawMemoText(TDayCell& cell, const TCalendarItem& item, int y) {
    const TLinkList& links = item.GetLinks();
    const int lineHeight = std::max(fonts_.Metrics(fonts_.Role(fiText)).height(),
                                    fonts_.Metrics(fonts_.Role(fiHyperlink)).height()) +
                           (scale_ > 1 ? scale_ : 0);
    TStringSplitter splitter;  // CR LF
    splitter.SetText(item.GetText());
    const std::size_t maxLines = item.GetText().size() + 1;  // a line takes at least its separator
    for (std::size_t index = 0; splitter.HasNext() && index < maxLines; ++index) {
        TMemoLine line;
        line.Text = splitter.Next();
        if (IsHiddenUrlLine(line.Text)) continue;
        for (const TLinkEntry& link : links) {
            if (link.Position.Line == index) line.Links.push_back(&link);
        }
        std::sort(line.Links.begin(), line.Links.end(), [](const TLinkEntry* a, const TLinkEntry* b) {
            return std::pair(a->Position.Start, a->Position.Length) < std::pair(b->Position.Start, b->Position.Length);
        });
        line.X = cell.Left + textMarginX_;
        line.Y = y;
        line.Height = lineHeight;
        if (y < cell.Bottom) DrawMemoLine(cell, line);
        y = line.Y + lineHeight;
        if (line.X > cell.Right || y > cell.Bottom) cell.Clipped = true;
    }
    return y;
}

bool TCellRenderer::IsHiddenUrlLine(const std::string& line) const {
    // A blank line stays: it holds no URL that could have been hidden.
    return configuration_.HideHyperlinkString && !line.empty() && GetURLExtractor().RemoveUrls(line).empty();
}

void TCellRenderer::DrawMemoLine(TDayCell& cell, TMemoLine& line) {
    const std::size_t size = line.Text.size();
    const auto isUsable = [&](const TLinkEntry* link, std::size_t position) {
        // Start counts from 1; a link that overlaps text already drawn (a
        // scheme inside another URL) is not drawn twice.
        const TURLPosition& at = link->Position;
        return at.Start >= position + 1 && at.Length > 0 && at.Start - 1 + at.Length <= size;
    };
    std::size_t position = 0;  // bytes of the line done
    std::size_t next = 0;      // the next link of line.Links
    const std::size_t maxSteps = size + line.Links.size() + 1;  // each step passes a link or some text
    for (std::size_t step = 0; step < maxSteps; ++step) {
        while (next < line.Links.size() && !isUsable(line.Links[next], position)) ++next;
        if (next < line.Links.size() && line.Links[next]->Position.Start - 1 == position) {
            const TLinkEntry& link = *line.Links[next++];
            const bool hidden = configuration_.HideHyperlinkString && !TURLExtractor::IsDateText(link.Text);
            if (!hidden) DrawLink(cell, line, link);
            position += link.Position.Length;
            continue;
        }
        if (position >= size) break;
        const std::size_t end = next < line.Links.size() ? line.Links[next]->Position.Start - 1 : size;
        SetFont(fonts_.Role(fiText));
        DrawAttributedText(cell, line, line.Text.substr(position, end - position));
        position = end;
    }
}

void TCellRenderer::DrawLink(TDayCell& cell, TMemoLine& line, const TLinkEntry& link) {
    const TRoleFont& lookBefore = *font_;
    const TColor colorBefore = fontColor_;
    // After a text attribute the link may keep the attribute's look.
    if (!(configuration_.TextAttrOverrideHyperlinkFont && line.AttributeFound)) SetFont(fonts_.Role(fiHyperlink));
    const TURLPosition& position = link.Position;
    const QString shown = ToQString(std::string_view(line.Text).substr(position.Start - 1, position.Length));
    const QPoint topLeft(line.X, line.Y);
    DrawText(line.X, line.Y, shown);
    line.X += Metrics().horizontalAdvance(shown);
    if (line.X > cell.Right) cell.Clipped = true;
    // Only what shows inside the cell is a target.
    if (topLeft.x() < cell.Right && topLeft.y() < cell.Bottom) {
        const QPoint bottomRight(std::min(line.X, cell.Right), std::min(line.Y + Metrics().height(), cell.Bottom));
        cell.Links.Add(cell.Date, link.Text, QRect(topLeft, bottomRight));
    }
    SetFont(lookBefore);
    SetFontColorPlain(colorBefore);
}

void TCellRenderer::DrawAttributedText(TDayCell& cell, TMemoLine& line, const std::string& piece) {
    const int leftEdge = cell.Left + textMarginX_;
    const auto draw = [&](const std::string& text) {
        DrawTextWrapped(cell, ToQString(text), line.X, line.Y, line.Height, leftEdge);
    };
    const std::string& tag = configuration_.TextAttrTag;
    if (tag.empty() || piece.find(tag) == std::string::npos) {
        draw(piece);
        return;
    }
    TStringSplitter splitter(tag);
    splitter.SetText(piece);
    std::vector<std::string> tokens;
    while (splitter.HasNext() && tokens.size() <= piece.size()) tokens.push_back(splitter.Next());
    draw(tokens.front());
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const TTextAttribute* attribute =
            i + 1 < tokens.size() ? configuration_.FindAttribute(tokens[i]) : nullptr;  // the last is no name
        if (attribute == nullptr) {
            draw(tag + tokens[i]);
            continue;
        }
        ApplyTextAttribute(*attribute, line);
        const bool nameHidden = configuration_.HidesTextAttrTag(configuration_.DayItemTextAttrDisplay(), tokens[i]);
        // The token after the name is the attributed text; it is no name itself.
        draw((nameHidden ? std::string() : tag + tokens[i] + tag) + tokens[i + 1]);
        ++i;
    }
}

void TCellRenderer::ApplyTextAttribute(const TTextAttribute& attribute, TMemoLine& line) {
    SetFont(fonts_.StyledText(attribute.Style));
    SetFontColor(attribute.Color == clDefault ? fonts_.Role(fiText).Color : attribute.Color);
    line.AttributeFound = true;
}

// ---- text output ----

void TCellRenderer::DrawText(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    Painter().setPen(textColor_);  // shapes drawn in between take other pens
    Painter().drawText(QPoint(x, y + Metrics().ascent()), text);
}

int TCellRenderer::DrawTextClipped(int x, int y, bool& clipped, const QString& text, int availableWidth) {
    const QFontMetrics& metrics = Metrics();
    const int width = metrics.horizontalAdvance(text);
    if (width <= availableWidth) {
        DrawText(x, y, text);
        return width;
    }
    const int ellipsisWidth = metrics.horizontalAdvance(Ellipsis());
    const qsizetype kept = LongestFittingPrefix(text, [&](qsizetype length) {
        return metrics.horizontalAdvance(text, static_cast<int>(length)) + ellipsisWidth <= availableWidth;
    });
    DrawText(x, y, text.left(kept) + Ellipsis());
    clipped = true;
    return width;
}

void TCellRenderer::DrawTextWrapped(TDayCell& cell, const QString& text, int& x, int& y, int lineHeight,
                                    int leftEdge) {
    const QFontMetrics& metrics = Metrics();
    QString rest = text;
    // Every pass draws at least one character or moves to the left edge,
    // where the next pass draws one or stops.
    const qsizetype maxPasses = 2 * text.size() + 2;
    for (qsizetype pass = 0; !rest.isEmpty() && pass < maxPasses; ++pass) {
        if (y >= cell.Bottom) {  // nothing more can show
            cell.Clipped = true;
            return;
        }
        const int width = metrics.horizontalAdvance(rest);
        if (x + width <= cell.Right || !configuration_.CalendarItemWordWrap) {
            if (x + width > cell.Right) cell.Clipped = true;
            if (x < cell.Right) DrawText(x, y, rest);
            x += width;
            return;
        }
        const qsizetype fitting = LongestFittingPrefix(rest, [&](qsizetype length) {
            return x + metrics.horizontalAdvance(rest, static_cast<int>(length)) <= cell.Right;
        });
        if (fitting == 0 && x == leftEdge) {  // not even one character fits the cell
            cell.Clipped = true;
            return;
        }
        DrawText(x, y, rest.left(fitting));
        rest.remove(0, fitting);
        x = leftEdge;
        y += lineHeight;
    }
    if (y >= cell.Bottom) cell.Clipped = true;
}

void TCellRenderer::DrawClippedMark(QPainter& painter, const QRect& rect) {
    TPainterScope scope(*this, painter);
    DrawClippedMark(rect);
}

void TCellRenderer::DrawClippedMark(const QRect& rect) {
    const int outerLeg = 3 * scale_ + 7;
    const int outerInset = scale_ + 1;
    if (outerLeg + outerInset > rect.width() || outerLeg + outerInset > rect.height()) return;
    const int innerLeg = 3 * scale_ + 3;
    const int innerInset = 2 * scale_ + 1;
    QPainter& painter = Painter();
    const auto drawTriangle = [&](int inset, int leg, TColor color) {
        const QColor paint = PaintColor(color, Qt::white);
        painter.setPen(paint);
        painter.setBrush(paint);
        painter.drawPolygon(CornerTriangle(RightOf(rect) - inset, BottomOf(rect) - inset, leg));
    };
    drawTriangle(outerInset, outerLeg, CellColor);
    drawTriangle(innerInset, innerLeg, configuration_.ClippedMarkColor);
    painter.setBrush(Qt::NoBrush);
}

// ---- questions ----

int TCellRenderer::TextLineHeight(const QPaintDevice* device) const {
    const QFont& font = fonts_.Role(fiText).Font;
    return (device != nullptr ? QFontMetrics(font, device) : QFontMetrics(font)).height();
}

}  // namespace morivo
