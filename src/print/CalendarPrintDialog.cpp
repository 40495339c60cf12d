/*
 * The print dialog of the main window. It shows the print choices kept in the configuration, lets
 * the user change them, and prints or previews the chosen months through a TCalendarPrinter.
 * AddPrintDialog creates it once as a child of the window and then reuses it, so printer_, with
 * its chosen printer or PDF file, persists between openings. Each opening goes through Prepare,
 * which reloads the choices from the settings and sets the range to the displayed month.
 * StoreChoices writes the choices back before each print and from done on every close, while fonts
 * go into the configuration as soon as they are chosen.
 */
#include "print/CalendarPrintDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "print/YearMonthStep.h"
#include "ui/common/ColorBox.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/window/MainWindow.h"

namespace morivo {

// A month box whose steps beyond December or January carry into its year box.
class TMonthSpinBox : public QSpinBox {
public:
    // The year box is held by reference, so it must outlive this box; both are made as children of
    // the same group.
    TMonthSpinBox(QSpinBox& year, QWidget* parent) : QSpinBox(parent), year_(year) { setRange(1, 12); }

    void stepBy(int steps) override {
        // Replaces the plain stepping, which stops at 1 and 12. StepYearMonth applies the step to
        // year and month together, and both boxes are set from its result.
        const TYearMonth next = StepYearMonth({year_.value(), value()}, steps);
        year_.setValue(next.Year);
        setValue(next.Month);
    }

protected:
    // Both arrows stay enabled at 1 and at 12, so a step there can carry into the year.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    QSpinBox& year_;
};

namespace {

// One caption per screen font role, indexed by role. FillFontList adds to each whether print uses
// the screen font or which face it uses.
constexpr std::array<const char*, kScreenFontCount> kFontRoleCaptions{
    "日付メモ ", "日付数字 ", "曜日 ", "ハイパーリンク ", "フリーメモ ",
    "期間予定 ", "周期予定 ", "ToDo ", "休日名", "ToDo一覧",
};

// One radio button of the caption group: its text, its object name and the position it stands for.
struct TCaptionChoice {
    const char* Caption;
    const char* Name;
    TPrintCaption Position;
};

// Position doubles as the button's id in captionGroup_, so checkedId turns straight back into a
// TPrintCaption. The order sets the buttons' places, three to a row.
constexpr std::array<TCaptionChoice, 7> kCaptionChoices{{
    {"左上", "CaptionTopLeft", TPrintCaption::TopLeft},
    {"中央上", "CaptionTopCenter", TPrintCaption::TopCenter},
    {"右上", "CaptionTopRight", TPrintCaption::TopRight},
    {"左下", "CaptionBottomLeft", TPrintCaption::BottomLeft},
    {"中央下", "CaptionBottomCenter", TPrintCaption::BottomCenter},
    {"右下", "CaptionBottomRight", TPrintCaption::BottomRight},
    {"非表示", "CaptionNone", TPrintCaption::None},
}};

// Shown before the exception's text when printing fails.
constexpr const char* kPrintFailedMessage = "印刷処理中にエラーが発生しました．\r\n";
// Shown in place of a printer name when printer_ is not valid.
constexpr const char* kPrinterUnavailable = "(プリンタは現在利用できません)";

// The settings' font with the face, size and style of a Qt font; its colour
// and character set stay.
TFont WithQFont(TFont font, const QFont& chosen) {
    font.Name = ToStdString(chosen.family());
    // pointSize() is not positive for a font sized in pixels; the stored size is kept then.
    font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : font.Size;
    // The style is rebuilt from these four flags alone, replacing the old style as a whole.
    font.Style = static_cast<TFontStyles>((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                                          (chosen.underline() ? fsUnderline : 0) |
                                          (chosen.strikeOut() ? fsStrikeOut : 0));
    return font;
}

std::optional<QFont> AskFont(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    // None when the user cancels the font dialog.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

QSpinBox* MakeSpinBox(const char* name, int minimum, int maximum, int step, QWidget* parent) {
    // Owned by `parent`, like every widget the form makes.
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    return box;
}

}  // namespace

TfrmCalendarPrint::TfrmCalendarPrint(TCalendarConfiguration& configuration, TDocumentManager& manager,
                                     TAsker& asker, QWidget* parent)
    : QDialog(parent), configuration_(configuration), manager_(manager), asker_(asker), chooseFont_(AskFont) {
    setObjectName(QStringLiteral("frmCalendarPrint"));
    setWindowTitle(QStringLiteral("カレンダーの印刷"));
    // The whole form is built once here; Prepare only fills it in.
    BuildForm();
}

// ---- form ----

void TfrmCalendarPrint::BuildForm() {
    auto* grid = new QGridLayout;
    grid->addWidget(BuildRangeGroup(), 0, 0);
    grid->addWidget(BuildPrinterGroup(), 0, 1);
    grid->addWidget(BuildFreeMemoGroup(), 1, 0);
    grid->addWidget(BuildCaptionGroup(), 1, 1);
    grid->addWidget(BuildFrameGroup(), 2, 0);
    grid->addWidget(BuildStyleGroup(), 2, 1);
    grid->addWidget(BuildPrintFontGroup(), 3, 0, 1, 2);

    printButton_ = new QPushButton(QStringLiteral("印刷(&O)"), this);
    printButton_->setObjectName(QStringLiteral("PrintBtn"));
    previewButton_ = new QPushButton(QStringLiteral("プレビュー(&P)"), this);
    previewButton_->setObjectName(QStringLiteral("PreviewBtn"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("CloseBtn"));
    // Print and preview share PrintOrPreview; its flag chooses between them.
    connect(printButton_, &QPushButton::clicked, this, [this] { PrintOrPreview(false); });
    connect(previewButton_, &QPushButton::clicked, this, [this] { PrintOrPreview(true); });
    // reject ends in done, which stores the choices, so closing keeps them too.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton_);
    buttons->addWidget(previewButton_);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QGroupBox* TfrmCalendarPrint::BuildRangeGroup() {
    auto* group = new QGroupBox(QStringLiteral("印刷範囲"), this);
    // Years are limited to the calendar's span; the month boxes carry into these.
    startYear_ = MakeSpinBox("StartYear", kFirstCalendarYear, kLastCalendarYear, 1, group);
    // Built after its year box, which it takes by reference.
    startMonth_ = new TMonthSpinBox(*startYear_, group);
    startMonth_->setObjectName(QStringLiteral("StartMonth"));
    endYear_ = MakeSpinBox("EndYear", kFirstCalendarYear, kLastCalendarYear, 1, group);
    endMonth_ = new TMonthSpinBox(*endYear_, group);
    endMonth_->setObjectName(QStringLiteral("EndMonth"));
    weeksPerPage_ = new QComboBox(group);
    weeksPerPage_->setObjectName(QStringLiteral("WeeksPerPage"));
    // Index 0 is the automatic count; Choices reads AutoWeeks from it.
    weeksPerPage_->addItems({QStringLiteral("４～６週（自動）"), QStringLiteral("６週固定")});

    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("開始"), group), 0, 0);
    layout->addWidget(startYear_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("年"), group), 0, 2);
    layout->addWidget(startMonth_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("月"), group), 0, 4);
    layout->addWidget(new QLabel(QStringLiteral("終了"), group), 1, 0);
    layout->addWidget(endYear_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("年"), group), 1, 2);
    layout->addWidget(endMonth_, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("月"), group), 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("ページごとの出力範囲"), group), 2, 0, 1, 2);
    layout->addWidget(weeksPerPage_, 2, 2, 1, 3);
    return group;
}

