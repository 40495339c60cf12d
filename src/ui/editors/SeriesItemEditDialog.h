#pragma once
// The series editor: every series item of the main document as one tree,
// an item's conditions beneath it, with buttons, keys, a context menu and
// drag and drop to add, edit, copy, delete and rearrange them.  The tree
// is a working copy (TSeriesItemTree) written into the items when the
// editor closes; closing is refused while a condition refers to its own
// item or to one that is not above it.
//
// The editor follows the document manager's main document: it takes the
// document's series items anew whenever it is used, so a document opened
// or started in between is never edited through an earlier one's list.
// Previews of the property dialogs run on the manager's series engine,
// which the window keeps reset while the editor is in use.

#include <QDialog>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "lib/CalendarDate.h"
#include "series/SeriesItemTree.h"
#include "ui/common/WindowServices.h"

class QKeyEvent;
class QMenu;
class QMimeData;
class QToolButton;

namespace morivo {

class TAsker;
class TCalendarConfiguration;
class TDocumentManager;
class TfrmDayConditionPropertyEditDialog;
class TfrmLogicalExprPropertyEditDialog;
class TfrmSeriesItemPropertyEditDialog;
class TfrmSeriesItemSelectDialog;

// The tree view: starts drags of conditions, accepts drops on other nodes
// (a copy while Ctrl is held) and scrolls near its edges while dragging.
class TSeriesTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr const char* kMimeType = "application/x-morivo-series-node";
    static constexpr int kScrollMargin = 24;

    explicit TSeriesTreeWidget(QWidget* parent = nullptr);
    // The node a tree entry stands for.
    static TSeriesTreeNode* NodeOf(const QTreeWidgetItem* item);
    // What a drag of the node carries: the node's mark, taken back only
    // while that node is in this tree.
    static QMimeData* DragData(const TSeriesTreeNode& node);
    // The next press starts no drag (set after a double click that edited).
    void SuppressNextDrag() { suppressDrag_ = true; }

signals:
    void nodeDropped(morivo::TSeriesTreeNode* dragged, morivo::TSeriesTreeNode* target, bool copy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The dragged node, when it is one of this tree's.
    TSeriesTreeNode* DraggedNode(const QDropEvent& event) const;
    // The target under the point when the dragged node may go there.
    TSeriesTreeNode* AcceptedTarget(const QDropEvent& event) const;

    bool suppressDrag_ = false;
};

class TfrmSeriesItemEditDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kReferenceProblemHead =
        "以下の項目が，自分より優先度が下の予定，もしくは自分自身を参照しています．"
        "参照される側の予定は，参照する側の予定よりもツリーの並び順で上側に設定してください．\r\n\r\n";

    // Every change marks the document modified through the services'
    // window, and keys the editor does not take itself go to the window's
    // shortcuts for dialogs first.
    TfrmSeriesItemEditDialog(const TWindowServices& services, QWidget* parent = nullptr);
    ~TfrmSeriesItemEditDialog() override;

    // Shows the editor modally on the main document's items.  The caller
    // resets the series view before and rebuilds it after.
    void ShowEditor();
    // The cell menu's operations; true when the document changed.
    bool ExcludeDate(TSeriesItem& item, TDate date);
    bool AddDateToItem(TDate date);
    bool AddWeekdayToItem(std::chrono::weekday weekday, TDate date);

    // The first date of the previews (today unless set).
    void SetPreviewStart(TDate date) { previewStart_ = date; }

    // Parts for tests and for the main window.
    TSeriesItemTree& Tree() { return tree_; }
    TSeriesTreeWidget& TreeWidget() const { return *treeWidget_; }
    TfrmDayConditionPropertyEditDialog& ConditionDialog();
    TfrmLogicalExprPropertyEditDialog& LogicalDialog();
    TfrmSeriesItemPropertyEditDialog& ItemDialog();
    TfrmSeriesItemSelectDialog& SelectDialog() const { return *selectDialog_; }
    // The entries of the context menu over a node (none: empty space).
    void FillContextMenu(QMenu& menu, TSeriesTreeNode* node);
    TSeriesTreeNode* SelectedNode() const;
    void SelectNode(const TSeriesTreeNode* node);

    // The commands behind the buttons, keys and menu entries.
    void AddItem();
    void AddDayCondition();
    void AddLogicalNode();
    void EditSelected();
    void DuplicateSelected();
    void DeleteSelected();
    void MoveSelected(bool (TSeriesItemTree::*move)(TSeriesTreeNode&));
    void DropNode(TSeriesTreeNode* dragged, TSeriesTreeNode* target, bool copy);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildButtons(QLayout& layout);
    // Takes the main document's items anew.
    void BindDocument();
    // Shows the tree again, keeping what was expanded, and selects the node.
    void RefreshTree(const TSeriesTreeNode* select);
    void AddTreeItems(QTreeWidgetItem* parent, const TSeriesTreeNode& node, const std::vector<const void*>& expanded);
    void UpdateButtons();
    void Changed(const TSeriesTreeNode* select);
    bool EditNode(TSeriesTreeNode& node);
    // Offers the tree's items as references and loads the node (none: new).
    void LoadConditionDialog(const TDayConditionNode* node);
    void PreviewCondition(const TSeriesTreeNode& place, bool isNew);
    std::unique_ptr<TDayConditionNode> NewYearCondition(TDate date) const;
    bool AppendAndShow(TSeriesItem& item, std::unique_ptr<TDayConditionNode> condition);
    std::vector<TDate> PreviewDates(const std::function<void(class TSeriesTrial&)>& tryValues,
                                    const TSeriesTreeNode& itemNode) const;

    TDocumentManager& manager_;
    const TCalendarConfiguration& configuration_;
    TAsker& asker_;
    TWindowHost& window_;
    TSeriesItemTree tree_;
    TSeriesTreeWidget* treeWidget_;
    QToolButton* moveUpButton_;
    QToolButton* moveDownButton_;
    QToolButton* moveLeftButton_;
    QToolButton* moveRightButton_;
    std::vector<QToolButton*> nodeButtons_;  // need a selected node
    std::unique_ptr<TfrmDayConditionPropertyEditDialog> conditionDialog_;
    std::unique_ptr<TfrmLogicalExprPropertyEditDialog> logicalDialog_;
    std::unique_ptr<TfrmSeriesItemPropertyEditDialog> itemDialog_;
    TfrmSeriesItemSelectDialog* selectDialog_;
    TDate previewStart_;
};

}  // namespace morivo
