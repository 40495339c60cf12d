/*
 * Builds and drives the modeless search window. Search turns the find box, the AND/OR box, the
 * date fields and the check boxes into a TSearchRequest, runs it into result_, copies that into
 * hits_ and rebuilds the tree list from hits_. Each row keeps its hit's index in hits_, so
 * selecting, double-clicking and copying all work from hits_ rather than from the shown text.
 * Column clicks sort hits_ and refill the list. The host supplies the find-word history, which is
 * re-read whenever the window is activated, and it takes new words, the marking text, date jumps
 * and any keys the dialog passes on.
 */
#include "ui/dialogs/FindDialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "core/references/DocumentManager.h"
#include "ui/common/DateField.h"
#include "ui/common/QtConversions.h"
#include "ui/dialogs/DialogControls.h"

namespace morivo {
namespace {

// Under this role, column 0 of each row holds the hit's index in hits_ as it was when FillList
// ran; every sort refills the list, so the stored indices keep matching.
constexpr int kHitIndexRole = Qt::UserRole;

// The columns of the hit list in the order shown.
constexpr std::array kColumns{TSearchHitColumn::Date, TSearchHitColumn::Kind, TSearchHitColumn::LineNumber,
                              TSearchHitColumn::Line};

// The entries of the copy style box, in order.
constexpr std::array kCopyStyles{TSearchHitCopyStyle::Tab, TSearchHitCopyStyle::Csv};

}  // namespace

// BuildForm runs only after manager_ and asker_ are set, because the date pickers are created with
// them.
TfrmFindDialog::TfrmFindDialog(TDocumentManager& manager, TFindDialogHost& host, TAsker& asker, QWidget* parent)
    : QDialog(parent), manager_(manager), host_(host), asker_(asker) {
    setObjectName(QStringLiteral("frmFindDialog"));
    setWindowTitle(QStringLiteral("検索"));
    // Modeless, so the main window stays usable while the hit list is open and RowSelected moves
    // it.
    setModal(false);
    BuildForm();
}

void TfrmFindDialog::BuildForm() {
    groupList_ = new QTreeWidget(this);
    groupList_->setObjectName(QStringLiteral("GroupList"));
    groupList_->setHeaderLabels(
        {QStringLiteral("日付"), QStringLiteral("種別"), QStringLiteral("行番号"), QStringLiteral("予定文字列")});
    groupList_->setRootIsDecorated(false);
    groupList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Header clicks sort through SortByColumn rather than the tree's own sorting, so the rows
    // always stay in hits_ order, which is the order Hits() promises.
    groupList_->header()->setSectionsClickable(true);
    groupList_->header()->setSortIndicatorShown(false);
    groupList_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* targets = new QHBoxLayout;
    targets->addWidget(BuildRangeGroup(), 1);
    targets->addWidget(BuildTargetGroup(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildFindRow());
    layout->addLayout(targets);
    layout->addWidget(groupList_, 1);
    layout->addWidget(BuildCopyRow());
    resize(640, 480);

    connect(groupList_->header(), &QHeaderView::sectionClicked, this, &TfrmFindDialog::SortByColumn);
    connect(groupList_, &QTreeWidget::itemSelectionChanged, this, &TfrmFindDialog::RowSelected);
    connect(groupList_, &QTreeWidget::itemDoubleClicked, this, &TfrmFindDialog::RowDoubleClicked);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("GroupListMenu"));
    connect(menu->addAction(QStringLiteral("タブ区切りでリストをコピー(&T)")), &QAction::triggered, this,
            [this] { CopyList(TSearchHitCopyStyle::Tab); });
    connect(menu->addAction(QStringLiteral("CSV形式でリストをコピー(&C)")), &QAction::triggered, this,
            [this] { CopyList(TSearchHitCopyStyle::Csv); });
    // For a scroll area this signal gives the position in viewport coordinates, so it is mapped
    // from the viewport, not from the list itself.
    connect(groupList_, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(groupList_->viewport()->mapToGlobal(pos)); });
}