QGroupBox* TfrmCalendarPrint::BuildPrinterGroup() {
    auto* group = new QGroupBox(QStringLiteral("プリンタ"), this);
    printerInfo_ = new QLabel(group);
    printerInfo_->setObjectName(QStringLiteral("PrinterInfoLabel"));
    printerDialogButton_ = new QPushButton(QStringLiteral("設定 ..."), group);
    printerDialogButton_->setObjectName(QStringLiteral("PrinterDialogBtn"));
    // After the printer dialog, the label and buttons are refreshed from printer_.
    connect(printerDialogButton_, &QPushButton::clicked, this, &TfrmCalendarPrint::RunPrinterDialog);
    orientation_ = new QComboBox(group);
    orientation_->setObjectName(QStringLiteral("PrintOrientationCombo"));
    // Index 0 forces landscape for a single print in PrintOrPreview; index 1 leaves the printer's
    // orientation as it is.
    orientation_->addItems({QStringLiteral("用紙に対して横向きに出力"), QStringLiteral("プリンタの設定に合わせて出力")});

    auto* layout = new QGridLayout(group);
    layout->addWidget(printerInfo_, 0, 0);
    layout->addWidget(printerDialogButton_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("出力方向"), group), 1, 0);
    layout->addWidget(orientation_, 1, 1);
    return group;
}

