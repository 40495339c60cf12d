#include "ui/todo/TodoListView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "core/document/TodoItem.h"
#include "ui/common/QtConversions.h"
#include "ui/todo/TodoUpdateManager.h"

namespace morivo {
namespace {

// A row keeps its entry as a const void* under this role and its own flag under kOwnRole; both are
// written once, in InsertRow.
constexpr int kItemRole = Qt::UserRole;
constexpr int kOwnRole = Qt::UserRole + 1;

// A row without entry data gives an invalid QVariant, whose value is a null pointer, so callers
// test the result.
const TTodoItem* ItemOf(const QListWidgetItem& row) {
    return static_cast<const TTodoItem*>(row.data(kItemRole).value<const void*>());
}

}  // namespace

// Registering comes last because RegisterView fills the view at once, and the menu and the
// itemChanged connection must already exist.
TTodoListView::TTodoListView(TTodoUpdateManager& manager, QWidget* parent) : QListWidget(parent), manager_(manager) {
    setObjectName(QStringLiteral("TodoListView"));
    setAccessibleName(QStringLiteral("TODOリスト"));
    // Typing in the list selects rows; it never starts a composition.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only rows with ItemIsEditable, which InsertRow gives to own rows only, open an editor on F2
    // or on a click on the selected row.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setMinimumWidth(0);
    BuildPopupMenu();
    connect(this, &QListWidget::itemChanged, this, &TTodoListView::RowChanged);
    manager_.RegisterView(*this);
}

void TTodoListView::BuildPopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("TodoPopupMenu"));
    // Each command is added to the popup menu and to the list's own actions, so its shortcut works
    // whether or not the menu is open.
    const auto add = [this](const char* caption, const char* name, const QKeySequence& shortcut, auto command) {
        QAction* action = popupMenu_->addAction(QString::fromUtf8(caption), this, command);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        // The shortcuts work while the list has the focus, also without the menu.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        return action;
    };
    add("新しいTODOを追加(&A)", "mnuAddTodo", QKeySequence(Qt::CTRL | Qt::Key_A), &TTodoListView::AddNewItem);
    add("選択したアイテムを編集(&E)", "mnuEditTodo", QKeySequence(Qt::Key_F2), &TTodoListView::EditSelected);
    add("選択したアイテムを削除(&D)", "mnuDeleteTodo", QKeySequence(Qt::CTRL | Qt::Key_D),
        &TTodoListView::DeleteSelected);
    add("上へ移動(&K)", "mnuMoveUpTodo", QKeySequence(Qt::CTRL | Qt::Key_K), &TTodoListView::MoveSelectedUp);
    add("下へ移動(&J)", "mnuMoveDownTodo", QKeySequence(Qt::CTRL | Qt::Key_J), &TTodoListView::MoveSelectedDown);
    popupMenu_->addSeparator();
    add("リストをクリップボードにコピー(&L)...", "mnuCopyTodoListToClipboard", QKeySequence(),
        [this] { manager_.CopyListToClipboard(); });
    popupMenu_->addSeparator();
    add("最新の状態に更新(&R)", "mnuRefreshTodo", QKeySequence(), [this] { manager_.RefreshAll(); });
    // This counts the separators too, giving 5 + 1 + 1 + 1 + 1 = 9; contextMenuEvent removes every
    // action after these.
    fixedEntries_ = static_cast<int>(popupMenu_->actions().size());
}

// ---- rows ----

void TTodoListView::SetRows(const std::vector<TTodoRow>& rows) {
    // clear drops all rows before the new ones are appended in order.
    clear();
    for (const TTodoRow& row : rows) InsertRow(count(), row);
}

std::vector<TTodoRow> TTodoListView::Rows() const {
    std::vector<TTodoRow> rows;
    for (int i = 0; i < count(); ++i) rows.push_back(RowAt(i));
    return rows;
}