QWidget* TfrmFindDialog::BuildFindRow() {
    auto* row = new QWidget(this);
    findBox_ = new QComboBox(row);
    findBox_->setObjectName(QStringLiteral("FindBox"));
    findBox_->setEditable(true);
    // Typed text is not added to the list by the box itself; Search adds it only after a search
    // has run, and it reports the word to the host.
    findBox_->setInsertPolicy(QComboBox::NoInsert);
    // Completion stays off until SetOptions turns it on.
    findBox_->setCompleter(nullptr);
    findBox_->installEventFilter(this);
    // While text is being edited, keys arrive at the line edit rather than the combo box, so both
    // need the filter.
    findBox_->lineEdit()->installEventFilter(this);
    findMethodBox_ = new QComboBox(row);
    findMethodBox_->setObjectName(QStringLiteral("FindMethodBox"));
    findMethodBox_->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
    auto* searchBtn = new QPushButton(QStringLiteral("検索"), row);
    searchBtn->setObjectName(QStringLiteral("SearchBtn"));
    // The button is not an auto-default, so Enter is left to the find box's filter, which runs
    // Search once.
    searchBtn->setAutoDefault(false);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("検索文字列"), row));
    layout->addWidget(findBox_, 1);
    layout->addWidget(findMethodBox_);
    layout->addWidget(searchBtn);
    connect(searchBtn, &QPushButton::clicked, this, &TfrmFindDialog::Search);
    return row;
}

QWidget* TfrmFindDialog::BuildRangeGroup() {
    auto* group = new QGroupBox(QStringLiteral("検索範囲"), this);
    // Both date boxes start unchecked, so a search covers every day that has an entry until a date
    // is picked or checked; the dates themselves are always sent, and only the check boxes decide
    // whether they count.
    startDateEnable_ = MakeCheckBox(QString(), "StartDateEnable", group, false);
    startDate_ = MakeDatePicker("StartDate", manager_, asker_, group);
    endDateEnable_ = MakeCheckBox(QString(), "EndDateEnable", group, false);
    endDate_ = MakeDatePicker("EndDate", manager_, asker_, group);
    auto* note = new QLabel(QStringLiteral("日付を指定しないときは，予定の書かれた日すべてを検索します．"), group);
    note->setWordWrap(true);

    auto* layout = new QGridLayout(group);
    layout->addWidget(startDateEnable_, 0, 0);
    layout->addWidget(startDate_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("～"), group), 0, 2);
    layout->addWidget(endDateEnable_, 0, 3);
    layout->addWidget(endDate_, 0, 4);
    layout->addWidget(note, 1, 0, 1, 5);
    // Choosing a date means using it.
    connect(startDate_, &TDateField::dateChanged, startDateEnable_, [this] { startDateEnable_->setChecked(true); });
    connect(endDate_, &TDateField::dateChanged, endDateEnable_, [this] { endDateEnable_->setChecked(true); });
    return group;
}

QWidget* TfrmFindDialog::BuildTargetGroup() {
    auto* group = new QGroupBox(QStringLiteral("検索対象"), this);
    chkSearchDayItem_ = MakeCheckBox(QStringLiteral("日付メモ"), "chkSearchDayItem", group, true);
    chkSearchRangeItem_ = MakeCheckBox(QStringLiteral("期間予定"), "chkSearchRangeItem", group, true);
    chkSearchSeriesItem_ = MakeCheckBox(QStringLiteral("周期予定"), "chkSearchSeriesItem", group, true);
    chkSearchTodo_ = MakeCheckBox(QStringLiteral("日付入りTODO"), "chkSearchTodo", group, true);
    // The four kinds of item start checked; holiday names and referenced files are searched only
    // when the user asks.
    chkSearchDayName_ = MakeCheckBox(QStringLiteral("祝日名"), "chkSearchDayName", group, false);
    chkSearchReferenceFile_ =
        MakeCheckBox(QStringLiteral("参照ファイルも検索する"), "chkSearchReferenceFile", group, false);
    auto* layout = new QGridLayout(group);
    layout->addWidget(chkSearchDayItem_, 0, 0);
    layout->addWidget(chkSearchRangeItem_, 0, 1);
    layout->addWidget(chkSearchSeriesItem_, 0, 2);
    layout->addWidget(chkSearchTodo_, 1, 0);
    layout->addWidget(chkSearchDayName_, 1, 1);
    layout->addWidget(chkSearchReferenceFile_, 2, 0, 1, 3);
    return group;
}