QGroupBox* TfrmCalendarPrint::BuildFreeMemoGroup() {
    auto* group = new QGroupBox(QStringLiteral("フリーメモ欄"), this);
    // Ranges come from TPrintChoices, in steps of 5 percent.
    freeMemoRatio_ = MakeSpinBox("FreeMemoRatioBox", 0, TPrintChoices::kMaxFreeMemoRatio, 5, group);
    todoRatio_ = MakeSpinBox("TodoRatioBox", 0, TPrintChoices::kMaxTodoRatio, 5, group);
    freeMemoTwoColumns_ = new QCheckBox(QStringLiteral("二段組で出力する"), group);
    freeMemoTwoColumns_->setObjectName(QStringLiteral("FreeMemoTwoColumns"));
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("ページ下部の占有率(%)"), group), 0, 0);
    layout->addWidget(freeMemoRatio_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("TODO欄の占有幅(%)"), group), 1, 0);
    layout->addWidget(todoRatio_, 1, 1);
    layout->addWidget(freeMemoTwoColumns_, 2, 0, 1, 2);
    return group;
}

QGroupBox* TfrmCalendarPrint::BuildCaptionGroup() {
    auto* group = new QGroupBox(QStringLiteral("ヘッダ・フッタ"), this);
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("年・月の表示位置"), group), 0, 0, 1, 3);
    captionGroup_ = new QButtonGroup(group);
    for (std::size_t i = 0; i < kCaptionChoices.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kCaptionChoices[i].Caption), group);
        button->setObjectName(QString::fromLatin1(kCaptionChoices[i].Name));
        // The id is the position value, read back through checkedId in Choices and StoreChoices.
        captionGroup_->addButton(button, static_cast<int>(kCaptionChoices[i].Position));
        // Three buttons to a row from row 1: the fifth (i = 4) lands at row 2, column 1, and the
        // seventh sits alone on row 3, leaving row 4 for the font.
        layout->addWidget(button, 1 + static_cast<int>(i) / 3, static_cast<int>(i) % 3);
    }
    captionFontLabel_ = new QLabel(group);
    captionFontLabel_->setObjectName(QStringLiteral("CaptionFontLabel"));
    auto* fontButton = new QPushButton(QStringLiteral("フォント選択"), group);
    fontButton->setObjectName(QStringLiteral("CaptionFontButton"));
    // The caption font goes into the configuration as soon as it is chosen.
    connect(fontButton, &QPushButton::clicked, this, &TfrmCalendarPrint::ChooseCaptionFont);
    layout->addWidget(captionFontLabel_, 4, 0, 1, 2);
    layout->addWidget(fontButton, 4, 2);
    return group;
}

