#include "print/CalendarPrinter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <filesystem>

#include "config/CalendarConfiguration.h"
#include "config/FontMap.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/TodoItem.h"
#include "core/document/TodoRows.h"
#include "print/CalendarPrintPreview.h"
#include "print/PdfOutput.h"
#include "print/PrintCellRenderer.h"
#include "print/PrintSpooler.h"
#include "print/WrappedText.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// The number of columns in the weekday header row and in each week row.
constexpr int kDaysPerWeek = 7;

// The height of a line of text in `font`: that of "W".
int LineHeightOf(const QFont& font, const QPaintDevice* device) { return QFontMetrics(font, device).height(); }

QFont PrintFont(const TFont& font) { return ToQFont(font); }

// A font whose stored colour is not valid prints in black rather than in an invalid pen colour.
QColor TextColor(const TFont& font) {
    const QColor color = ToQColor(font.Color);
    return color.isValid() ? color : QColor(Qt::black);
}

}  // namespace

// The caption font and position are seeded from the settings, so a printer that never gets
// SetChoices still has a caption to draw.
TCalendarPrinter::TCalendarPrinter(TDocumentManager& manager, const TCalendarConfiguration& configuration)
    : manager_(manager), configuration_(configuration),
      captionFont_(PrintFont(*configuration.GetFont(fiPrintHeader))),
      captionPosition_(PrintCaptionFromSetting(configuration.CaptionPosition)) {}

TCalendarPrinter::~TCalendarPrinter() = default;

// Stored values are clamped before they reach the layout. A stored FreeMemoRatio of -5 becomes 0,
// which turns off the whole bottom area in DrawPage. AutoWeeks is not read from the settings and
// keeps TPrintChoices' own value.
TPrintChoices PrintChoicesFromSettings(const TCalendarConfiguration& configuration) {
    TPrintChoices choices;
    choices.CaptionFont = PrintFont(*configuration.GetFont(fiPrintHeader));
    choices.CaptionPosition = PrintCaptionFromSetting(configuration.CaptionPosition);
    choices.FreeMemoRatio = std::clamp(configuration.FreeMemoRatio, 0, TPrintChoices::kMaxFreeMemoRatio);
    choices.FreeMemoColumns = configuration.FreeMemoTwoColumns ? 2 : 1;
    choices.TodoRatio = std::clamp(configuration.TodoRatio, 0, TPrintChoices::kMaxTodoRatio);
    choices.LineWidth = std::clamp(configuration.LineWidth, TPrintChoices::kMinLineWidth, TPrintChoices::kMaxLineWidth);
    choices.LineColor = configuration.LineColor;
    choices.TwoPart = configuration.PrintPageTwoColumns;
    return choices;
}

// Unlike PrintChoicesFromSettings, this also copies AutoWeeks.
void TCalendarPrinter::SetChoices(const TPrintChoices& choices) {
    SetCaption(choices.CaptionFont, choices.CaptionPosition);
    FreeMemoRatio = choices.FreeMemoRatio;
    SetFreeMemoColumns(choices.FreeMemoColumns);
    TodoRatio = choices.TodoRatio;
    LineWidth = choices.LineWidth;
    LineColor = choices.LineColor;
    TwoPart = choices.TwoPart;
    AutoWeeks = choices.AutoWeeks;
}

// Any value other than 2 becomes 1, so 0 or 3 both give one column. This keeps the division by
// freeMemoColumns_ in DrawFreeMemo from ever dividing by zero.
void TCalendarPrinter::SetFreeMemoColumns(int columns) { freeMemoColumns_ = columns == 2 ? 2 : 1; }

void TCalendarPrinter::SetCaption(const QFont& font, TPrintCaption position) {
    captionFont_ = font;
    captionPosition_ = position;
}

// The page count, since each month is printed on its own page.
int TCalendarPrinter::MonthCount() const { return MonthsInRange(FirstMonth, LastMonth); }

// Only the last part of the path is used, so "/docs/plan.mcal" gives "plan.mcal - Morivo".
std::string TCalendarPrinter::JobTitle() const {
    return std::filesystem::path(FileName).filename().string() + " - Morivo";
}

// ---- output ----

void TCalendarPrinter::Print(QPrinter& printer) {
    const QString title = ToQString(JobTitle());
    // A printer with an output file name gets a PDF written straight to that file. Otherwise the
    // PDF is drawn in memory and handed to Spooler with a job built from the printer's choices, so
    // Spooler must be set for that path.
    if (!printer.outputFileName().isEmpty()) {
        WritePdfFile(printer.outputFileName(), printer.pageLayout(), printer.resolution(), title, AllPages());
        return;
    }
    SpoolPdf(DrawPdf(printer.pageLayout(), printer.resolution(), title, AllPages()),
             SpoolJob(PrinterChoices(printer), JobTitle()), *Spooler);
}