QWidget* TfrmFindDialog::BuildCopyRow() {
    auto* row = new QWidget(this);
    auto* copyBtn = new QPushButton(QStringLiteral("検索結果をクリップボードへコピー"), row);
    copyBtn->setObjectName(QStringLiteral("btnExport"));
    copyBtn->setAutoDefault(false);
    cboExportStyle_ = new QComboBox(row);
    cboExportStyle_->setObjectName(QStringLiteral("cboExportStyle"));
    cboExportStyle_->addItems({QStringLiteral("タブ区切り"), QStringLiteral("CSV形式")});
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(copyBtn);
    layout->addWidget(cboExportStyle_);
    connect(copyBtn, &QPushButton::clicked, this,
            [this] { CopyList(kCopyStyles[static_cast<std::size_t>(std::max(0, cboExportStyle_->currentIndex()))]); });
    return row;
}

// Each call with completion on installs a new inline completer over the box's own model, so
// completion draws on the history entries. That completion is always case-sensitive, whatever
// caseSensitive says.
void TfrmFindDialog::SetOptions(bool autoComplete, bool caseSensitive) {
    autoComplete_ = autoComplete;
    caseSensitive_ = caseSensitive;
    if (!autoComplete) {
        findBox_->setCompleter(nullptr);
        return;
    }
    auto* completer = new QCompleter(findBox_->model(), findBox_);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    findBox_->setCompleter(completer);
}

TSearchFlags TfrmFindDialog::ChosenFlags() const {
    const std::pair<const QCheckBox*, TSearchFlags> boxes[] = {
        {chkSearchDayItem_, kSearchDayMemos},       {chkSearchRangeItem_, kSearchRangeItems},
        {chkSearchSeriesItem_, kSearchSeriesItems}, {chkSearchTodo_, kSearchDatedTodos},
        {chkSearchDayName_, kSearchHolidays},       {chkSearchReferenceFile_, kSearchReferences},
        {startDateEnable_, kSearchFromDate},        {endDateEnable_, kSearchToDate},
    };
    TSearchFlags flags = 0;
    // Each checked box adds its flag; for example, checking only day memos and the start date
    // gives kSearchDayMemos | kSearchFromDate.
    for (const auto& [box, flag] : boxes)
        if (box->isChecked()) flags |= flag;
    return flags;
}

void TfrmFindDialog::Search() {
    // A date field that refuses its text stops the search before anything else changes.
    if (!ReadTypedDates({startDate_, endDate_})) return;
    const QString text = findBox_->currentText();
    // An empty find text only clears the host's marking; the list and the history are left as they
    // are.
    if (text.isEmpty()) {
        host_.SetMarkingText(QString());
        return;
    }
    TSearchRequest request;
    request.Text = ToStdString(text);
    // Index 1 is "OR" because of the order in which BuildFindRow adds the entries; any other index
    // means AND.
    request.Mode = findMethodBox_->currentIndex() == 1 ? TMatchMode::Or : TMatchMode::And;
    request.Flags = ChosenFlags();
    request.FromDate = FromQDate(startDate_->date());
    request.ToDate = FromQDate(endDate_->date());
    request.CaseSensitive = caseSensitive_;
    morivo::Search(manager_, request, result_);
    // hits_ is rebuilt from the new result, so the earlier sort order and selection are lost.
    hits_.Assign(result_);
    FillList();
    // The match is exact and case-sensitive, so "Memo" and "memo" become separate history entries.
    if (findBox_->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        findBox_->addItem(text);
        host_.AddFindWord(text);
    }
    findBox_->setEditText(text);
    host_.SetMarkingText(text);
}