QGroupBox* TfrmCalendarPrint::BuildFrameGroup() {
    auto* group = new QGroupBox(QStringLiteral("日付の枠"), this);
    lineWidth_ = MakeSpinBox("LineWidthBox", TPrintChoices::kMinLineWidth, TPrintChoices::kMaxLineWidth, 1, group);
    lineColorBox_ = new TColorBox(group);
    lineColorBox_->setObjectName(QStringLiteral("LineColorBox"));
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("太さ"), group), 0, 0);
    layout->addWidget(lineWidth_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("色"), group), 1, 0);
    layout->addWidget(lineColorBox_, 1, 1);
    return group;
}

QGroupBox* TfrmCalendarPrint::BuildStyleGroup() {
    auto* group = new QGroupBox(QStringLiteral("出力スタイル"), this);
    styleNormal_ = new QRadioButton(QStringLiteral("通常"), group);
    styleNormal_->setObjectName(QStringLiteral("StyleNormal"));
    styleTwoPart_ = new QRadioButton(QStringLiteral("左右に二分割する"), group);
    styleTwoPart_->setObjectName(QStringLiteral("StyleTwoPart"));
    hideOtherMonth_ = new QCheckBox(QStringLiteral("前後の月を非表示"), group);
    hideOtherMonth_->setObjectName(QStringLiteral("HideOtherMonth"));
    // Only the two-part button is watched; the radio buttons share a parent and so exclude each
    // other.
    connect(styleTwoPart_, &QRadioButton::toggled, this, &TfrmCalendarPrint::StyleChanged);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(styleNormal_);
    layout->addWidget(styleTwoPart_);
    layout->addWidget(hideOtherMonth_);
    return group;
}

QGroupBox* TfrmCalendarPrint::BuildPrintFontGroup() {
    auto* group = new QGroupBox(QStringLiteral("出力用フォントの指定（画面表示用フォントからの変更）"), this);
    printFontCombo_ = new QComboBox(group);
    printFontCombo_->setObjectName(QStringLiteral("PrintFontCombo"));
    printFontLabel_ = new QLabel(group);
    printFontLabel_->setObjectName(QStringLiteral("PrintFontLabel"));
    auto* fontButton = new QPushButton(QStringLiteral("フォント選択"), group);
    fontButton->setObjectName(QStringLiteral("PrintFontButton"));
    usePrintFont_ = new QCheckBox(QStringLiteral("フォント変更する："), group);
    usePrintFont_->setObjectName(QStringLiteral("UsePrintFontCheck"));
    // A change of role shows that role's font and sets the check box to match.
    connect(printFontCombo_, &QComboBox::currentIndexChanged, this, &TfrmCalendarPrint::ShowChosenPrintFont);
    connect(fontButton, &QPushButton::clicked, this, &TfrmCalendarPrint::ChoosePrintFont);
    // clicked fires only for the user's click, not for the setChecked in ShowChosenPrintFont, so
    // showing a role never rewrites its font.
    connect(usePrintFont_, &QCheckBox::clicked, this, &TfrmCalendarPrint::UsePrintFontToggled);
    auto* layout = new QGridLayout(group);
    layout->addWidget(printFontCombo_, 0, 0, 1, 2);
    layout->addWidget(usePrintFont_, 1, 0);
    layout->addWidget(printFontLabel_, 1, 1);
    layout->addWidget(fontButton, 1, 2);
    return group;
}

// ---- settings ----

void TfrmCalendarPrint::Prepare(TDate displayedMonth, const std::string& fileName,
                                std::vector<TPrintTodoEntry> todoEntries) {
    fileName_ = fileName;
    // Kept for every print until the next Prepare.
    todoEntries_ = std::move(todoEntries);
    // Settings first, then the range, which the settings do not hold. Both ends are the displayed
    // month, so one month prints unless the user changes them.
    LoadFromSettings();
    startYear_->setValue(displayedMonth.Year());
    startMonth_->setValue(static_cast<int>(displayedMonth.Month()));
    endYear_->setValue(displayedMonth.Year());
    endMonth_->setValue(static_cast<int>(displayedMonth.Month()));
    // Both are refreshed at each opening, as the dialog object is reused.
    ShowPrinterName();
    FillFontList();
}