// An index with no row gives an empty TTodoRow, which the manager recognises by its null Item.
TTodoRow TTodoListView::RowAt(int row) const {
    const QListWidgetItem* shown = item(row);
    if (!shown) return {};
    return {ItemOf(*shown), shown->data(kOwnRole).toBool()};
}

// Rows are matched by the entry's address, not by its name, so two entries with the same text stay
// apart.
int TTodoListView::RowOf(const TTodoItem& entry) const {
    for (int i = 0; i < count(); ++i) {
        if (ItemOf(*item(i)) == &entry) return i;
    }
    return -1;
}

void TTodoListView::InsertRow(int index, TTodoRow row) {
    auto* shown = new QListWidgetItem;
    shown->setData(kItemRole, QVariant::fromValue(static_cast<const void*>(row.Item)));
    shown->setData(kOwnRole, row.Own);
    // Referenced rows stay checkable, so a click still reaches RowChanged, and the manager puts
    // the mark back.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (row.Own) flags |= Qt::ItemIsEditable;
    else shown->setBackground(QColor(kReferencedRowColor));
    shown->setFlags(flags);
    // Inserting emits no change report, and ShowEntry then sets the caption and check under the
    // same guard.
    filling_ = true;
    insertItem(index, shown);
    filling_ = false;
    ShowEntry(index);
}

void TTodoListView::ShowEntry(int row) {
    QListWidgetItem* shown = item(row);
    const TTodoItem* entry = shown ? ItemOf(*shown) : nullptr;
    // A row without an entry pointer keeps whatever it shows.
    if (!entry) return;
    filling_ = true;
    shown->setText(ToQString(entry->GetName()));
    shown->setCheckState(entry->Checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

QRect TTodoListView::CaptionRect(int row) const {
    const QListWidgetItem* shown = item(row);
    if (!shown) return {};
    // The option is built as the view would draw the row, with a check indicator, so the text
    // rectangle starts to the right of the check box.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(shown);
    option.text = shown->text();
    option.checkState = shown->checkState();
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator;
    // The style draws the text inside the rectangle, a margin from its sides.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this).adjusted(margin, 0, -margin, 0);
}

void TTodoListView::RowChanged(QListWidgetItem* changed) {
    // Text and check set by the program also emit itemChanged; they are skipped here.
    if (filling_) return;
    const int index = row(changed);
    const TTodoItem* entry = ItemOf(*changed);
    if (!entry) return;
    // A check click takes precedence over a rename, because one itemChanged carries one change and
    // the check is compared first.
    if ((changed->checkState() == Qt::Checked) != entry->Checked) manager_.CheckChanged(*this, index);
    else if (changed->text() != ToQString(entry->GetName())) manager_.RenameItem(*this, index, changed->text());
}

// ---- commands ----

void TTodoListView::AddNewItem() { manager_.AddNewItem(*this); }

void TTodoListView::EditSelected() {
    // Editing opens only when the manager allows it, which it does for own rows.
    if (QListWidgetItem* selected = currentItem(); selected && manager_.CanEditRow(*this, row(selected))) {
        editItem(selected);
    }
}

void TTodoListView::DeleteSelected() {
    if (currentItem()) manager_.DeleteItem(*this, currentRow());
}

void TTodoListView::MoveSelected(int direction) {
    // Not while an editor is open, because a successful move rebuilds every view's rows with
    // SetRows.
    if (currentItem() && !IsEditing()) manager_.MoveRow(*this, currentRow(), direction);
}

void TTodoListView::contextMenuEvent(QContextMenuEvent* event) {
    const QList<QAction*> entries = popupMenu_->actions();
    // The previous opening's link entries are removed and freed later, leaving the first
    // fixedEntries_ actions in place.
    for (int i = fixedEntries_; i < entries.size(); ++i) {
        popupMenu_->removeAction(entries[i]);
        entries[i]->deleteLater();
    }
    manager_.AddLinkEntries(*this, *popupMenu_);
    popupMenu_->popup(event->globalPos());
}

}  // namespace morivo
