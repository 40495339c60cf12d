#include "ui/editing/GridEditing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarAction.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/PaintColorManager.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/grid/CalendarView.h"
#include "ui/grid/MonthTabBar.h"
#include "ui/editing/EditCommands.h"
#include "ui/editing/EditorMemoText.h"
#include "ui/window/FreeMemoEditor.h"
#include "ui/grid/GridPointer.h"
#include "ui/links/HintPopup.h"
#include "ui/editing/ItemEdit.h"
#include "ui/links/LinkLabels.h"
#include "ui/links/LinkPointer.h"
#include "ui/editing/PaintTool.h"
#include "ui/common/QtConversions.h"
#include "ui/common/UnexpectedErrorReport.h"
#include "ui/grid/CellRenderer.h"
#include "ui/todo/TodoListView.h"
#include "ui/todo/TodoUpdateManager.h"
#include "ui/window/UrlToolbar.h"

namespace morivo {

TGridEditing::TGridEditing(TParts parts)
    : parts_(std::move(parts)), itemEditors_(parts_.Services.Manager, parts_.Services.Window) {
    BuildLinkParts();
    BuildEditParts();
    ConnectGrid();
    ConnectItemEdit();
    ConnectFreeMemo();
    ConnectTodoPanel();
    qApp->installEventFilter(this);
}

void TGridEditing::BuildLinkParts() {
    const TWindowServices& services = parts_.Services;
    hintStack_ = std::make_unique<THintWindowStack>(parts_.Window, services.Configuration);
    hyperlink_ = std::make_unique<THyperlink>(parts_.UrlOpener ? parts_.UrlOpener : THyperlink::DesktopOpener(),
                                              [this](TDate date) { OpenDate(date); });
    linkPointer_ = new TLinkPointer(*hintStack_, services.Manager, services.Configuration, *hyperlink_, this);
    hintStack_->SetWindowCreated([this](TfrmHintWindow& popup) {
        linkPointer_->Attach(popup.HintString(), [&popup] { return popup.PopupDate().Year(); }, true);
    });
    urlToolBar_ = new TUrlToolBar(*hyperlink_, services.Configuration, &parts_.Window);
    linkLabels_ =
        new TLinkLabels(parts_.View.Grid(), services.Manager, services.Configuration, *hyperlink_, this);
}

void TGridEditing::BuildEditParts() {
    const TWindowServices& services = parts_.Services;
    TDocumentManager& manager = services.Manager;
    TPaintColorManager& colors = manager.MainDocument().PaintColors();
    auto report = [this](const std::string& removed) { ReportUnstorable(removed); };
    commands_ = new TEditCommands({parts_.View.Grid(), parts_.ItemEdit, manager, parts_.UndoBuffer, services.Window,
                                   clipboard_, report},
                                  this);
    paintToolBar_ = new TPaintToolBar(colors, &parts_.Window);
    TCellMenuTarget& menuTarget = *this;
    cellMenu_ = std::make_unique<TCellMenu>(manager, services.Configuration, *hyperlink_, colors, menuTarget);
    gridPointer_ = new TGridPointer(
        TGridPointer::TParts{parts_.View.Grid(), manager, services.Configuration, *hintStack_, *linkPointer_,
                             *hyperlink_, *linkLabels_, *cellMenu_, *commands_, parts_.Guard,
                             [this] { return paintToolBar_->PaintMode(); },
                             [this](TDate date) { PaintDay(kCurrentPaletteIndex, date); }},
        this);
}

void TGridEditing::ConnectGrid() {
    TCalendarGrid& grid = parts_.View.Grid();
    TCommandGuard& guard = parts_.Guard;
    connect(paintToolBar_, &TPaintToolBar::paintRequested, this, guard.Slot([this] { PaintCursorDay(); }));
    connect(&grid, &TCalendarGrid::cellActivated, this, guard.Slot([this] { OpenItemEditor(); }));
    const auto placeLabels = guard.Slot([this] { linkLabels_->PlaceLinkLabels(); });
    connect(&grid, &TCalendarGrid::cursorMoved, this, placeLabels);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, placeLabels);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, placeLabels);
    // A page turned by its tab leaves no editor over another month's cell.
    connect(&parts_.View.Tabs(), &QTabBar::currentChanged, this,
            guard.Slot([this] { CommitItemEditor(); }));
}

TGridEditing::~TGridEditing() = default;

void TGridEditing::ConnectItemEdit() {
    TItemEdit& itemEdit = parts_.ItemEdit;
    TCommandGuard& guard = parts_.Guard;
    linkPointer_->Attach(itemEdit, [&itemEdit] { return itemEdit.EditedDate().Year(); }, false,
                         [&itemEdit] { return itemEdit.IsOpen(); });
    connect(&itemEdit, &TItemEdit::leaveRequested, this, [this] { parts_.View.Grid().setFocus(); });
    connect(&itemEdit, &TItemEdit::focusLost, this, guard.Slot([this] {
        // A day popup taking the activation leaves the edit running.
        const bool toPopup = qobject_cast<TfrmHintWindow*>(QApplication::activeWindow()) != nullptr;
        if (!holdEditorOpen_ && !toPopup) CommitItemEditor();
    }));
    // Reported after the input that lost the characters has been handled.
    connect(&itemEdit, &TItemEdit::unstorableRemoved, this,
            guard.Slot([this](const QString& removed) { ReportUnstorable(ToStdString(removed)); }),
            Qt::QueuedConnection);
}