void TfrmCalendarPrint::Open(TDate displayedMonth, const std::string& fileName,
                             std::vector<TPrintTodoEntry> todoEntries) {
    Prepare(displayedMonth, fileName, std::move(todoEntries));
    // Modal; returns when the dialog closes.
    exec();
}

// The weeks per page are the dialog's own choice: the settings keep none.
void TfrmCalendarPrint::LoadFromSettings() {
    const TPrintChoices choices = PrintChoicesFromSettings(configuration_);
    lineWidth_->setValue(choices.LineWidth);
    lineColorBox_->SetColor(choices.LineColor);
    // Read from the configuration itself, unlike the other choices.
    hideOtherMonth_->setChecked(configuration_.OtherMonthPrintSkip);
    captionFont_ = choices.CaptionFont;
    ShowCaptionFont();
    freeMemoTwoColumns_->setChecked(choices.FreeMemoColumns == 2);
    (choices.TwoPart ? styleTwoPart_ : styleNormal_)->setChecked(true);
    freeMemoRatio_->setValue(choices.FreeMemoRatio);
    todoRatio_->setValue(choices.TodoRatio);
    // Set after the style. Checking the two-part button above already ran StyleChanged against the
    // earlier caption; this line then puts the caption from the settings.
    captionGroup_->button(static_cast<int>(choices.CaptionPosition))->setChecked(true);
}

TPrintChoices TfrmCalendarPrint::Choices() const {
    TPrintChoices choices;
    choices.CaptionFont = captionFont_;
    // The checked button's id is the position; the ids were assigned from kCaptionChoices.
    choices.CaptionPosition = static_cast<TPrintCaption>(captionGroup_->checkedId());
    choices.FreeMemoRatio = freeMemoRatio_->value();
    choices.FreeMemoColumns = freeMemoTwoColumns_->isChecked() ? 2 : 1;
    choices.TodoRatio = todoRatio_->value();
    choices.LineWidth = lineWidth_->value();
    choices.LineColor = lineColorBox_->Color();
    // Two-part whenever the normal button is not checked.
    choices.TwoPart = !styleNormal_->isChecked();
    choices.AutoWeeks = weeksPerPage_->currentIndex() == 0;
    return choices;
}

// Writes back the choices that have a place in the configuration. Line width and colour are
// written only after a print or preview, and fonts when they are chosen.
void TfrmCalendarPrint::StoreChoices() {
    configuration_.OtherMonthPrintSkip = hideOtherMonth_->isChecked();
    configuration_.CaptionPosition = SettingFromPrintCaption(static_cast<TPrintCaption>(captionGroup_->checkedId()));
    configuration_.PrintPageTwoColumns = styleTwoPart_->isChecked();
    configuration_.FreeMemoRatio = freeMemoRatio_->value();
    configuration_.FreeMemoTwoColumns = freeMemoTwoColumns_->isChecked();
    configuration_.TodoRatio = todoRatio_->value();
}

void TfrmCalendarPrint::done(int result) {
    // Accept and reject both end here, so the choices are stored however the dialog is left.
    StoreChoices();
    QDialog::done(result);
}

// ---- printer ----

void TfrmCalendarPrint::ShowPrinterName() {
    // PDF output counts as available even without a file name; EnsureOutputFile asks for one
    // before printing.
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer_.outputFileName();
        printerInfo_->setText(QStringLiteral("PDF ファイルに出力") +
                              (file.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(file)));
        SetPrinterAvailable(true);
        return;
    }
    const bool valid = printer_.isValid();
    // Any other printer can be used only when valid.
    printerInfo_->setText(valid ? printer_.printerName() : QString::fromUtf8(kPrinterUnavailable));
    SetPrinterAvailable(valid);
}

