#include "ui/dialogs/ConfigDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/TextAttrDisplay.h"
#include "core/references/FileAssociation.h"
#include "ui/common/ColorBox.h"
#include "ui/common/FontRow.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ProgramIcon.h"
#include "ui/common/QtConversions.h"

namespace morivo {

using V = TConfigurationValues;

struct TfrmConfigDialog::TCheckKey {
    const char* Name;
    const char* Caption;
    bool V::*Key;
};

struct TfrmConfigDialog::TNumberKey {
    const char* Name;
    int Minimum;
    int Maximum;
    int V::*Key;
};

struct TfrmConfigDialog::TColorKey {
    const char* Name;
    TColor V::*Key;
    bool SystemColors = false;
};

// Three choices over a pair of keys: all attributes, the user's only, none.
struct TfrmConfigDialog::TRadioGroup {
    bool V::*Hide;
    bool V::*HidePredefined;
    std::array<QRadioButton*, 3> Buttons{};  // in the order of TTextAttrDisplay

    void Load(const V& values) {
        const TTextAttrDisplay display = TextAttrDisplayOf({values.*Hide, values.*HidePredefined});
        Buttons[static_cast<std::size_t>(display)]->setChecked(true);
    }
    void Store(V& values) const {
        auto display = TTextAttrDisplay::ShowAll;
        for (std::size_t i = 0; i < Buttons.size(); ++i) {
            if (Buttons[i]->isChecked()) display = static_cast<TTextAttrDisplay>(i);
        }
        const TTextAttrHidingKeys keys = HidingKeysOf(display);
        values.*Hide = keys.Hide;
        values.*HidePredefined = keys.HidePredefined;
    }
};

namespace {

// Captions of the ten screen fonts, by font index.
constexpr std::array<const char*, kScreenFontCount> kFontCaptions{
    "日付メモ", "日付数字", "曜日", "ハイパーリンク文字列", "フリーメモ",
    "期間予定", "周期予定", "ToDo (カレンダー表示用)", "休日名", "ToDo (リスト表示用)"};

constexpr std::array<TFontStyles, 4> kEditorStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut};

QWidget* Stacked(std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (QWidget* widget : widgets) {
        if (widget != nullptr) layout->addWidget(widget);
    }
    layout->addStretch(1);
    return page;
}

QLabel* Note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QByteArray ProgramIconSvg() {
    QFile file(QString::fromLatin1(kProgramIconResource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TfrmConfigDialog::TfrmConfigDialog(TAsker& asker, QWidget* parent) : QDialog(parent), asker_(asker) {
    setObjectName(QStringLiteral("frmConfigDialog"));
    setWindowTitle(QStringLiteral("設定"));
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(BuildFontPage(), QStringLiteral("フォント"));
    pages_->addTab(BuildColorPage(), QStringLiteral("表示色"));
    pages_->addTab(BuildTextAttrDisplayPage(), QStringLiteral("装飾文字列 (1)"));
    pages_->addTab(BuildTextAttrEditorPage(), QStringLiteral("装飾文字列 (2)"));
    pages_->addTab(BuildLinkPage(), QStringLiteral("ハイパーリンク表示"));
    pages_->addTab(BuildKeyPage(), QStringLiteral("キー操作"));
    pages_->addTab(BuildToolbarPage(), QStringLiteral("ツールバー"));
    pages_->addTab(BuildCalendarPage(), QStringLiteral("カレンダー表示"));
    pages_->addTab(BuildAutoSavePage(), QStringLiteral("自動保存"));
    pages_->addTab(BuildSystemPage(), QStringLiteral("システム設定"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
}

TfrmConfigDialog::~TfrmConfigDialog() = default;

bool TfrmConfigDialog::Execute(TCalendarConfiguration& settings) {
    Load(settings);
    running_ = &settings;
    const bool confirmed = exec() == QDialog::Accepted;
    running_ = nullptr;
    if (confirmed) Store(settings);
    // Whatever the answer, the working copy of the attributes goes.
    attributes_.List().Clear();
    return confirmed;
}

// ---- building ----

QCheckBox* TfrmConfigDialog::AddCheck(const TCheckKey& key) {
    auto* check = new QCheckBox(QString::fromUtf8(key.Caption));
    check->setObjectName(QString::fromLatin1(key.Name));
    checks_.emplace_back(check, key.Key);
    return check;
}

QSpinBox* TfrmConfigDialog::AddNumber(const TNumberKey& key) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(key.Name));
    box->setRange(key.Minimum, key.Maximum);
    numbers_.emplace_back(box, key.Key);
    return box;
}

TColorBox* TfrmConfigDialog::AddColor(const TColorKey& key) {
    auto* box = new TColorBox(nullptr, key.SystemColors);
    box->setObjectName(QString::fromLatin1(key.Name));
    colors_.emplace_back(box, key.Key);
    return box;
}

QWidget* TfrmConfigDialog::CheckPage(std::initializer_list<TCheckKey> keys, QWidget* extra) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (const TCheckKey& key : keys) layout->addWidget(AddCheck(key));
    if (extra != nullptr) layout->addWidget(extra);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmConfigDialog::BuildFontPage() {
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    for (int index = 0; index < kScreenFontCount; ++index) {
        const QString section = ToQString(kFontSectionNames[static_cast<std::size_t>(index)]);
        auto* row = new TFontRow(section + QStringLiteral("Label"), section + QStringLiteral("ChangeBtn"));
        fontRows_[static_cast<std::size_t>(index)] = row;
        layout->addRow(QString::fromUtf8(kFontCaptions[static_cast<std::size_t>(index)]), row);
    }
    return page;
}

QWidget* TfrmConfigDialog::BuildColorPage() {
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("検索結果のマーキング"), AddColor({"MarkingColorBox", &V::MarkingColor}));
    layout->addRow(QStringLiteral("はみ出しマーク"), AddColor({"ClippedMarkColorBox", &V::ClippedMarkColor}));
    for (const auto& [caption, color, width] :
         {std::tuple{"今日の枠", TColorKey{"TodayColorBox", &V::TodayCursorColor},
                     TNumberKey{"TodayWidthUpDown", 1, 5, &V::TodayCursorWidth}},
          std::tuple{"選択中の枠", TColorKey{"SelectColorBox", &V::SelectCursorColor},
                     TNumberKey{"SelectWidthUpDown", 1, 5, &V::SelectCursorWidth}}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(AddColor(color), 1);
        row->addWidget(new QLabel(QStringLiteral("太さ")));
        row->addWidget(AddNumber(width));
        layout->addRow(QString::fromUtf8(caption), row);
    }
    layout->addRow(QStringLiteral("背景"), AddColor({"DefaultBackColorBox", &V::DefaultBackColor, true}));
    layout->addRow(QStringLiteral("土曜日"), AddColor({"SaturdayColorBox", &V::SaturdayColor}));
    layout->addRow(QStringLiteral("日曜日・祝日"), AddColor({"SundayColorBox", &V::SundayColor}));
    layout->addRow(QStringLiteral("他の月の日付"), AddColor({"OtherMonthColorBox", &V::OtherMonthColor, true}));
    layout->addRow(QStringLiteral("他の月の日曜日・祝日"),
                   AddColor({"OtherMonthSundayColorBox", &V::OtherMonthSundayColor, true}));
    layout->addRow(QString(), AddCheck({"UseOtherMonthColorForContents", "予定にも適用",
                                        &V::UseOtherMonthColorForContent}));
    layout->addRow(QStringLiteral("他の月の背景"),
                   AddColor({"OtherMonthBackColorBox", &V::OtherMonthBackColor, true}));
    return page;
}

QWidget* TfrmConfigDialog::RadioGroupBox(const QString& title, TRadioGroup& group,
                                         const std::array<const char*, 3>& names) {
    static constexpr std::array<const char*, 3> kCaptions{"すべて表示", "ユーザ定義のみ表示", "表示しない"};
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    auto* exclusive = new QButtonGroup(box);
    for (std::size_t i = 0; i < group.Buttons.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kCaptions[i]));
        button->setObjectName(QString::fromLatin1(names[i]));
        exclusive->addButton(button);
        layout->addWidget(button);
        group.Buttons[i] = button;
    }
    return box;
}

QWidget* TfrmConfigDialog::BuildTextAttrDisplayPage() {
    popupAttrDisplay_ =
        std::make_unique<TRadioGroup>(TRadioGroup{&V::HideTextAttrOnPopup, &V::HidePredefinedTextAttrOnPopup});
    dayItemAttrDisplay_ = std::make_unique<TRadioGroup>(
        TRadioGroup{&V::HideTextAttrOnDayItem, &V::HidePredefinedTextAttrOnDayItem});
    textAttrTag_ = new QLineEdit;
    textAttrTag_->setObjectName(QStringLiteral("TextAttrTag"));
    textAttrTag_->setMaxLength(2);
    auto* tagRow = new QWidget;
    auto* tagLayout = new QFormLayout(tagRow);
    tagLayout->addRow(QStringLiteral("装飾文字列を囲む文字"), textAttrTag_);
    return Stacked({RadioGroupBox(QStringLiteral("ポップアップ"), *popupAttrDisplay_,
                                  {"TextAttrShowRadio", "TextAttrHidePredefinedRadio", "TextAttrHideRadio"}),
                    RadioGroupBox(QStringLiteral("日付メモ"), *dayItemAttrDisplay_,
                                  {"DayItemTextAttrShow", "DayItemTextAttrHidePredefined", "DayItemTextAttrHide"}),
                    tagRow,
                    AddCheck({"AttributeOverrideHyperLinkFont", "ハイパーリンク文字列にも装飾を適用する",
                              &V::TextAttrOverrideHyperlinkFont})});
}

QWidget* TfrmConfigDialog::BuildTextAttrEditorPage() {
    attrList_ = new QListWidget;
    attrList_->setObjectName(QStringLiteral("TextAttrList"));
    attrName_ = new QLineEdit;
    attrName_->setObjectName(QStringLiteral("TextAttrNameEdit"));
    attrColor_ = new TColorBox;
    attrColor_->setObjectName(QStringLiteral("TextAttrColorBox"));
    static constexpr std::array<const char*, 4> kStyleNames{"TextAttrBoldCheck", "TextAttrItalicCheck",
                                                            "TextAttrUnderlineCheck", "TextAttrStrikeoutCheck"};
    static constexpr std::array<const char*, 4> kStyleCaptions{"強調", "斜体", "下線", "取り消し線"};
    auto* styles = new QHBoxLayout;
    for (std::size_t i = 0; i < attrStyles_.size(); ++i) {
        attrStyles_[i] = new QCheckBox(QString::fromUtf8(kStyleCaptions[i]));
        attrStyles_[i]->setObjectName(QString::fromLatin1(kStyleNames[i]));
        styles->addWidget(attrStyles_[i]);
    }
    auto* add = new QPushButton(QStringLiteral("←追加"));
    add->setObjectName(QStringLiteral("TextAttrAddBtn"));
    auto* read = new QPushButton(QStringLiteral("参照→"));
    read->setObjectName(QStringLiteral("TextAttrReadBtn"));
    auto* remove = new QPushButton(QStringLiteral("削除"));
    remove->setObjectName(QStringLiteral("TextAttrDelBtn"));
    connect(add, &QPushButton::clicked, this, &TfrmConfigDialog::AddAttribute);
    connect(read, &QPushButton::clicked, this, &TfrmConfigDialog::ReadAttribute);
    connect(attrList_, &QListWidget::itemDoubleClicked, this, &TfrmConfigDialog::ReadAttribute);
    connect(remove, &QPushButton::clicked, this, &TfrmConfigDialog::DeleteAttribute);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(read);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* editor = new QFormLayout;
    editor->addRow(QStringLiteral("文字列"), attrName_);
    editor->addRow(QStringLiteral("色"), attrColor_);
    editor->addRow(QStringLiteral("書式"), styles);
    auto* row = new QHBoxLayout;
    row->addWidget(attrList_, 1);
    row->addLayout(buttons);
    row->addLayout(editor, 1);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row, 1);
    layout->addWidget(Note(QStringLiteral("ここでの変更は「OK」を押すまで反映されません．")));
    return page;
}

QWidget* TfrmConfigDialog::BuildLinkPage() {
    return CheckPage({
        {"HideHyperlinkString", "日付メモの URL をセルに表示しない", &V::HideHyperlinkString},
        {"ShowHyperlinkLabel", "ハイパーリンクのラベルをセルの下に表示する", &V::SHOWHyperlinkLabel},
        {"HyperlinkWithEditMode", "日付へのリンクをたどったら，その日付を編集する", &V::HyperLinkWithEditMode},
        {"SelectDayWithoutMovePageIfVisible", "移動先の日付が見えているときはページを切り替えない",
         &V::SelectDayWithoutMovePageIfVisible},
        {"PopupLinkContents", "リンク先の日付の予定をポップアップ表示する", &V::PopupLinkContents},
        {"PopupNoHideTimeout", "ポップアップをマウスが離れるまで表示し続ける", &V::PopupNoHideTimeout},
        {"ShowHyperlinkContextMenu", "右クリックメニューに日付メモの URL を表示する", &V::ShowHyperlinkContextMenu},
        {"PopupCellContents", "セルに収まらない予定をポップアップ表示する", &V::PopupCellContents},
        {"CalendarItemWordWrap", "セルの幅より長い行を折り返す", &V::CalendarItemWordWrap},
    });
}

QWidget* TfrmConfigDialog::BuildKeyPage() {
    return CheckPage({
        {"EnableDialogCloseShortcut", "ダイアログを開くショートカットキーで，そのダイアログを閉じる",
         &V::EnableDialogCloseShortcut},
        {"StartupImeModeOn", "起動時に日本語入力をオンにする", &V::StartupImeModeOn},
        {"CursorCanMoveAnotherRow", "左右キーで前後の週へ移動する", &V::CursorCanMoveAnotherRow},
        {"AutoExtendRowsCheck", "上下の端では月を切り替えずにスクロールする", &V::AutoExtendRows},
    });
}

QWidget* TfrmConfigDialog::BuildToolbarPage() {
    return CheckPage({
        {"MarkingCaseSensitive", "検索で大文字と小文字を区別する", &V::MarkingCaseSensitive},
        {"AutoMarkingWhenFind", "「次へ移動」で見つかった文字列を自動的にマーキングする", &V::AutoMarkingWhenFind},
        {"MarkingAutoComplete", "検索文字列を自動補完する", &V::MarkingAutoComplete},
        {"RegisterFreeMemoURLToToolbar", "フリーメモの URL を URL ツールバーに登録する",
         &V::RegisterFreeMemoURLToToolbar},
    });
}

QWidget* TfrmConfigDialog::BuildCalendarPage() {
    todoHeadLiteral_ = new QLineEdit;
    todoHeadLiteral_->setObjectName(QStringLiteral("TodoHeadLiteral"));
    doneHeadLiteral_ = new QLineEdit;
    doneHeadLiteral_->setObjectName(QStringLiteral("DoneHeadLiteral"));
    auto* literals = new QWidget;
    auto* form = new QFormLayout(literals);
    form->addRow(QStringLiteral("未完了の TODO の先頭"), todoHeadLiteral_);
    form->addRow(QStringLiteral("完了した TODO の先頭"), doneHeadLiteral_);
    QWidget* page = CheckPage({
        {"ShowTodoItems", "TODO に書かれた日付に TODO を表示する", &V::ShowTodoItems},
        {"ShowTodoLiteral", "カレンダーの TODO の先頭に文字列を付ける", &V::ShowTodoLiteral},
    });
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    int position = layout->count() - 1;  // before the stretch
    layout->insertWidget(position++, literals);
    for (const TCheckKey& key : std::initializer_list<TCheckKey>{
             {"HideDaystringTodoOnCalendar", "カレンダーの TODO から日付の文字列を取り除く",
              &V::HideDaystringTodoOnCalendar},
             {"HideCompletedTodoOnCalendar", "完了した TODO をカレンダーに表示しない",
              &V::HideCompletedTodoOnCalendar},
             {"ZoomRateForEachPage", "表示倍率を月ごとに記憶する", &V::ZoomRateForEachPage},
             {"StartFromMonday", "週を月曜日から始める", &V::StartFromMonday}}) {
        layout->insertWidget(position++, AddCheck(key));
    }
    return page;
}

QWidget* TfrmConfigDialog::BuildAutoSavePage() {
    auto* tabs = new QGroupBox(QStringLiteral("保存された月のタブがないときに開くタブ"));
    auto* tabsLayout = new QFormLayout(tabs);
    tabsLayout->addRow(QStringLiteral("今月より前（か月）"),
                       AddNumber({"DefaultMonthTabBeforeUpDown", 0, kMaxDefaultMonthTabs, &V::DefaultMonthTabBefore}));
    tabsLayout->addRow(QStringLiteral("今月より後（か月）"),
                       AddNumber({"DefaultMonthTabAfterUpDown", 0, kMaxDefaultMonthTabs, &V::DefaultMonthTabAfter}));
    return CheckPage(
        {
            {"AutoSave", "終了時にファイルを確認なしで保存する", &V::AutoSave},
            {"WindowPosSave", "ウィンドウの位置と大きさを保存する", &V::WindowSave},
            {"SaveZoomRate", "表示倍率を保存する", &V::SaveZoomRate},
            {"ToolbarSave", "ツールバーの配置を保存する", &V::ToolbarSave},
            {"MonthTabSave", "開いている月のタブを保存する", &V::MonthTabSave},
            {"MonthTabAutoClose", "２か月以上前の月のタブは復元しない", &V::MonthTabAutoClose},
        },
        tabs);
}

QWidget* TfrmConfigDialog::BuildSystemPage() {
    auto* association = new QGroupBox(QStringLiteral("ファイルの関連付け"));
    auto* associationLayout = new QHBoxLayout(association);
    auto* regist = new QPushButton(QStringLiteral(".cal 拡張子の関連付けを行う"));
    regist->setObjectName(QStringLiteral("RegistBtn"));
    auto* unregist = new QPushButton(QStringLiteral("関連付けを解除する"));
    unregist->setObjectName(QStringLiteral("UnregistBtn"));
    associationLayout->addWidget(regist);
    associationLayout->addWidget(unregist);
    connect(regist, &QPushButton::clicked, this, &TfrmConfigDialog::RegisterAssociation);
    connect(unregist, &QPushButton::clicked, this, &TfrmConfigDialog::UnregisterAssociation);

    auto* history = new QGroupBox(QStringLiteral("ファイルの履歴"));
    auto* historyLayout = new QHBoxLayout(history);
    historySize_ = new QSpinBox;
    historySize_->setObjectName(QStringLiteral("FileHistorySizeUpDown"));
    historySize_->setRange(0, kMaxHistorySize);
    historyClear_ = new QPushButton(QStringLiteral("履歴をクリアする"));
    historyClear_->setObjectName(QStringLiteral("FileHistoryClearBtn"));
    connect(historyClear_, &QPushButton::clicked, this, &TfrmConfigDialog::ClearHistory);
    historyLayout->addWidget(new QLabel(QStringLiteral("記憶する個数")));
    historyLayout->addWidget(historySize_);
    historyLayout->addStretch(1);
    historyLayout->addWidget(historyClear_);

    return Stacked({association, history,
                    AddCheck({"TaskTrayCheck", "タスクトレイにアイコンを表示する", &V::UseTaskTray})});
}

// ---- loading and storing ----

void TfrmConfigDialog::Load(const TCalendarConfiguration& settings) {
    for (int index = 0; index < kScreenFontCount; ++index) {
        fontRows_[static_cast<std::size_t>(index)]->SetFont(*settings.GetFont(index));
    }
    for (const auto& [check, key] : checks_) check->setChecked(settings.*key);
    for (const auto& [box, key] : numbers_) box->setValue(settings.*key);
    for (const auto& [box, key] : colors_) box->SetColor(settings.*key);
    popupAttrDisplay_->Load(settings);
    dayItemAttrDisplay_->Load(settings);
    textAttrTag_->setText(ToQString(settings.TextAttrTag));
    todoHeadLiteral_->setText(ToQString(settings.TodoHeadLiteral));
    doneHeadLiteral_->setText(ToQString(settings.DoneHeadLiteral));
    settings.CopyUserAttributesTo(attributes_.List());
    ShowAttributes();
    attrName_->clear();
    historySize_->setValue(settings.FileHistory().Count());
    historyClear_->setEnabled(settings.FileHistory().HasAny());
    pages_->setCurrentIndex(0);
}

void TfrmConfigDialog::Store(TCalendarConfiguration& settings) {
    for (int index = 0; index < kScreenFontCount; ++index) {
        *settings.GetFont(index) = fontRows_[static_cast<std::size_t>(index)]->Font();
    }
    for (const auto& [check, key] : checks_) settings.*key = check->isChecked();
    for (const auto& [box, key] : numbers_) settings.*key = box->value();
    for (const auto& [box, key] : colors_) settings.*key = box->Color();
    popupAttrDisplay_->Store(settings);
    dayItemAttrDisplay_->Store(settings);
    settings.TextAttrTag = TextAttrTagOf(ToStdString(textAttrTag_->text()));
    settings.TodoHeadLiteral = ToStdString(todoHeadLiteral_->text());
    settings.DoneHeadLiteral = ToStdString(doneHeadLiteral_->text());
    settings.TakeUserAttributesFrom(attributes_.List());
    settings.FileHistory().SetSize(historySize_->value());
}

// ---- text attribute editor ----

void TfrmConfigDialog::ShowAttributes() {
    const TTextAttributeList& list = attributes_.List();
    attrList_->clear();
    for (int index = 0; index < list.Count(); ++index) {
        const TTextAttribute& attribute = list.Attribute(index);
        auto* item = new QListWidgetItem(ToQString(list.Name(index)), attrList_);
        QFont font = attrList_->font();
        font.setBold(attribute.Style & fsBold);
        font.setItalic(attribute.Style & fsItalic);
        font.setUnderline(attribute.Style & fsUnderline);
        font.setStrikeOut(attribute.Style & fsStrikeOut);
        item->setFont(font);
        if (const QColor color = ToQColor(attribute.Color); color.isValid()) item->setForeground(color);
    }
}

TTextAttribute TfrmConfigDialog::EditedAttribute() const {
    TTextAttribute attribute{attrColor_->Color(), 0};
    for (std::size_t i = 0; i < attrStyles_.size(); ++i) {
        if (attrStyles_[i]->isChecked()) attribute.Style |= kEditorStyles[i];
    }
    return attribute;
}

void TfrmConfigDialog::ReadAttribute() {
    const TTextAttributeList& list = attributes_.List();
    const int index = attrList_->currentRow();
    if (index < 0 || index >= list.Count()) return;
    const TTextAttribute& attribute = list.Attribute(index);
    attrName_->setText(ToQString(list.Name(index)));
    attrColor_->SetColor(attribute.Color);
    for (std::size_t i = 0; i < attrStyles_.size(); ++i) attrStyles_[i]->setChecked(attribute.Style & kEditorStyles[i]);
}

void TfrmConfigDialog::AddAttribute() {
    const std::string name = ToStdString(attrName_->text());
    switch (attributes_.Add(name, EditedAttribute())) {
        case TTextAttributeEditor::TAddOutcome::NoName:
            asker_.Show(this, TMessageKind::Error, QStringLiteral("文字列が指定されていません．"));
            return;
        case TTextAttributeEditor::TAddOutcome::NameExists:
            if (asker_.Ask(this, attrName_->text() + QStringLiteral("の情報を上書きします．よろしいですか？"),
                           TQuestionButtons::OkCancel) != TAnswer::Ok) {
                return;
            }
            attributes_.Overwrite(name, EditedAttribute());
            break;
        case TTextAttributeEditor::TAddOutcome::Added: break;
    }
    ShowAttributes();
    attrList_->setCurrentRow(attributes_.IndexOf(name));
}

void TfrmConfigDialog::DeleteAttribute() {
    const int index = attrList_->currentRow();
    if (index < 0 || index >= attributes_.List().Count()) return;
    const QString question =
        ToQString(attributes_.List().Name(index)) + QStringLiteral(" の情報を削除してもよろしいですか？");
    if (asker_.Ask(this, question, TQuestionButtons::OkCancel) != TAnswer::Ok) return;
    attributes_.Remove(index);
    ShowAttributes();
}

// ---- system page ----

void TfrmConfigDialog::ClearHistory() {
    if (running_ != nullptr) running_->FileHistory().Clear();
    historyClear_->setEnabled(false);
}

void TfrmConfigDialog::RegisterAssociation() {
    if (asker_.Ask(this, QStringLiteral(".cal ファイルをこのソフトに関連付けますか？"), TQuestionButtons::OkCancel) !=
        TAnswer::Ok) {
        return;
    }
    try {
        const QByteArray icon = ProgramIconSvg();
        TFileAssociation(TDesktopFolders::FromEnvironment())
            .Register(ToStdString(QCoreApplication::applicationFilePath()),
                      std::string_view(icon.constData(), static_cast<std::size_t>(icon.size())));
    } catch (const std::exception&) {
        asker_.Show(this, TMessageKind::Error, QStringLiteral("関連付けに失敗しました．"));
        return;
    }
    asker_.Show(this, TMessageKind::Information, QStringLiteral("関連付けが完了しました．"));
}

void TfrmConfigDialog::UnregisterAssociation() {
    if (asker_.Ask(this, QStringLiteral("関連付けを解除してよろしいですか？"), TQuestionButtons::OkCancel) !=
        TAnswer::Ok) {
        return;
    }
    try {
        TFileAssociation(TDesktopFolders::FromEnvironment()).Unregister();
    } catch (const std::exception&) {
        asker_.Show(this, TMessageKind::Error, QStringLiteral("関連付けの解除に失敗しました．"));
        return;
    }
    asker_.Show(this, TMessageKind::Information, QStringLiteral("関連付けを解除しました．"));
}

}  // namespace morivo
