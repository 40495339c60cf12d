// The print dialog driven through its controls, printing into PDF files,
// and the preview window drawing through the same pages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "../config/TempFolder.h"
#include "../ui/ServicesTestSupport.h"
#include "PdfProbe.h"
#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/document/TodoItem.h"
#include "core/references/DocumentManager.h"
#include "print/BatchPrint.h"
#include "print/CalendarPrintDialog.h"
#include "print/CalendarPrintPreview.h"
#include "print/YearMonthStep.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;
using test::TPdfProbe;

// Stepping past December carries into the next year and back past January into the previous one.
// At the ends of the span the step is refused: 2099/12 plus one and 1980/01 minus one stay where
// they are.
TEST(YearMonthStep, MonthsCarryIntoTheYearWithinTheSpan) {
    const struct {
        TYearMonth From;
        int Steps;
        TYearMonth To;
    } cases[] = {
        {{2008, 12}, 1, {2009, 1}}, {{2009, 1}, -1, {2008, 12}}, {{2008, 5}, 1, {2008, 6}},
        {{2008, 5}, -4, {2008, 1}}, {{2099, 12}, 1, {2099, 12}}, {{1980, 1}, -1, {1980, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepYearMonth(c.From, c.Steps), c.To) << c.From.Year << "/" << c.From.Month << " " << c.Steps;
    }
}

// Each case builds a print dialog over a services fixture with scripted dialogs. The dialog prints
// as PDF, so the pages can be read back with TPdfProbe.
class CalendarPrintDialogTest : public ::testing::Test {
protected:
    CalendarPrintDialogTest() {
        dialog_ = std::make_unique<TfrmCalendarPrint>(services_.Services(), nullptr);
        dialog_->Printer().setOutputFormat(QPrinter::PdfFormat);
        // Portrait is set here so the later checks can see that printing, which turns the page to
        // landscape, gives the orientation back.
        dialog_->Printer().setPageOrientation(QPageLayout::Portrait);
    }

    template <class Control>
    Control* Find(const char* name) const {
        // Controls are looked up by object name and type. A missing control is recorded as a
        // failure, and the null result is still returned.
        auto* control = dialog_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // The messages shown, for a failed expectation.
    std::string Shown() const {
        QStringList texts;
        for (const TShownMessage& message : asker_.Messages) texts << message.Text;
        return texts.join(' ').toStdString();
    }

    // Prints into a new PDF file through the print button; its path.
    QString PrintThroughTheButton() {
        // A counter numbers each output file, so every print lands in a new file inside the
        // temporary folder.
        const QString path = QString::fromStdString(folder_.File("out" + std::to_string(++printed_) + ".pdf"));
        dialog_->Printer().setOutputFileName(path);
        // The click runs the dialog's own print path, the same as the user pressing the button.
        QTest::mouseClick(Find<QPushButton>("PrintBtn"), Qt::LeftButton);
        return path;
    }

    test::TempFolder folder_;
    TServicesFixture services_;
    // These references bind to members of services_, which is declared before them and so already
    // exists.
    TCalendarConfiguration& settings_ = services_.Settings();
    TDocumentManager& manager_ = services_.Manager();
    TScriptedAsker& asker_ = services_.Asker();
    // Declared last, so the dialog is destroyed first, before the services it was built from.
    std::unique_ptr<TfrmCalendarPrint> dialog_;
    int printed_ = 0;
};

TEST_F(CalendarPrintDialogTest, MonthBoxesCarryIntoTheYearAndAReversedRangePrintsInOrder) {
    dialog_->Prepare(Ymd(2008, 12, 10), "", {});
    auto* startMonth = Find<QSpinBox>("StartMonth");
    auto* endMonth = Find<QSpinBox>("EndMonth");
    // Prepare with a December date starts both ranges at 2008/12, so one step up wraps the month
    // to 1 and raises the start year.
    startMonth->stepUp();
    EXPECT_EQ(Find<QSpinBox>("StartYear")->value(), 2009);
    EXPECT_EQ(startMonth->value(), 1);
    // Eleven steps down from 12 reach 1 without leaving the year, so the end year stays 2008.
    endMonth->stepBy(-11);  // within the year: a normal step
    EXPECT_EQ(endMonth->value(), 1);
    EXPECT_EQ(Find<QSpinBox>("EndYear")->value(), 2008);
    // Start 2009/01 after end 2008/01: thirteen months, in order.
    const TPdfProbe pdf(PrintThroughTheButton());
    // The printed range runs from 2008/01 to 2009/01 whichever box holds the earlier month: 12
    // months of 2008 plus January 2009.
    ASSERT_EQ(pdf.PageCount(), 13);
    EXPECT_TRUE(pdf.PageText(1).contains(QStringLiteral("2008年1")));
    EXPECT_TRUE(pdf.PageText(13).contains(QStringLiteral("2009年1")));
    EXPECT_TRUE(asker_.Messages.empty()) << Shown();
}

TEST_F(CalendarPrintDialogTest, ChoicesReachThePageAndTheSettings) {
    dialog_->Prepare(Ymd(2009, 2, 1), "", {});
    Find<QComboBox>("WeeksPerPage")->setCurrentIndex(1);  // "６週固定"
    Find<QRadioButton>("CaptionBottomRight")->click();
    Find<QSpinBox>("FreeMemoRatioBox")->setValue(20);
    Find<QCheckBox>("HideOtherMonth")->click();
    Find<QRadioButton>("StyleTwoPart")->click();
    const TPdfProbe pdf(PrintThroughTheButton());
    ASSERT_EQ(pdf.PageCount(), 1);
    const QRectF caption = pdf.WordBox(1, QStringLiteral("2009年2"));
    // The caption's centre must lie in the right third and the bottom third of the page.
    EXPECT_GT(caption.center().x(), pdf.PageSize().width() * 2 / 3);
    EXPECT_GT(caption.center().y(), pdf.PageSize().height() * 2 / 3);
    // Six fixed rows from 25 January; hidden, the January days leave no numbers.
    EXPECT_FALSE(pdf.PageText(1).contains(QStringLiteral("1/25")));
    // Each choice made in the dialog is written back into the settings for the next print.
    EXPECT_EQ(settings_.CaptionPosition, cpBottomRight);
    EXPECT_EQ(settings_.FreeMemoRatio, 20);
    EXPECT_TRUE(settings_.OtherMonthPrintSkip);
    EXPECT_TRUE(settings_.PrintPageTwoColumns);
}

// The grid is drawn in the colour and width chosen in the frame group, and
// both are kept for the next print.
TEST_F(CalendarPrintDialogTest, LineColourAndWidthReachThePaperAndTheSettings) {
    const QColor lime(0, 255, 0);
    dialog_->Prepare(Ymd(2026, 4, 1), "", {});
    auto* colorBox = Find<QComboBox>("LineColorBox");
    const TPdfProbe black(PrintThroughTheButton());
    // The default grid has no lime in it, so any lime pixels later come from the chosen colour.
    EXPECT_EQ(test::CountPixels(black.Render(1, 50), lime), 0);

    // The colour is picked by its shown name, so the case does not depend on where lime sits in
    // the list.
    colorBox->setCurrentIndex(colorBox->findText(QStringLiteral("ライム")));
    Find<QSpinBox>("LineWidthBox")->setValue(10);
    const TPdfProbe limeGrid(PrintThroughTheButton());
    const int limePixels = test::CountPixels(limeGrid.Render(1, 50), lime);
    // Width 10 is the one-millimetre grid named in the failure message, thick enough to leave over
    // a thousand lime pixels.
    EXPECT_GT(limePixels, 1000) << "a one-millimetre grid in lime";
    EXPECT_EQ(settings_.LineColor, TColor{0x0000FF00});
    EXPECT_EQ(settings_.LineWidth, 10);
    EXPECT_TRUE(asker_.Messages.empty()) << Shown();
}

// Printing to a PDF file not named yet asks for the name first; cancelled,
// nothing is printed.
TEST_F(CalendarPrintDialogTest, AnUnnamedPdfOutputIsAskedForFirst) {
    dialog_->Prepare(Ymd(2026, 4, 1), "", {});
    auto* printButton = Find<QPushButton>("PrintBtn");
    // No output file name is set yet, so the click opens a file dialog. The scripted asker has no
    // name queued, so it answers with a cancel.
    QTest::mouseClick(printButton, Qt::LeftButton);
    ASSERT_EQ(asker_.FileDialogs.size(), 1u);
    EXPECT_EQ(asker_.FileDialogs.front().DefaultSuffix, QStringLiteral("pdf"));
    // After the cancel, the temporary folder must hold no PDF at all.
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
        EXPECT_NE(entry.path().extension(), ".pdf") << "cancelled: nothing printed";
    }

    const QString chosen = QString::fromStdString(folder_.File("chosen.pdf"));
    // The queued name answers the next file dialog, and the print then goes to that file.
    asker_.FileNames.push_back(chosen);
    QTest::mouseClick(printButton, Qt::LeftButton);
    EXPECT_EQ(TPdfProbe(chosen).PageCount(), 1);
    EXPECT_EQ(dialog_->Printer().outputFileName(), chosen) << "kept for the next print";
    EXPECT_TRUE(asker_.Messages.empty()) << Shown();
}

TEST_F(CalendarPrintDialogTest, TwoPartStyleMovesACentredCaptionToTheLeft) {
    settings_.CaptionPosition = cpTopCenter;
    dialog_->Prepare(Ymd(2009, 2, 1), "", {});
    Find<QRadioButton>("StyleTwoPart")->click();
    // A centred caption cannot stand in the two-part layout, so choosing that style moves the
    // caption to top left.
    EXPECT_TRUE(Find<QRadioButton>("CaptionTopLeft")->isChecked());
}

TEST_F(CalendarPrintDialogTest, OrientationIsRestoredAfterPrintingAndAfterAFailure) {
    dialog_->Prepare(Ymd(2026, 4, 1), "", {});
    const QString good = PrintThroughTheButton();
    // The page comes out wider than tall although the printer was left in portrait.
    EXPECT_GT(TPdfProbe(good).PageSize().width(), TPdfProbe(good).PageSize().height()) << "printed landscape";
    EXPECT_EQ(dialog_->Printer().pageLayout().orientation(), QPageLayout::Portrait);

    const std::string taken = folder_.File("taken.pdf");
    // A folder at the output path makes the finished PDF impossible to write, so printing fails.
    fs::create_directory(taken);  // a folder where the file should go
    dialog_->Printer().setOutputFileName(QString::fromStdString(taken));
    QTest::mouseClick(Find<QPushButton>("PrintBtn"), Qt::LeftButton);
    // The failure is reported exactly once, as an error that begins with the fixed Japanese text
    // and names the output path.
    ASSERT_EQ(asker_.Messages.size(), 1u);
    const TShownMessage& error = asker_.Messages.front();
    EXPECT_EQ(error.Kind, TMessageKind::Error);
    EXPECT_TRUE(error.Text.startsWith(QStringLiteral("印刷処理中にエラーが発生しました．\r\n")));
    EXPECT_TRUE(error.Text.contains(QString::fromStdString(taken))) << "names where it printed";
    // The orientation is restored even when printing ended in an error.
    EXPECT_EQ(dialog_->Printer().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(CalendarPrintDialogTest, PrintFontOfTheTodoListIsChosenAndGivenBack) {
    auto entry = std::make_unique<TTodoItem>();
    entry->SetName("書類を出す");
    manager_.MainDocument().TodoItems().Add(std::move(entry));
    settings_.FreeMemoRatio = 20;
    settings_.TodoRatio = 50;
    dialog_->Prepare(Ymd(2026, 4, 1), "", CollectPrintTodoEntries(manager_));
    // The font chooser is replaced with one that returns a fixed font, so no font dialog opens
    // during the run.
    dialog_->SetFontChooser(
        [](QWidget*, const QFont&) { return std::optional<QFont>(QFont("Noto Serif CJK JP", 14)); });
    auto* list = Find<QComboBox>("PrintFontCombo");
    list->setCurrentIndex(9);  // "ToDo一覧"
    QTest::mouseClick(Find<QPushButton>("PrintFontButton"), Qt::LeftButton);
    EXPECT_FALSE(settings_.GetUseScreenFontForPrint(fiTodoView));
    EXPECT_EQ(settings_.GetFont(fiPrintTodoView)->Name, "Noto Serif CJK JP");
    EXPECT_EQ(list->itemText(9), QStringLiteral("ToDo一覧- Noto Serif CJK JP"));
    EXPECT_TRUE(Find<QCheckBox>("UsePrintFontCheck")->isChecked());

    const QString path = PrintThroughTheButton();
    // The pdffonts tool lists the fonts in the PDF. The chosen font must appear among them under a
    // name containing NotoSerifCJK.
    const QString fonts = QString::fromUtf8(test::RunTool("pdffonts", {path}));
    EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSerifCJK"))) << fonts.toStdString();

    QTest::mouseClick(Find<QCheckBox>("UsePrintFontCheck"), Qt::LeftButton);  // back to the screen font
    EXPECT_TRUE(settings_.GetUseScreenFontForPrint(fiTodoView));
    EXPECT_EQ(list->itemText(9), QStringLiteral("ToDo一覧- 画面と同じ"));
    // After switching back to the screen font, the next print no longer uses the chosen font.
    EXPECT_FALSE(QString::fromUtf8(test::RunTool("pdffonts", {PrintThroughTheButton()})).contains("NotoSerifCJK"));
}

// The preview window's pages: a memo on a day of the previous month shows
// only while "前後の月を非表示" is off, as on paper.
TEST_F(CalendarPrintDialogTest, PreviewLeavesHiddenOtherMonthDaysEmpty) {
    // A distinctive colour and a large size make the memo's pixels easy to count on the grabbed
    // preview.
    const QColor memoColor(200, 0, 200);
    TFont& memoFont = *settings_.GetFont(fiText);
    memoFont.Color = FromQColor(memoColor);
    memoFont.Size = 20;
    // 30 March 2026 falls in the first week row of the April page, so the memo is drawn only when
    // other-month days are shown.
    manager_.MainDocument().SetMemoText(Ymd(2026, 3, 30), "前月のメモ前月のメモ");
    for (const bool skip : {false, true}) {
        settings_.OtherMonthPrintSkip = skip;
        // A printer is built straight from the manager and settings for each setting of the flag,
        // without going through the dialog.
        TCalendarPrinter printer(manager_, settings_);
        printer.FirstMonth = printer.LastMonth = Ymd(2026, 4, 1);
        QPrinter device(QPrinter::HighResolution);
        TCalendarPrintPreview preview(printer, device, nullptr);
        preview.resize(1200, 900);
        preview.show();
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        pages->fitToWidth();
        pages->updatePreview();
        // Processing events lets the preview lay out and paint its page before the widget is
        // grabbed.
        QCoreApplication::processEvents();
        EXPECT_EQ(pages->pageCount(), 1);
        const QImage shown = pages->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A colour tolerance of 60 lets anti-aliased memo pixels count. Pixels must be present
        // exactly when other-month days are not skipped.
        EXPECT_EQ(test::CountPixels(shown, memoColor, 60) > 0, !skip) << "skip " << skip;
        EXPECT_FALSE(preview.Failure());
    }
}

// The batch print builds its printer from the settings as the dialog does
// when it opens: with the same settings both print the same page, word for
// word and place for place, free memo and todo areas included.
TEST(BatchPrintAndDialog, PrintTheSamePageFromTheSameSettings) {
    test::TempFolder folder;
    // The batch print looks for holidays.txt and morivo.ini in the program folder, so both are
    // placed in a bin folder of their own.
    const std::string program = folder.File("bin");
    fs::create_directory(program);
    fs::copy_file(MORIVO_SHIPPED_DATA_DIR "/holidays.txt", program + "/holidays.txt");
    {
        TCalendarConfiguration stored(program + "/morivo.ini");
        stored.CaptionPosition = SettingFromPrintCaption(TPrintCaption::BottomRight);
        stored.FreeMemoRatio = 30;
        stored.FreeMemoTwoColumns = true;
        stored.TodoRatio = 40;
        stored.PrintPageTwoColumns = true;
        stored.LineWidth = 6;
        stored.LineColor = 0x00FF0000;
        // Saved inside the block, so the ini file exists before the batch print and the dialog
        // read it.
        stored.Save();
    }
    const std::string data = folder.File("plan.cal");
    {
        TCalendarDocument document;
        document.SetMemoText(Ymd(2026, 4, 10), "打ち合わせ");
        document.FreeMemo() = {"持ち物リスト", "傘と手帳"};
        document.TodoItems().Add(std::make_unique<TTodoItem>("請求書を送る", Ymd(2026, 4, 1)));
        document.SaveToFile(data);
    }
    const QString batchPdf = QString::fromStdString(folder.File("batch.pdf"));
    std::ostringstream errors;
    // The batch print takes one argument string with the input file, the output file, a one-month
    // range and the paper size. It returns 0 on success and writes any errors to the stream.
    ASSERT_EQ(RunBatchPrint(program, "i=" + data + ",o=" + batchPdf.toStdString() + ",r=2026/04/01-2026/04/01,p=A4",
                            errors),
              0)
        << errors.str();

    TCalendarConfiguration settings(program + "/morivo.ini");
    // The dialog side loads the same ini file, so both prints start from the same stored settings.
    settings.Load();
    TDocumentManager manager(program + "/holidays.txt");
    manager.SetConfiguration(&settings);
    ASSERT_TRUE(manager.OpenFile(data));
    TScriptedAsker asker;
    TDialogCommands commands;
    QWidget parent;
    TTestWindowHost window(manager, parent);
    const TWindowServices services{manager, settings, asker, commands, window};
    TfrmCalendarPrint dialog(services, nullptr);
    dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
    // A4 matches the p=A4 given to the batch print, since a different paper size would move every
    // word.
    dialog.Printer().setPageSize(QPageSize(QPageSize::A4));
    dialog.Prepare(Ymd(2026, 4, 1), data, CollectPrintTodoEntries(manager));
    const QString dialogPdf = QString::fromStdString(folder.File("dialog.pdf"));
    dialog.Printer().setOutputFileName(dialogPdf);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("PrintBtn")), Qt::LeftButton);

    const std::vector<test::TPdfWord> batchWords = TPdfProbe(batchPdf).Words(1);
    const std::vector<test::TPdfWord> dialogWords = TPdfProbe(dialogPdf).Words(1);
    QStringList texts;
    for (const test::TPdfWord& word : dialogWords) texts << word.Text;
    for (const QString& expected : {QStringLiteral("傘と手帳"), QStringLiteral("請求書を送る"), QStringLiteral("打ち合わせ")}) {
        EXPECT_TRUE(texts.join(' ').contains(expected)) << expected.toStdString();
    }
    // The pages must have the same words in the same order. Each word's top-left corner must match
    // within half a unit.
    ASSERT_EQ(batchWords.size(), dialogWords.size()) << texts.join(' ').toStdString();
    for (std::size_t i = 0; i < dialogWords.size(); ++i) {
        EXPECT_EQ(batchWords[i].Text, dialogWords[i].Text);
        EXPECT_NEAR(batchWords[i].Box.left(), dialogWords[i].Box.left(), 0.5) << dialogWords[i].Text.toStdString();
        EXPECT_NEAR(batchWords[i].Box.top(), dialogWords[i].Box.top(), 0.5) << dialogWords[i].Text.toStdString();
    }
}

}  // namespace
}  // namespace morivo