void TfrmCalendarPrint::SetPrinterAvailable(bool available) {
    printerDialogButton_->setEnabled(true);  // the dialog can always choose a PDF file
    printButton_->setEnabled(available);
    previewButton_->setEnabled(available);
}

void TfrmCalendarPrint::RunPrinterDialog() {
    QPrintDialog dialog(&printer_, this);
    // The dialog edits printer_ directly; on acceptance the label follows it.
    if (dialog.exec() == QDialog::Accepted) ShowPrinterName();
}

bool TfrmCalendarPrint::EnsureOutputFile() {
    // Only PDF output without a file name needs asking; a printer, or a file already chosen, goes
    // ahead.
    if (printer_.outputFormat() != QPrinter::PdfFormat || !printer_.outputFileName().isEmpty()) return true;
    const std::optional<QString> file = asker_.ChooseSaveFile(
        this, {QStringLiteral("PDF ファイルに出力"), QStringLiteral("PDF ファイル (*.pdf)"), QStringLiteral("pdf"), {}});
    // Cancelling the save dialog cancels the print.
    if (!file) return false;
    printer_.setOutputFileName(*file);
    ShowPrinterName();
    return true;
}

// ---- fonts ----

void TfrmCalendarPrint::FillFontList() {
    // The selected role is kept across the refill; -1 (an empty list) becomes 0.
    const int selected = printFontCombo_->currentIndex() < 0 ? 0 : printFontCombo_->currentIndex();
    // Blocks currentIndexChanged while refilling, so ShowChosenPrintFont runs once at the end
    // instead of for each item.
    const QSignalBlocker blocker(printFontCombo_);
    printFontCombo_->clear();
    for (int role = 0; role < kScreenFontCount; ++role) {
        // A role's print font sits kPrintFontOffset entries after its screen font.
        const QString usage = configuration_.GetUseScreenFontForPrint(role)
                                  ? QStringLiteral("- 画面と同じ")
                                  : QStringLiteral("- ") +
                                        ToQString(configuration_.GetFont(role + kPrintFontOffset)->Name);
        printFontCombo_->addItem(QString::fromUtf8(kFontRoleCaptions[static_cast<std::size_t>(role)]) + usage);
    }
    printFontCombo_->setCurrentIndex(selected);
    ShowChosenPrintFont();
}

void TfrmCalendarPrint::ShowChosenPrintFont() {
    // -1 from an empty list is read as role 0.
    const int role = std::max(0, printFontCombo_->currentIndex());
    const bool printFont = !configuration_.GetUseScreenFontForPrint(role);
    // The font print actually uses: the role's own print font when it has one, else the screen
    // font.
    const TFont& font = *configuration_.GetFont(printFont ? role + kPrintFontOffset : role);
    printFontLabel_->setFont(ToQFont(font));
    printFontLabel_->setText(ToQString(font.Name));
    usePrintFont_->setChecked(printFont);
}

void TfrmCalendarPrint::ChoosePrintFont() {
    const int role = std::max(0, printFontCombo_->currentIndex());
    TFont& printFont = *configuration_.GetFont(role + kPrintFontOffset);
    // Starts from the stored print font, even when the role now prints with the screen font.
    const std::optional<QFont> chosen = chooseFont_(this, ToQFont(printFont));
    if (!chosen) return;
    printFont = WithQFont(printFont, *chosen);
    // Choosing a font turns the role's own print font on.
    configuration_.SetUseScreenFontForPrint(role, false);
    // Refilled so that the role's caption names the new face.
    FillFontList();
}

void TfrmCalendarPrint::UsePrintFontToggled(bool checked) {
    const int role = std::max(0, printFontCombo_->currentIndex());
    TFont& printFont = *configuration_.GetFont(role + kPrintFontOffset);
    // The label shows the font in use, which is the screen font when the box was unchecked, so
    // turning the print font on starts from what was shown. Its colour and character set stay
    // those of the print font.
    printFont = WithQFont(printFont, printFontLabel_->font());
    // Checked means the role has its own print font, so the screen-font flag is the opposite.
    configuration_.SetUseScreenFontForPrint(role, !checked);
    FillFontList();
}