// The same pages as Print, returned as PDF bytes instead of written out or spooled.
QByteArray TCalendarPrinter::PdfBytes(const QPageLayout& layout, int resolution) {
    return DrawPdf(layout, resolution, ToQString(JobTitle()), AllPages());
}

// The function captures this, so the printer must outlive it. The PDF writer supplies the new-page
// callback.
std::function<void(QPaintDevice&, const std::function<bool()>&)> TCalendarPrinter::AllPages() {
    return [this](QPaintDevice& device, const std::function<bool()>& newPage) { PrintPages(device, newPage); };
}

// Used by the preview for its recording engine, where the device turns its own pages.
void TCalendarPrinter::PrintPages(QPagedPaintDevice& device) {
    PrintPages(device, [&device] { return device.newPage(); });
}

// One painter draws all the pages, and the layout is measured once from the device. A new page is
// started before every page but the first: three months call newPage twice. Failing to begin, to
// start a page or to end throws PrintException.
void TCalendarPrinter::PrintPages(QPaintDevice& device, const std::function<bool()>& newPage) {
    QPainter painter;
    if (!painter.begin(&device)) throw PrintException("印刷を開始できませんでした（出力先を開けません）．");
    PrepareLayout(painter);
    for (int page = 1; page <= MonthCount(); ++page) {
        if (page > 1 && !newPage()) throw PrintException("新しいページを始められませんでした．");
        DrawPage(painter, page);
    }
    if (!painter.end()) throw PrintException("印刷を終えられませんでした．");
}

// The preview catches failures inside Qt's signal handling; the first one is rethrown here once
// the modal loop returns.
void TCalendarPrinter::ShowPreview(QPrinter& printer, QWidget* parent) {
    TCalendarPrintPreview preview(*this, printer, parent);
    preview.exec();
    if (preview.Failure()) std::rethrow_exception(preview.Failure());
}

// ---- pages ----

TPageOptions TCalendarPrinter::PageOptions() const {
    return TPageOptions{FreeMemoRatio, TodoRatio, TwoPart, captionPosition_};
}

// Line heights are measured on the target device, so sizes follow its resolution. This must run
// before DrawPage, which does nothing while renderer_ is null.
void TCalendarPrinter::PrepareLayout(QPainter& painter) {
    const QPaintDevice& device = *painter.device();
    const int dpi = device.logicalDpiY();
    captionLineHeight_ = LineHeightOf(captionFont_, &device);
    layout_ = morivo::PrepareLayout(device.width(), device.height(), dpi, captionLineHeight_, PageOptions());
    renderer_ = std::make_unique<TPrintCellRenderer>(manager_, configuration_, layout_.Unit);
}

void TCalendarPrinter::DrawPage(QPainter& painter, int page) {
    // Out-of-range pages, or a call before PrepareLayout, draw nothing.
    if (page < 1 || page > MonthCount() || !renderer_) return;
    // Page 1 is the first day of FirstMonth's month, and page n is n-1 months later, so a November
    // start gives January of the next year on page 3.
    const TDate month = AddMonths(FirstOfMonth(FirstMonth), page - 1);
    const TMonthPage monthPage = PrintedMonthPage(month, configuration_.WeekStart(), AutoWeeks);
    // Months need different numbers of week rows, so the layout's row count is reset on every page
    // before any cell is placed.
    const int rows = WeekRows(monthPage, AutoWeeks);
    SetWeekRows(layout_, rows);
    // DrawDayCell adds to pageLinks_, so clearing it here keeps only the current page's links.
    pageLinks_.Clear();
    DrawCaption(painter, month);
    const int inset = layout_.Inset();
    for (int column = 0; column < kDaysPerWeek; ++column) {
        // Row 0 is the weekday header, and its text is inset on all four sides.
        renderer_->DrawHeaderCell(painter, CellRect(layout_, column, 0).adjusted(inset, inset, -inset, -inset),
                                  monthPage.WeekdayOfColumn(column));
    }
    DrawWeeks(painter, monthPage, rows);
    DrawGridLines(painter, rows);
    if (FreeMemoRatio <= 0) return;
    const TBottomBoxes boxes = SplitBottomArea(layout_, captionLineHeight_, TodoRatio);
    if (boxes.FreeMemo) DrawFreeMemo(painter, *boxes.FreeMemo);
    if (boxes.Todo) DrawTodoList(painter, *boxes.Todo);
}

