#pragma once
// The editing of days on the main window's grid, and the links and popups
// around it: one object that the window owns and that owns the parts: the
// popup stack, the link opener and the link handling of the grid and the text controls, the
// Edit menu's commands, the paint tool, the URL toolbar, the link labels and
// the cell menu.  It opens the in-place editor on the cursor's day and
// stores it when it closes.
//
// The editors of range and series items belong to other parts of the
// window; until they are given (SetItemEditors), their menu entries are
// disabled (ItemEditorEntries.h).

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ui/common/QtClipboardText.h"
#include "ui/common/WindowServices.h"
#include "ui/editing/CellMenu.h"
#include "ui/editing/ItemEditorEntries.h"
#include "ui/links/LinkOpener.h"

class QMenu;

namespace morivo {

class TCalendarView;
class TCellRenderer;
class TCommandGuard;
class TEditCommands;
class TFreeMemoEditor;
class TGridPointer;
class THintWindowStack;
class TItemEdit;
class TLinkLabels;
class TLinkPointer;
class TPaintToolBar;
class TTodoListView;
class TTodoUpdateManager;
class TUndoBuffer;
class TUrlToolBar;

class TGridEditing : public QObject, private TCellMenuTarget {
    Q_OBJECT
public:
    // The window's parts it works on; none is owned.
    struct TParts {
        TWindowServices Services;
        QWidget& Window;  // the popups' owner and the toolbars' parent
        TCalendarView& View;
        TCellRenderer& Renderer;
        TCommandGuard& Guard;
        TUndoBuffer& UndoBuffer;
        TTodoListView& TodoPanel;
        const TTodoUpdateManager& Todos;
        TFreeMemoEditor& FreeMemo;
        TItemEdit& ItemEdit;
        THyperlink::TUrlOpener UrlOpener;
        // Shows an information message.
        std::function<void(const std::string& text)> ShowMessage;
        std::function<void()> RefreshStatusBar;
    };

    explicit TGridEditing(TParts parts);
    ~TGridEditing() override;

    // Adds the Edit menu's entries.
    void BuildEditMenu(QMenu& menu);
    TPaintToolBar& PaintToolBar() const { return *paintToolBar_; }
    TUrlToolBar& UrlToolBar() const { return *urlToolBar_; }
    void SetItemEditors(TItemEditors editors) { itemEditors_.SetEditors(std::move(editors)); }

    // Opens the in-place editor on the cursor's day (nothing outside
    // 1980..2099).
    void OpenItemEditor();
    // Stores the editor's text when it differs from the memo, then closes it.
    void CommitItemEditor();
    // Another document was opened or a new one started (the window has
    // emptied the undo buffer): the popups close, the URL box takes the new
    // free memo's links.
    void DocumentReplaced();

    TEditCommands& Commands() const { return *commands_; }
    THyperlink& Hyperlink() const { return *hyperlink_; }
    THintWindowStack& HintStack() const { return *hintStack_; }
    TLinkPointer& LinkPointer() const { return *linkPointer_; }
    TLinkLabels& LinkLabels() const { return *linkLabels_; }
    TCellMenu& CellMenu() const { return *cellMenu_; }
    TGridPointer& GridPointer() const { return *gridPointer_; }

protected:
    // Esc closes the top popup before any control of the window sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLinkParts();
    void BuildEditParts();
    void ConnectGrid();
    void ConnectItemEdit();
    void ConnectFreeMemo();
    void ConnectTodoPanel();
    void OpenDate(TDate date);
    void ReportUnstorable(const std::string& removed);
    void PaintCursorDay();

    // ---- TCellMenuTarget ----
    void OpenMenuLink(int index) override;
    bool CanEditRangeItems() const override;
    void EditRangeItem(const TRangeItem& item) override;
    void NewRangeItem(TDate start) override;
    void PaintDay(int paletteIndex, TDate date) override;
    void PickDayColors(TDate date) override;
    void CutMemo(TDate date) override;
    void CopyMemo(TDate date) override;
    void PasteMemo(TDate date) override;
    void AppendPasteMemo(TDate date) override;
    void CopyDayText(TDate date) override;
    bool CanEditSeriesItems() const override;
    void ExcludeSeriesDate(TSeriesItem& item, TDate date) override;
    void AddDateToSeries(TDate date) override;
    void AddWeekdayToSeries(std::chrono::weekday weekday, TDate month) override;

    TParts parts_;
    TQtClipboardText clipboard_;
    std::unique_ptr<THintWindowStack> hintStack_;
    std::unique_ptr<THyperlink> hyperlink_;
    TLinkPointer* linkPointer_;
    TEditCommands* commands_;
    TPaintToolBar* paintToolBar_;
    TUrlToolBar* urlToolBar_;
    TLinkLabels* linkLabels_;
    std::unique_ptr<TCellMenu> cellMenu_;
    TGridPointer* gridPointer_;
    TItemEditorEntries itemEditors_;
    bool holdEditorOpen_ = false;  // a message about the editor's text is shown
};

}  // namespace morivo
