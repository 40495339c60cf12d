/*
 * Hosts the series editor and its tree view. The dialog binds a TSeriesItemTree working copy to
 * the main document's series items. It mirrors every node into a QTreeWidgetItem that stores the
 * node's address, and turns buttons, keys, context-menu entries and drops into tree_ commands.
 * Each command that changes the tree ends in Changed, which rebuilds the whole widget, reselects a
 * node and marks the window modified. Property dialogs are built on first use and get preview
 * closures that try their values on a TSeriesTrial copy. done keeps the dialog open while
 * CheckReferences reports problems; otherwise it writes the tree into the model.
 */
#include "ui/editors/SeriesItemEditDialog.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "series/SeriesTrial.h"
#include "ui/common/DialogCommands.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"
#include "ui/editors/DayConditionPropertyEditDialog.h"
#include "ui/editors/LogicalExprPropertyEditDialog.h"
#include "ui/editors/SeriesItemPropertyEditDialog.h"
#include "ui/editors/SeriesItemSelectDialog.h"
#include "ui/editors/SeriesNodeIcons.h"
#include "ui/editors/SeriesPreviewList.h"

namespace morivo {

// ---- TSeriesTreeWidget ----

TSeriesTreeWidget::TSeriesTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("SeriesItemTree");
    setHeaderHidden(true);
    // Labels are never edited in place; every edit goes through a property dialog.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setDragEnabled(true);
    setAcceptDrops(true);
    // dropEvent is overridden and never calls the base handler, so Qt never moves items itself; a
    // drop only emits nodeDropped.
    setDragDropMode(QAbstractItemView::DragDrop);
    setAutoScroll(true);
    // Pixel band near the edges in which a drag scrolls the view; dragMoveEvent calls the base
    // handler so this takes effect.
    setAutoScrollMargin(kScrollMargin);
}