void TfrmFindDialog::FillList() {
    // Blocking signals keeps clear() from firing itemSelectionChanged, which would send the main
    // window to a date.
    const QSignalBlocker blocker(groupList_);
    groupList_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(hits_.Count());
    for (int i = 0; i < hits_.Count(); ++i) {
        const TSearchHit& hit = hits_.Hit(i);
        auto* row = new QTreeWidgetItem({ToQString(DateToText(hit.Date)), ToQString(hit.Kind),
                                         QString::number(hit.LineNumber), ToQString(hit.LineText)});
        row->setData(0, kHitIndexRole, i);
        rows.push_back(row);
    }
    groupList_->addTopLevelItems(rows);
}

void TfrmFindDialog::SortByColumn(int column) {
    // A column outside kColumns is ignored.
    if (column < 0 || column >= static_cast<int>(kColumns.size())) return;
    hits_.SortBy(kColumns[static_cast<std::size_t>(column)]);
    FillList();
}

const TSearchHit* TfrmFindDialog::HitOfRow(const QTreeWidgetItem* row) const {
    // Returns null for a null row or for an index that no longer lies inside hits_.
    if (!row) return nullptr;
    const int index = row->data(0, kHitIndexRole).toInt();
    return index >= 0 && index < hits_.Count() ? &hits_.Hit(index) : nullptr;
}

void TfrmFindDialog::RowSelected() {
    const QList<QTreeWidgetItem*> selected = groupList_->selectedItems();
    if (selected.isEmpty()) return;
    if (const TSearchHit* hit = HitOfRow(selected.front())) {
        // A single click only moves the main window, without opening the editor. Focus is then
        // taken back so the arrow keys keep stepping through the hits.
        host_.GoToDate(hit->Date, false, false);
        groupList_->setFocus();
    }
}

void TfrmFindDialog::RowDoubleClicked(QTreeWidgetItem* row) {
    // A double click moves the main window, opens the editor and hands it the focus.
    if (const TSearchHit* hit = HitOfRow(row)) host_.GoToDate(hit->Date, true, true);
}

void TfrmFindDialog::CopyList(TSearchHitCopyStyle style) {
    // An empty list leaves whatever is already on the clipboard.
    if (hits_.Count() == 0) return;
    QGuiApplication::clipboard()->setText(ToQString(hits_.CopyText(style)));
}

void TfrmFindDialog::ReloadHistory() {
    // The typed text is saved and put back, because clearing and refilling the box from the host's
    // history would replace it. The stored completion options are then applied again.
    const QString text = findBox_->currentText();
    findBox_->clear();
    findBox_->addItems(host_.FindHistory());
    findBox_->setEditText(text);
    SetOptions(autoComplete_, caseSensitive_);
}

bool TfrmFindDialog::event(QEvent* event) {
    // The history is re-read each time the window becomes active, because the main window may have
    // added words while it was away.
    if (event->type() == QEvent::WindowActivate) ReloadHistory();
    return QDialog::event(event);
}

void TfrmFindDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base class runs first, then the find box takes the focus, so the user can type at once.
    findBox_->setFocus();
}

// The main window's shortcuts keep working while the dialog has the focus.
void TfrmFindDialog::keyPressEvent(QKeyEvent* event) {
    // Keys the host takes stop here; any others get QDialog's usual handling, such as Escape
    // closing the window.
    if (host_.RouteKey(*this, *event)) return;
    QDialog::keyPressEvent(event);
}

bool TfrmFindDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the find box or its line edit are handled here; a true result from
    // HandleFindBoxKey consumes the key, and false lets the box process it as usual.
    if ((watched == findBox_ || watched == findBox_->lineEdit()) && event->type() == QEvent::KeyPress)
        return HandleFindBoxKey(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

// Enter searches (the dialog has no default button to press); Down and Up
// open the word list, which then takes the keys itself.
bool TfrmFindDialog::HandleFindBoxKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // An open word list is closed first, so the search runs with the text now in the edit
            // line.
            findBox_->hidePopup();
            Search();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            findBox_->showPopup();
            return true;
        default: return false;
    }
}

}  // namespace morivo