// drawText takes a baseline, so the text is placed at the box top plus the ascent. The colour
// comes from the header font setting, since captionFont_ carries no colour. When CaptionRect gives
// no box, nothing is drawn.
void TCalendarPrinter::DrawCaption(QPainter& painter, TDate month) const {
    const QString text = ToQString(FormatDate(month, "yyyy'年'm'月'"));
    const QFontMetrics metrics(captionFont_, painter.device());
    const auto box = CaptionRect(layout_, captionPosition_, captionLineHeight_, metrics.horizontalAdvance(text));
    if (!box) return;
    painter.save();
    painter.setFont(captionFont_);
    painter.setPen(TextColor(*configuration_.GetFont(fiPrintHeader)));
    painter.drawText(box->left(), box->top() + metrics.ascent(), text);
    painter.restore();
}

void TCalendarPrinter::DrawWeeks(QPainter& painter, const TMonthPage& page, int rows) {
    for (int row = 1; row <= rows; ++row) {
        for (int column = 0; column < kDaysPerWeek; ++column) {
            bool clipped = false;
            // Week rows are 1 through rows, below the header row. Each cell's clipped result is
            // not used further.
            renderer_->DrawDayCell(painter, CellRect(layout_, column, row), false, clipped,
                                   page.DateOfCell(column, row), page, pageLinks_);
        }
    }
}

void TCalendarPrinter::DrawGridLines(QPainter& painter, int rows) const {
    painter.save();
    // The pen is LineWidth page units wide but never thinner than one device pixel.
    painter.setPen(QPen(ToQColor(LineColor), std::max(1, LineWidth * PageUnit()), Qt::SolidLine, Qt::SquareCap));
    const int top = layout_.TopMargin + layout_.CaptionTop;
    const int bottom = CellRect(layout_, 0, rows + 1).top();
    // The loop runs to rows + 1 so that the top of the row after the last week draws the bottom
    // border.
    for (int row = 0; row <= rows + 1; ++row) {
        const int y = CellRect(layout_, 0, row).top();
        if (layout_.TwoPart) {
            painter.drawLine(layout_.SideMargin, y, CellRect(layout_, 3, row).right(), y);
            painter.drawLine(CellRect(layout_, 4, row).left(), y, CellRect(layout_, 7, row).right(), y);
        } else {
            painter.drawLine(layout_.SideMargin, y, CellRect(layout_, 7, row).left(), y);
        }
    }
    // Two-part pages have one more column boundary. The right edge of column 3 is drawn separately
    // below.
    const int lastColumn = layout_.TwoPart ? 8 : 7;
    for (int column = 0; column <= lastColumn; ++column) {
        const int x = CellRect(layout_, column, 0).left();
        painter.drawLine(x, top, x, bottom);
    }
    if (layout_.TwoPart) {
        const int x = CellRect(layout_, 3, 0).right();
        painter.drawLine(x, top, x, bottom);
    }
    painter.restore();
}

// With CellWidth 100 and SideMargin 20, the halves end at 420 and start at 520. A box from 20 to
// 700 then gets frames 20–420 and 520–700.
void TCalendarPrinter::DrawFrame(QPainter& painter, const QRect& box) const {
    painter.save();
    painter.setPen(QPen(ToQColor(LineColor), std::max(1, LineWidth * PageUnit())));
    painter.setBrush(Qt::NoBrush);
    if (!layout_.TwoPart) {
        painter.drawRect(box);
    } else {
        // One frame per half; a box that ends inside the gutter ends with the left half.
        const int leftHalfRight = layout_.SideMargin + 4 * layout_.CellWidth;
        const int rightHalfLeft = layout_.SideMargin + 5 * layout_.CellWidth;
        if (box.left() < leftHalfRight) {
            painter.drawRect(QRect(QPoint(box.left(), box.top()),
                                   QPoint(std::min(box.right(), leftHalfRight), box.bottom())));
        }
        if (box.right() > rightHalfLeft) {
            painter.drawRect(QRect(QPoint(std::max(box.left(), rightHalfLeft), box.top()), box.bottomRight()));
        }
    }
    painter.restore();
}