void TfrmCalendarPrint::ChooseCaptionFont() {
    const std::optional<QFont> chosen = chooseFont_(this, captionFont_);
    if (!chosen) return;
    captionFont_ = *chosen;
    // Stored at once in the configuration's print header font, not in StoreChoices.
    TFont& stored = *configuration_.GetFont(fiPrintHeader);
    stored = WithQFont(stored, captionFont_);
    ShowCaptionFont();
}

void TfrmCalendarPrint::ShowCaptionFont() {
    captionFontLabel_->setFont(captionFont_);
    captionFontLabel_->setText(captionFont_.family());
}

void TfrmCalendarPrint::StyleChanged() {
    // A centred caption would stand over the gutter between the halves.
    if (styleTwoPart_->isChecked() && captionGroup_->checkedId() == static_cast<int>(TPrintCaption::TopCenter)) {
        captionGroup_->button(static_cast<int>(TPrintCaption::TopLeft))->setChecked(true);
    }
}

// ---- print and preview ----

void TfrmCalendarPrint::FillPrinter(TCalendarPrinter& printer) const {
    printer.SetChoices(Choices());
    printer.FileName = fileName_;
    printer.TodoEntries = todoEntries_;
    // Each end is the first day of its month.
    TDate first = TDate::FromYmd(startYear_->value(), static_cast<unsigned>(startMonth_->value()), 1);
    TDate last = TDate::FromYmd(endYear_->value(), static_cast<unsigned>(endMonth_->value()), 1);
    // A reversed range prints the same months: 2026/5 to 2026/2 prints February to May.
    if (last < first) std::swap(first, last);
    printer.FirstMonth = first;
    printer.LastMonth = last;
}

void TfrmCalendarPrint::PrintOrPreview(bool preview) {
    // Stored first, so the choices are kept even when the print is cancelled or fails.
    StoreChoices();
    // A preview needs no output file.
    if (!preview && !EnsureOutputFile()) return;
    TCalendarPrinter printer(manager_, configuration_);
    FillPrinter(printer);
    // Saved so that the forced landscape lasts for this print only; it is restored after the try,
    // whatever happened.
    const QPageLayout::Orientation orientation = printer_.pageLayout().orientation();
    if (orientation_->currentIndex() == 0) printer_.setPageOrientation(QPageLayout::Landscape);
    try {
        if (preview) {
            printer.ShowPreview(printer_, this);
            // The preview is given printer_, so the label is refreshed from it afterwards.
            ShowPrinterName();
        } else {
            printer.Print(printer_);
        }
    } catch (const std::exception& error) {
        // The failure is shown to the user and the dialog stays open.
        asker_.Show(this, TMessageKind::Error,
                    QString::fromUtf8(kPrintFailedMessage) + QString::fromUtf8(error.what()));
    }
    printer_.setPageOrientation(orientation);
    // Line colour and width are written here, not in StoreChoices.
    configuration_.LineColor = lineColorBox_->Color();
    configuration_.LineWidth = lineWidth_->value();
}

void AddPrintDialog(TfrmCalendar& window) {
    // The Print command reuses the dialog that is already a direct child of the window, so
    // printer_ persists. The first run creates the dialog, owned by the window.
    window.DialogCommands().Set(TDialogCommand::Print, [&window] {
        auto* dialog = window.findChild<TfrmCalendarPrint*>(QString(), Qt::FindDirectChildrenOnly);
        if (dialog == nullptr) {
            dialog = new TfrmCalendarPrint(window.Configuration(), window.Manager(), window.Asker(), &window);
        }
        // The file name and to-do entries are gathered afresh at each opening.
        dialog->Open(window.Grid().DisplayedMonth(), window.Manager().MainDocument().GetFileName(),
                     CollectPrintTodoEntries(window.Manager()));
        return true;
    });
}

}  // namespace morivo
