#pragma once
// A todo list: one row per entry with its done mark as a check box; rows of
// referenced files on a grey background and not editable.  Every change the
// user makes goes to the todo update manager, which keeps all lists alike.
// Its context menu TodoPopupMenu has the fixed entries below and, while it
// is open, one entry per link of the selected row's entry.

#include <QListWidget>
#include <vector>

#include "core/document/TodoRows.h"

class QAction;
class QMenu;

namespace morivo {

class TTodoUpdateManager;

class TTodoListView : public QListWidget {
    Q_OBJECT
public:
    // The background of rows of referenced files.
    static constexpr QRgb kReferencedRowColor = qRgb(0xC8, 0xC8, 0xC8);

    // Registers itself with the manager, which fills it.
    explicit TTodoListView(TTodoUpdateManager& manager, QWidget* parent = nullptr);

    // ---- rows, for the manager ----

    void SetRows(const std::vector<TTodoRow>& rows);
    std::vector<TTodoRow> Rows() const;
    TTodoRow RowAt(int row) const;
    // -1 when no row holds the entry.
    int RowOf(const TTodoItem& item) const;
    void InsertRow(int index, TTodoRow row);
    // Caption and check from the row's entry.
    void ShowEntry(int row);
    // Where the row's caption is drawn, right of its check (viewport
    // coordinates).
    QRect CaptionRect(int row) const;

    // ---- commands of the menu (and of a dialog's buttons) ----

    void AddNewItem();
    void EditSelected();
    void DeleteSelected();
    void MoveSelectedUp() { MoveSelected(-1); }
    void MoveSelectedDown() { MoveSelected(+1); }

    QMenu& PopupMenu() const { return *popupMenu_; }
    // The number of entries of the menu that stay when it is built anew.
    int FixedMenuEntryCount() const { return fixedEntries_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildPopupMenu();
    void RowChanged(QListWidgetItem* item);
    void MoveSelected(int direction);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    TTodoUpdateManager& manager_;
    QMenu* popupMenu_ = nullptr;
    int fixedEntries_ = 0;
    bool filling_ = false;  // the program sets rows: no change to report
};

}  // namespace morivo