void TCalendarPrinter::DrawFreeMemo(QPainter& painter, const QRect& box) {
    DrawFrame(painter, box);
    const int inset = layout_.Inset();
    const QRect area = box.adjusted(inset, inset, -inset, -inset);
    const TPrinterFontMap fonts(configuration_);
    const QFont font = PrintFont(fonts.FreeMemoFont());
    const int lineHeight = LineHeightOf(font, painter.device());

    // The columns' left edges and widths.  In two parts the second column is
    // the right half's, narrowed to the box when the todo box takes part of it.
    std::vector<std::pair<int, int>> columns;
    if (layout_.TwoPart) {
        columns.emplace_back(area.left(), std::min(4 * layout_.CellWidth, area.width()));
        const int secondLeft = area.left() + 5 * layout_.CellWidth;
        const int secondWidth = std::min(4 * layout_.CellWidth, area.right() + 1 - secondLeft);
        if (freeMemoColumns_ == 2 && secondWidth > 0) columns.emplace_back(secondLeft, secondWidth);
    } else {
        // Equal columns separated by SideMargin: an area 1000 wide with a margin of 40 gives two
        // columns 480 wide, starting at left and at left + 520.
        const int width = (area.width() - (freeMemoColumns_ - 1) * layout_.SideMargin) / freeMemoColumns_;
        for (int i = 0; i < freeMemoColumns_; ++i) {
            columns.emplace_back(area.left() + i * (width + layout_.SideMargin), width);
        }
    }

    painter.save();
    painter.setFont(font);
    painter.setPen(TextColor(fonts.FreeMemoFont()));
    bool clipped = false;
    std::size_t column = 0;
    int y = area.top();
    for (const std::string& line : manager_.GetMergedFreeMemo()) {
        std::unique_ptr<TWrappedText> text;
        // The line is wrapped again at each column's width. A line that does not fit moves to the
        // top of the next column, and once no columns are left, the memo stops there and is marked
        // clipped.
        for (;;) {
            text = std::make_unique<TWrappedText>(ToQString(line), font, painter.device(), columns[column].second,
                                                  lineHeight);
            if (y + text->Height() <= area.bottom()) break;
            ++column;
            y = area.top();
            if (column == columns.size()) break;
        }
        if (column == columns.size()) {
            clipped = true;
            break;
        }
        text->Draw(painter, columns[column].first, y);
        clipped = clipped || text->Cut();
        // Lines are spaced one page unit apart.
        y += text->Height() + PageUnit();
    }
    painter.restore();
    if (clipped) MarkClipped(painter, area);
}

void TCalendarPrinter::DrawTodoList(QPainter& painter, const QRect& box) {
    DrawFrame(painter, box);
    const int inset = layout_.Inset();
    const QRect area = box.adjusted(inset, inset, -inset, -inset);
    const TPrinterFontMap fonts(configuration_);
    const QFont font = PrintFont(fonts.TodoViewFont());
    const QFontMetrics metrics(font, painter.device());
    const int lineHeight = LineHeightOf(font, painter.device());
    // A "W" width of margin is kept on each side of every entry.
    const int margin = metrics.horizontalAdvance(QStringLiteral("W"));
    const int width = area.width() - 2 * margin;

    painter.save();
    painter.setFont(font);
    painter.setPen(TextColor(fonts.TodoViewFont()));
    bool clipped = false;
    int y = area.top();
    for (const TPrintTodoEntry& entry : TodoEntries) {
        // Completed entries are skipped entirely when HideCompletedTodo is set.
        if (entry.Checked && configuration_.HideCompletedTodo) continue;
        // The first entry that does not fit ends the list and marks the box as clipped. This check
        // also runs when there is no width left to wrap into.
        if (y + lineHeight > area.bottom() || width <= 0) {
            clipped = true;
            break;
        }
        const TWrappedText text(ToQString((entry.Checked ? "■ " : "□ ") + entry.Name), font, painter.device(), width,
                                lineHeight);
        if (y + text.Height() > area.bottom()) {
            clipped = true;
            break;
        }
        text.Draw(painter, area.left() + margin, y);
        clipped = clipped || text.Cut();
        y += text.Height() + PageUnit();
    }
    painter.restore();
    if (clipped) MarkClipped(painter, area);
}

void TCalendarPrinter::MarkClipped(QPainter& painter, const QRect& area) { renderer_->DrawClippedMark(painter, area); }

std::vector<TPrintTodoEntry> CollectPrintTodoEntries(const TDocumentManager& manager) {
    std::vector<TPrintTodoEntry> entries;
    for (const TTodoItem* item : CollectAllTodoItems(manager)) entries.push_back({item->GetName(), item->Checked});
    return entries;
}

}  // namespace morivo