// Reads back the address AddTreeItems stored in column 0's UserRole; a null item gives null. The
// pointer is only meaningful while tree_ still owns that node, which is why the widget is rebuilt
// after every change.
TSeriesTreeNode* TSeriesTreeWidget::NodeOf(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<TSeriesTreeNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TSeriesTreeWidget::mousePressEvent(QMouseEvent* event) {
    // The flag is read and cleared before the base handler runs, so it affects exactly one press.
    const bool suppress = suppressDrag_;
    suppressDrag_ = false;
    QTreeWidget::mousePressEvent(event);
    // A right click selects too; a press right after an editing double
    // click starts no drag.
    if (event->button() == Qt::RightButton) setCurrentItem(itemAt(event->position().toPoint()));
    // Dropping the view state the base press set up keeps the following mouse moves from turning
    // into a drag.
    if (suppress) setState(QAbstractItemView::NoState);
}

// The payload is the node's address as decimal text; QDrag takes ownership of the returned
// QMimeData.
QMimeData* TSeriesTreeWidget::DragData(const TSeriesTreeNode& node) {
    auto* data = new QMimeData;
    data->setData(kMimeType, QByteArray::number(reinterpret_cast<quintptr>(&node)));
    return data;
}

// The supported actions are ignored. Only condition nodes drag, so series items themselves cannot
// be dragged. Move is the default action, and Ctrl turns it into a copy.
void TSeriesTreeWidget::startDrag(Qt::DropActions) {
    TSeriesTreeNode* node = NodeOf(currentItem());
    if (!node || !node->IsCondition()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData(*node));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// Rejects other formats and text that does not parse as a number. It then scans every item on each
// call, so the cost grows with the tree's size on every drag move.
TSeriesTreeNode* TSeriesTreeWidget::DraggedNode(const QDropEvent& event) const {
    if (!event.mimeData()->hasFormat(kMimeType)) return nullptr;
    bool ok = false;
    const quintptr mark = event.mimeData()->data(kMimeType).toULongLong(&ok);
    if (!ok) return nullptr;
    // Only a node still shown here is taken: the mark is compared, never followed.
    for (QTreeWidgetItemIterator it(const_cast<TSeriesTreeWidget*>(this)); *it; ++it)
        if (reinterpret_cast<quintptr>(NodeOf(*it)) == mark) return NodeOf(*it);
    return nullptr;
}

// The copy mode comes from Ctrl at the moment of this event, and CanDrop decides whether the
// dragged node may go onto the target in that mode. A point over empty space has no target and
// gives null.
TSeriesTreeNode* TSeriesTreeWidget::AcceptedTarget(const QDropEvent& event) const {
    const TSeriesTreeNode* dragged = DraggedNode(event);
    TSeriesTreeNode* target = NodeOf(itemAt(event.position().toPoint()));
    const bool copy = event.modifiers().testFlag(Qt::ControlModifier);
    return dragged && target && TSeriesItemTree::CanDrop(*dragged, *target, copy) ? target : nullptr;
}

void TSeriesTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Entering accepts any drag of a node shown here, even over no valid target; dragMoveEvent
    // then narrows it per position.
    if (DraggedNode(*event)) event->acceptProposedAction();
    else event->ignore();
}

void TSeriesTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    // The base call runs first only for its autoscroll; the accept or ignore below replaces its
    // decision.
    QTreeWidget::dragMoveEvent(event);  // scrolls near the edges
    if (AcceptedTarget(*event)) {
        // Uses the same Ctrl rule as AcceptedTarget and dropEvent, so the cursor shows what the
        // drop will actually do.
        event->setDropAction(event->modifiers().testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TSeriesTreeWidget::dropEvent(QDropEvent* event) {
    // The target is worked out again at the drop position rather than reused from the last move.
    TSeriesTreeNode* target = AcceptedTarget(*event);
    if (!target) {
        event->ignore();
        return;
    }
    const bool copy = event->modifiers().testFlag(Qt::ControlModifier);
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    // DraggedNode is non-null here because AcceptedTarget succeeded; the receiving slot makes the
    // change.
    emit nodeDropped(DraggedNode(*event), target, copy);
}

// ---- the editor ----

namespace {

// The button has no parent; adding it to a layout reparents it to the dialog.
QToolButton* NewButton(const char* name, const QString& caption) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

TfrmSeriesItemEditDialog::TfrmSeriesItemEditDialog(const TWindowServices& services, QWidget* parent)
    : QDialog(parent),
      manager_(services.Manager),
      configuration_(services.Configuration),
      asker_(services.Asker),
      window_(services.Window),
      previewStart_(TDate::Today()) {
    setObjectName("frmSeriesItemEditDialog");
    setWindowTitle("周期予定");
    resize(560, 480);
    auto* layout = new QVBoxLayout(this);
    auto* buttonRow = new QHBoxLayout;
    BuildButtons(*buttonRow);
    layout->addLayout(buttonRow);
    treeWidget_ = new TSeriesTreeWidget;
    layout->addWidget(treeWidget_);
    // The filter sees the tree's key presses before the tree does, so Return, Enter, Delete and
    // Ctrl+N never reach its own handling.
    treeWidget_->installEventFilter(this);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto* closeButton = new QPushButton("閉じる");
    closeButton->setObjectName("CloseBtn");
    // With auto-default off, the Close button never becomes the default button that Return would
    // press.
    closeButton->setAutoDefault(false);
    // QDialog::reject ends in done, so closing with this button still passes the reference check.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    closeRow->addWidget(closeButton);
    layout->addLayout(closeRow);
    // Built eagerly and owned through its Qt parent, unlike the lazily built property dialogs.
    selectDialog_ = new TfrmSeriesItemSelectDialog(asker_, this);

    connect(treeWidget_, &QTreeWidget::currentItemChanged, this, &TfrmSeriesItemEditDialog::UpdateButtons);
    connect(treeWidget_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        TSeriesTreeNode* node = TSeriesTreeWidget::NodeOf(item);
        // Only day conditions edit on double click; other nodes keep the tree's default
        // double-click behaviour.
        if (!node || node->Kind() != TSeriesNodeKind::Day) return;
        // Set before the modal edit, so the first press on the tree afterwards starts no drag.
        treeWidget_->SuppressNextDrag();
        EditSelected();
    });
    connect(treeWidget_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu;
        // With a node under the point, FillContextMenu makes it current first, so the entries act
        // on it.
        FillContextMenu(menu, TSeriesTreeWidget::NodeOf(treeWidget_->itemAt(point)));
        menu.exec(treeWidget_->viewport()->mapToGlobal(point));
    });
    connect(treeWidget_, &TSeriesTreeWidget::nodeDropped, this, &TfrmSeriesItemEditDialog::DropNode);
}

TfrmSeriesItemEditDialog::~TfrmSeriesItemEditDialog() = default;

void TfrmSeriesItemEditDialog::BuildButtons(QLayout& layout) {
    // Buttons marked needsNode are collected in nodeButtons_ and enabled only while a node is
    // selected.
    const auto add = [&](const char* name, const QString& caption, auto slot, bool needsNode) {
        QToolButton* button = NewButton(name, caption);
        connect(button, &QToolButton::clicked, this, slot);
        layout.addWidget(button);
        if (needsNode) nodeButtons_.push_back(button);
        return button;
    };
    // Adding a series item is the only command that needs no selection.
    add("ItemAddBtn", "予定の追加", [this] { AddItem(); }, false);
    add("ConditionAddBtn", "条件の追加", [this] { AddDayCondition(); }, true);
    add("AddNewExprBtn", "条件式の追加", [this] { AddLogicalNode(); }, true);
    add("EditNodeBtn", "編集", [this] { EditSelected(); }, true);
    add("CopyNodeBtn", "複製", [this] { DuplicateSelected(); }, true);
    add("DeleteConditionBtn", "削除", [this] { DeleteSelected(); }, true);
    // Each arrow passes a TSeriesItemTree member function to MoveSelected, which applies it to the
    // selected node.
    moveUpButton_ = add("MoveUpBtn", "↑", [this] { MoveSelected(&TSeriesItemTree::MoveUp); }, true);
    moveDownButton_ = add("MoveDownBtn", "↓", [this] { MoveSelected(&TSeriesItemTree::MoveDown); }, true);
    moveLeftButton_ = add("MoveLeftBtn", "←", [this] { MoveSelected(&TSeriesItemTree::MoveLeft); }, true);
    moveRightButton_ = add("MoveRightBtn", "→", [this] { MoveSelected(&TSeriesItemTree::MoveRight); }, true);
    // The tooltip is chosen by comparing the button's pointer with the four stored arrow buttons.
    for (QToolButton* arrow : {moveUpButton_, moveDownButton_, moveLeftButton_, moveRightButton_})
        arrow->setToolTip(arrow == moveUpButton_ ? "上へ" : arrow == moveDownButton_ ? "下へ"
                          : arrow == moveLeftButton_ ? "外へ" : "直前の条件式の中へ");
}

// Built on the first call and kept for later ones; the same lazy pattern applies to the other two
// property dialogs.
TfrmDayConditionPropertyEditDialog& TfrmSeriesItemEditDialog::ConditionDialog() {
    if (!conditionDialog_) conditionDialog_ = std::make_unique<TfrmDayConditionPropertyEditDialog>(configuration_, manager_, asker_, this);
    return *conditionDialog_;
}

TfrmLogicalExprPropertyEditDialog& TfrmSeriesItemEditDialog::LogicalDialog() {
    if (!logicalDialog_) logicalDialog_ = std::make_unique<TfrmLogicalExprPropertyEditDialog>(this);
    return *logicalDialog_;
}

TfrmSeriesItemPropertyEditDialog& TfrmSeriesItemEditDialog::ItemDialog() {
    if (!itemDialog_) itemDialog_ = std::make_unique<TfrmSeriesItemPropertyEditDialog>(configuration_, manager_, asker_, this);
    return *itemDialog_;
}

// ---- the tree view ----

void TfrmSeriesItemEditDialog::BindDocument() {
    // The items are taken anew on every bind. The first series item is selected, or nothing when
    // the list is empty.
    tree_.Bind(manager_.MainDocument().SeriesItems());
    RefreshTree(tree_.ItemCount() > 0 ? tree_.ItemNode(0) : nullptr);
}

void TfrmSeriesItemEditDialog::RefreshTree(const TSeriesTreeNode* select) {
    // Blocking signals stops clear() and the rebuild from firing currentItemChanged on a
    // half-built tree; UpdateButtons is called explicitly at the end instead.
    const QSignalBlocker blocker(treeWidget_);
    treeWidget_->clear();
    // Top-level entries follow tree_'s item order, and each entry's subtree is added recursively
    // beneath it.
    for (int i = 0; i < tree_.ItemCount(); ++i) AddTreeItems(nullptr, *tree_.ItemNode(i), {});
    treeWidget_->expandAll();
    SelectNode(select);
    UpdateButtons();
}

void TfrmSeriesItemEditDialog::AddTreeItems(QTreeWidgetItem* parent, const TSeriesTreeNode& node,
                                            const std::vector<const void*>&) {
    // A null parent makes a top-level entry.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeWidget_);
    item->setText(0, ToQString(node.Label()));
    item->setIcon(0, SeriesNodeIcon(SeriesNodeIconIndex(node)));
    // The address is stored as an integer and read back by NodeOf; it is valid only until tree_
    // changes.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    for (int i = 0; i < node.ChildCount(); ++i) AddTreeItems(item, *node.Child(i), {});
}

TSeriesTreeNode* TfrmSeriesItemEditDialog::SelectedNode() const {
    return TSeriesTreeWidget::NodeOf(treeWidget_->currentItem());
}

// The scan is linear. Every entry carries a node, so a null or vanished node matches nothing and
// the selection is cleared.
void TfrmSeriesItemEditDialog::SelectNode(const TSeriesTreeNode* node) {
    for (QTreeWidgetItemIterator it(treeWidget_); *it; ++it) {
        if (TSeriesTreeWidget::NodeOf(*it) == node) {
            treeWidget_->setCurrentItem(*it);
            treeWidget_->scrollToItem(*it);
            UpdateButtons();
            return;
        }
    }
    treeWidget_->setCurrentItem(nullptr);
    UpdateButtons();
}

// All node buttons, up and down included, depend only on whether a node is selected; left and
// right also ask the tree.
void TfrmSeriesItemEditDialog::UpdateButtons() {
    const TSeriesTreeNode* node = SelectedNode();
    for (QToolButton* button : nodeButtons_) button->setEnabled(node != nullptr);
    moveLeftButton_->setEnabled(node && TSeriesItemTree::CanMoveLeft(*node));
    moveRightButton_->setEnabled(node && TSeriesItemTree::CanMoveRight(*node));
}

// The node to select must still be in tree_, or be null.
void TfrmSeriesItemEditDialog::Changed(const TSeriesTreeNode* select) {
    RefreshTree(select);
    window_.MarkModified();
}

// ---- commands ----

std::vector<TDate> TfrmSeriesItemEditDialog::PreviewDates(const std::function<void(TSeriesTrial&)>& tryValues,
                                                          const TSeriesTreeNode& itemNode) const {
    // The trial is built from the working tree and the item's node. tryValues edits only the
    // trial, then dates are searched from previewStart_ using the preview list's count and search
    // span. tree_ itself is never touched.
    TSeriesTrial trial(tree_, itemNode);
    tryValues(trial);
    return trial.NextDates(manager_.SeriesManager(), previewStart_, TSeriesPreviewList::kDateCount,
                           TSeriesPreviewList::kSearchDays);
}

void TfrmSeriesItemEditDialog::LoadConditionDialog(const TDayConditionNode* node) {
    auto& dialog = ConditionDialog();
    std::vector<std::pair<std::string, TSeriesItem*>> choices;
    // Every series item in tree order is offered as a reference, listed by its name.
    for (TSeriesItem* item : tree_.Items()) choices.emplace_back(item->Name(), item);
    dialog.SetReferenceChoices(std::move(choices));
    dialog.Load(node);
}

// The preview tries the dialog's values on a copy: in place of the edited
// condition, or as a new condition where it would be added.
void TfrmSeriesItemEditDialog::PreviewCondition(const TSeriesTreeNode& place, bool isNew) {
    auto& dialog = ConditionDialog();
    // For a day condition the new node would go beside it, under its parent; for an item or
    // expression node it would go inside the node itself.
    const TSeriesTreeNode* parent = place.Kind() == TSeriesNodeKind::Day ? place.Parent() : &place;
    // The closure holds references to the dialog and place, so callers clear it with
    // SetPreview(nullptr) once exec returns.
    dialog.SetPreview([this, &dialog, &place, parent, isNew] {
        return PreviewDates(
            [&](TSeriesTrial& trial) {
                auto added = std::make_unique<TDayConditionNode>();
                // When editing, the dialog's values go into the trial's copy of the node; a copy
                // that is not a day condition makes the preview try nothing.
                auto* copy = isNew ? added.get() : dynamic_cast<TDayConditionNode*>(trial.CopyOf(place));
                if (!copy) return;
                dialog.Store(*copy);
                // The reference is redirected from the real item to the trial's counterpart, so
                // the preview evaluates against the copy.
                copy->SetReferItem(trial.MapItem(copy->ReferItem()));
                // The new node is moved in only after Store, so the pointer filled above still
                // designates it.
                if (isNew) trial.Add(*parent, std::move(added));
            },
            *place.ItemNode());
    });
}

void TfrmSeriesItemEditDialog::AddItem() {
    auto& dialog = ItemDialog();
    // A new item has no node yet, so there is nothing to preview.
    dialog.Load(nullptr);
    dialog.SetPreview(nullptr);
    if (dialog.exec() != QDialog::Accepted) return;
    // The item is created in the document's list first; the tree then gets its node, which becomes
    // the selection.
    TSeriesItem& item = *tree_.List()->AddNew();
    dialog.Store(item);
    Changed(tree_.AddItemNode(item));
}

void TfrmSeriesItemEditDialog::AddDayCondition() {
    TSeriesTreeNode* selected = SelectedNode();
    if (!selected) return;
    LoadConditionDialog(nullptr);
    PreviewCondition(*selected, true);
    const bool accepted = ConditionDialog().exec() == QDialog::Accepted;
    // The preview is cleared right after exec, before its captured references could go stale.
    ConditionDialog().SetPreview(nullptr);
    if (!accepted) return;
    auto node = std::make_unique<TDayConditionNode>();
    ConditionDialog().Store(*node);
    // Where the condition lands relative to the selection is decided by AddCondition.
    Changed(tree_.AddCondition(*selected, std::move(node)));
}

void TfrmSeriesItemEditDialog::AddLogicalNode() {
    TSeriesTreeNode* selected = SelectedNode();
    if (!selected) return;
    LogicalDialog().Load(nullptr);
    if (LogicalDialog().exec() != QDialog::Accepted) return;
    auto node = std::make_unique<TLogicalExprNode>();
    LogicalDialog().Store(*node);
    Changed(tree_.AddCondition(*selected, std::move(node)));
}

void TfrmSeriesItemEditDialog::EditSelected() {
    TSeriesTreeNode* node = SelectedNode();
    if (node && EditNode(*node)) {
        tree_.ReleaseUnreferencedItems();
        Changed(node);
    }
}

bool TfrmSeriesItemEditDialog::EditNode(TSeriesTreeNode& node) {
    // Item nodes take the first branch and day conditions the second; any other node is edited as
    // a logical expression, without a preview.
    if (TSeriesItem* item = node.IsItem() ? node.Item() : nullptr) {
        auto& dialog = ItemDialog();
        dialog.Load(item);
        dialog.SetPreview([this, &dialog, &node] {
            // The preview writes into the trial's item, and the real item is written only on
            // acceptance.
            return PreviewDates([&](TSeriesTrial& trial) { dialog.Store(trial.Item()); }, node);
        });
        const bool accepted = dialog.exec() == QDialog::Accepted;
        dialog.SetPreview(nullptr);
        if (accepted) dialog.Store(*item);
        return accepted;
    }
    if (TDayConditionNode* day = node.Day()) {
        LoadConditionDialog(day);
        PreviewCondition(node, false);
        const bool accepted = ConditionDialog().exec() == QDialog::Accepted;
        ConditionDialog().SetPreview(nullptr);
        if (accepted) ConditionDialog().Store(*day);
        return accepted;
    }
    LogicalDialog().Load(node.Logical());
    if (LogicalDialog().exec() != QDialog::Accepted) return false;
    LogicalDialog().Store(*node.Logical());
    return true;
}

void TfrmSeriesItemEditDialog::DuplicateSelected() {
    TSeriesTreeNode* node = SelectedNode();
    if (!node) return;
    // Duplicate returns the new copy, which becomes the selection.
    Changed(&tree_.Duplicate(*node));
}

void TfrmSeriesItemEditDialog::DeleteSelected() {
    TSeriesTreeNode* node = SelectedNode();
    if (!node) return;
    const QString question = ToQString(node->Label()) + " を削除します．よろしいですか？";
    if (asker_.Ask(this, question, TQuestionButtons::OkCancel) != TAnswer::Ok) return;
    // The parent is read before Delete frees the node. Deleting a condition selects its parent;
    // deleting an item selects nothing.
    const TSeriesTreeNode* parent = node->Parent();
    const TSeriesTreeNode* select = node->IsItem() ? nullptr : parent;
    tree_.Delete(*node);
    manager_.MainDocument().DropLostSeriesReferences();
    Changed(select);
}

void TfrmSeriesItemEditDialog::MoveSelected(bool (TSeriesItemTree::*move)(TSeriesTreeNode&)) {
    TSeriesTreeNode* node = SelectedNode();
    // The move reports whether anything moved; when nothing did, the tree is not refreshed or
    // marked modified.
    if (node && (tree_.*move)(*node)) Changed(node);
}

void TfrmSeriesItemEditDialog::DropNode(TSeriesTreeNode* dragged, TSeriesTreeNode* target, bool copy) {
    if (!dragged || !target) return;
    // A copy selects the new node, or nothing happens when DropCopy gives null. A move keeps the
    // dragged node's identity, so that node stays selected.
    if (copy) {
        if (TSeriesTreeNode* added = tree_.DropCopy(*dragged, *target)) Changed(added);
    } else if (tree_.DropMove(*dragged, *target)) {
        Changed(dragged);
    }
}

void TfrmSeriesItemEditDialog::FillContextMenu(QMenu& menu, TSeriesTreeNode* node) {
    if (node) {
        // Right-clicking a node makes it current, so every entry below acts on it.
        SelectNode(node);
        // The key shown here is also handled directly by eventFilter while the tree has focus.
        menu.addAction("編集(&E)", QKeySequence(Qt::Key_Return), this, [this] { EditSelected(); });
        menu.addAction("条件の追加(&C)", this, [this] { AddDayCondition(); });
        menu.addAction("条件式の追加(&G)", this, [this] { AddLogicalNode(); });
    }
    // Adding a series item is offered even over empty space, the only entry there.
    menu.addAction("周期予定の追加(&A)", QKeySequence("Ctrl+N"), this, [this] { AddItem(); });
    if (!node) return;
    menu.addSeparator();
    menu.addAction("ノードの複製(&D)", this, [this] { DuplicateSelected(); });
    menu.addSeparator();
    menu.addAction("削除", QKeySequence(QKeySequence::Delete), this, [this] { DeleteSelected(); });
}

bool TfrmSeriesItemEditDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses sent to the tree are handled here; everything else goes to the base filter.
    if (watched != treeWidget_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: EditSelected(); return true;
        case Qt::Key_Delete: DeleteSelected(); return true;
        case Qt::Key_N:
            if (ctrl) AddItem();
            return true;  // N alone does nothing (no search by first letter)
        default: return QDialog::eventFilter(watched, event);
    }
}

void TfrmSeriesItemEditDialog::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the dialog are offered to the window's dialog shortcuts before the default
    // handling.
    if (window_.RouteDialogShortcut(TDialogCommand::SeriesItems, *this, *event)) event->accept();
    else QDialog::keyPressEvent(event);
}