// Dates written without a year in a todo caption are of the year of the
// entry's last change.
void TGridEditing::ConnectTodoPanel() {
    TTodoListView& panel = parts_.TodoPanel;
    const TTodoUpdateManager& todos = parts_.Todos;
    linkPointer_->AttachList(panel, [&panel, &todos](QPoint point) -> std::optional<TLinkPointer::TCaption> {
        const int row = panel.row(panel.itemAt(point));
        if (row < 0) return std::nullopt;
        return TLinkPointer::TCaption{panel.item(row)->text(), panel.CaptionRect(row),
                                      todos.DateOfRow(panel, row).Year()};
    });
}

void TGridEditing::ConnectFreeMemo() {
    TFreeMemoEditor& freeMemo = parts_.FreeMemo;
    linkPointer_->Attach(freeMemo, [] { return TDate::Today().Year(); }, true);
    const auto refreshUrls = [this, &freeMemo](QWidget* old, QWidget*) {
        if (old == &freeMemo) urlToolBar_->RefreshUrlBox(freeMemo.Text());
    };
    connect(qApp, &QApplication::focusChanged, this, parts_.Guard.Slot(refreshUrls));
}

void TGridEditing::BuildEditMenu(QMenu& menu) { commands_->BuildEditMenu(menu); }

bool TGridEditing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &parts_.Window) {
        return hintStack_->CloseTopOnEsc();
    }
    return QObject::eventFilter(watched, event);
}

// ---- the in-place editor ----

void TGridEditing::OpenItemEditor() {
    linkLabels_->HideLinkLabels(0);
    TCalendarGrid& grid = parts_.View.Grid();
    const TDate date = grid.CursorDate();
    if (!IsInCalendarSpan(date)) return;
    const QRect cell = grid.CellRect(grid.Cursor().Column, grid.Cursor().Row);
    const QRect place = ItemEditGeometry(cell, grid.viewport()->size(), parts_.Renderer.TextLineHeight());
    parts_.ItemEdit.Open(date, parts_.Services.Manager.MainDocument().GetMemoText(date), place);
    commands_->UpdateUndoActions();
}

void TGridEditing::CommitItemEditor() {
    TItemEdit& itemEdit = parts_.ItemEdit;
    if (!itemEdit.IsOpen()) return;
    const TDate date = itemEdit.EditedDate();
    std::string text = itemEdit.MemoText();
    const bool hadFocus = itemEdit.hasFocus();
    itemEdit.Close();
    if (text != parts_.Services.Manager.MainDocument().GetMemoText(date)) {
        commands_->RecordTypedMemo(date, std::move(text));
    }
    if (hadFocus) parts_.View.Grid().setFocus();
    commands_->UpdateUndoActions();
}

void TGridEditing::DocumentReplaced() {
    hintStack_->CloseAll();
    urlToolBar_->RefreshUrlBox(parts_.FreeMemo.Text());
    commands_->UpdateUndoActions();
}

void TGridEditing::ReportUnstorable(const std::string& removed) {
    holdEditorOpen_ = true;
    parts_.ShowMessage(UnstorableCharactersMessage(removed));
    holdEditorOpen_ = false;
    if (parts_.ItemEdit.IsOpen()) parts_.ItemEdit.setFocus();
}

// A date link opened anywhere: the window comes back from the task bar.
void TGridEditing::OpenDate(TDate date) {
    QWidget& window = parts_.Window;
    if (window.isMinimized()) window.showNormal();
    parts_.View.GoToDate(date, parts_.Services.Configuration.HyperLinkWithEditMode, true);
}

// ---- painting ----

void TGridEditing::PaintCursorDay() { PaintDay(kCurrentPaletteIndex, parts_.View.Grid().CursorDate()); }

void TGridEditing::PaintDay(int paletteIndex, TDate date) {
    TPaintColorManager& colors = parts_.Services.Manager.MainDocument().PaintColors();
    morivo::PaintDay(colors, parts_.Services.Window, parts_.UndoBuffer, paletteIndex, date);
    commands_->UpdateUndoActions();
}

void TGridEditing::PickDayColors(TDate date) {
    parts_.Services.Manager.MainDocument().PaintColors().PickDayColors(date);
    paintToolBar_->RefreshBoxes();
}

// ---- the cell menu ----

void TGridEditing::OpenMenuLink(int index) { hyperlink_->OpenMenuLink(index); }

void TGridEditing::CutMemo(TDate date) { commands_->CutDay(date); }
void TGridEditing::CopyMemo(TDate date) { commands_->CopyDay(date); }
void TGridEditing::PasteMemo(TDate date) { commands_->PasteDay(date); }
void TGridEditing::AppendPasteMemo(TDate date) { commands_->AppendPasteDay(date); }
void TGridEditing::CopyDayText(TDate date) { commands_->CopyDayText(date); }

bool TGridEditing::CanEditRangeItems() const { return itemEditors_.CanEditRangeItems(); }

void TGridEditing::EditRangeItem(const TRangeItem& item) { itemEditors_.EditRangeItem(item); }

void TGridEditing::NewRangeItem(TDate start) { itemEditors_.NewRangeItem(start); }

bool TGridEditing::CanEditSeriesItems() const { return itemEditors_.CanEditSeriesItems(); }

void TGridEditing::ExcludeSeriesDate(TSeriesItem& item, TDate date) {
    if (!CanEditSeriesItems()) return;
    itemEditors_.ExcludeSeriesDate(item, date);
    parts_.RefreshStatusBar();
}

void TGridEditing::AddDateToSeries(TDate date) {
    if (!CanEditSeriesItems()) return;
    itemEditors_.AddDateToSeries(date);
    parts_.RefreshStatusBar();
}

void TGridEditing::AddWeekdayToSeries(std::chrono::weekday weekday, TDate month) {
    if (!CanEditSeriesItems()) return;
    itemEditors_.AddWeekdayToSeries(weekday, month);
    parts_.RefreshStatusBar();
}

}  // namespace morivo