// ---- showing and closing ----

void TfrmSeriesItemEditDialog::ShowEditor() {
    // Binding before every showing makes the editor follow the current main document.
    BindDocument();
    exec();
}

void TfrmSeriesItemEditDialog::done(int result) {
    // Every way of closing runs through done, so no path skips this check.
    const auto problems = tree_.CheckReferences();
    if (!problems.empty()) {
        std::string text(kReferenceProblemHead);
        for (const auto& problem : problems)
            text += "項目「" + problem.ItemName + "」の条件「" + problem.Description + "」→「" + problem.ReferredName +
                    "」\r\n\r\n";
        asker_.Show(this, TMessageKind::Information, ToQString(text));
        // The first problem's node is selected, and returning without calling QDialog::done keeps
        // the editor open.
        SelectNode(problems.front().Node);
        return;
    }
    // The tree is written into the model before ReleaseUnreferencedItems runs.
    tree_.ApplyTreeToModel();
    tree_.ReleaseUnreferencedItems();
    QDialog::done(result);
}

// ---- the cell menu's operations ----

std::unique_ptr<TDayConditionNode> TfrmSeriesItemEditDialog::NewYearCondition(TDate date) const {
    // Limits the condition to the date's whole year, from January 1 to December 31 of that year.
    auto node = std::make_unique<TDayConditionNode>();
    node->SetRangeStartEnabled(true);
    node->SetRangeEndEnabled(true);
    node->SetRangeStart(TDate::FromYmd(date.Year(), 1, 1));
    node->SetRangeEnd(TDate::FromYmd(date.Year(), 12, 31));
    return node;
}

bool TfrmSeriesItemEditDialog::ExcludeDate(TSeriesItem& item, TDate date) {
    TSeriesItemList& list = manager_.MainDocument().SeriesItems();
    // An item that is not in the document's list gives false without asking anything.
    if (list.IndexOf(&item) < 0) return false;
    const std::string question = "この日付を周期予定「" + item.Name() + "」から除外します．\r\n" +
                                 "よろしいですか？\r\n" + "（除外設定は周期予定管理ダイアログから解除できます）";
    // The question is parented to the editor's parent widget, since this path runs without the
    // editor being shown.
    if (asker_.Ask(parentWidget(), ToQString(question), TQuestionButtons::OkCancel) != TAnswer::Ok) return false;
    auto node = NewYearCondition(date);
    node->SetMonthText(std::to_string(date.Month()));
    node->SetDayText(std::to_string(date.Day()));
    // Month and day are given as number text, so for March 5 this is "3" and "5"; within the year
    // range and with exclusion set, it singles out that one date to leave out.
    node->SetExclusion(true);
    item.AddCondition(std::move(node));
    // The editor is rebound so its tree shows the new condition, and the manager's series are
    // registered again.
    BindDocument();
    manager_.RegisterAllSeries();
    return true;
}

bool TfrmSeriesItemEditDialog::AddDateToItem(TDate date) {
    auto node = NewYearCondition(date);
    node->SetMonthText(std::to_string(date.Month()));
    node->SetDayText(std::to_string(date.Day()));
    // Cancelling the picker gives null, so false is returned and the prepared condition is
    // discarded.
    TSeriesItem* item = selectDialog_->SelectSeriesItem(manager_.MainDocument().SeriesItems(), true);
    return item && AppendAndShow(*item, std::move(node));
}

bool TfrmSeriesItemEditDialog::AddWeekdayToItem(std::chrono::weekday weekday, TDate date) {
    auto node = NewYearCondition(date);
    // The weekday is marked within the chosen date's year only.
    node->SetWeekday(WeekdayNumber(weekday), true);
    TSeriesItem* item = selectDialog_->SelectSeriesItem(manager_.MainDocument().SeriesItems(), true);
    return item && AppendAndShow(*item, std::move(node));
}

bool TfrmSeriesItemEditDialog::AppendAndShow(TSeriesItem& item, std::unique_ptr<TDayConditionNode> condition) {
    item.AddCondition(std::move(condition));
    window_.MarkModified();
    BindDocument();
    SelectNode(tree_.FindItemNode(&item));
    // The editor opens modally on the changed item; true is returned whatever its outcome, because
    // the condition was already added.
    exec();
    return true;
}

}  // namespace morivo
