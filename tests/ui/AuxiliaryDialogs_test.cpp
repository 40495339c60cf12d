// The auxiliary dialogs reached from the window's menus: the settings that
// OK stores reach the settings file when the program ends, cancel leaves it
// as it was, countdowns show in the status bar after their dialog closes,
// and palette writes paint with the next click.

#include <QApplication>
#include <QDateEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "DialogTestSupport.h"
#include "WindowTestSupport.h"
#include "core/document/PaintColorManager.h"
#include "lib/TextLines.h"
#include "ui/common/ColorBox.h"
#include "ui/common/FontRow.h"

namespace morivo {

using test::Click;
using test::ChooseColor;
using test::Type;

// A Qt Test object: each private slot runs as one test case, and cleanup runs after every one of
// them, so a font chooser stub set by one test never reaches the next.
class AuxiliaryDialogsTest : public QObject {
    Q_OBJECT
private:
    // Chooses the menu entry; `steps` run in the modal dialog it opens.
    static void RunFromMenu(TWindowFixture& f, const char* entry, const std::function<void(QWidget&)>& steps) {
        bool ran = false;
        // A zero-delay timer fires only once an event loop runs, which here is the modal loop of
        // the dialog that trigger opens; by then that dialog is the active modal widget the steps
        // act on.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // A failing QVERIFY returns from this lambda only, so `ran` stays false and the check
            // after trigger fails the test instead.
            QVERIFY(dialog);
            steps(*dialog);
            ran = true;
        });
        // A disabled QAction ignores trigger, so no dialog would open and the queued steps would
        // find no modal widget; checking first gives a clearer failure.
        QVERIFY(f.Action(entry).isEnabled());
        f.Action(entry).trigger();
        // True only when the steps ran to their end inside the dialog before trigger returned.
        QVERIFY(ran);
    }
    static bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
        // Matches whole lines exactly, so a key with a different value counts as absent.
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

private slots:
    void cleanup() { TFontRow::SetChooser(nullptr); }

    void settingsConfirmedReachTheFileWhenTheProgramEnds() {
        TWindowFixture f;
        f.Start();
        // The stub stands in for the font dialog, so the font button gets this fixed font without
        // opening another modal window.
        TFontRow::SetChooser([](QWidget*, const QFont&) -> std::optional<QFont> {
            QFont chosen(QStringLiteral("Noto Serif CJK JP"));
            chosen.setPointSize(14);
            chosen.setBold(true);
            return chosen;
        });
        RunFromMenu(f, "mnuShowOptionDialogFont", [&](QWidget& dialog) {
            Click(dialog, "TodoViewFontChangeBtn");
            ChooseColor(dialog, "SundayColorBox", 0x00C080FF);
            Type(dialog, "TextAttrNameEdit", QStringLiteral("会議"));
            Click(dialog, "TextAttrAddBtn");
            // The second add of the same name asks a question, answered Ok here; the count of one
            // question below shows the first add asked none.
            f.Asker().Answers = {TAnswer::Ok};
            Click(dialog, "TextAttrAddBtn");
            Click(dialog, "TextAttrHidePredefinedRadio");
            Click(dialog, "DayItemTextAttrHide");
            Type(dialog, "TextAttrTag", QStringLiteral("##"));
            Click(dialog, "OKBtn");
        });
        QCOMPARE(f.Asker().Questions.size(), 1);  // the second 会議
        QVERIFY(f.Close());
        const std::vector<std::string> lines = ReadTextFileLines(f.StdPath("morivo.ini"));
        // Count=1 with Name0=会議 shows the repeated name still leaves a single entry; TextAttrTag=#
        // is expected although "##" was typed.
        for (const char* line : {"SundayColor=$00C080FF", "HideTextAttrOnPopup=1", "HidePredefinedTextAttrOnPopup=1",
                                 "HideTextAttrOnDayItem=1", "HidePredefinedTextAttrOnDayItem=0", "TextAttrTag=#",
                                 "[UserColorList]", "Count=1", "Name0=会議", "[TodoViewFont]",
                                 "Name=Noto Serif CJK JP", "Size=14", "Style=1"}) {
            QVERIFY2(HasLine(lines, line), line);
        }
    }

    void cancelledSettingsLeaveTheFileAsItWas() {
        TWindowFixture f;
        f.Start();
        QVERIFY(f.Close());
        // The first Start and Close write the settings file, giving a baseline to compare with
        // after the cancelled dialog.
        const std::string before = ReadFileBytes(f.StdPath("morivo.ini"));
        f.Start();
        RunFromMenu(f, "mnuShowOptionDialogFont", [&](QWidget& dialog) {
            Click(dialog, "AutoSave");
            Click(dialog, "TextAttrHideRadio");
            Click(dialog, "CancelBtn");
        });
        QVERIFY(f.Close());
        // Compared byte for byte, so even a rewrite with the same values but another layout would
        // fail.
        QCOMPARE(ReadFileBytes(f.StdPath("morivo.ini")), before);
    }

    void countdownsShowInTheStatusBarAfterTheDialog() {
        TWindowFixture f;
        f.Start();
        // Same format as the status bar text, so the expected strings can be built from these.
        const QString soon = QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy/MM/dd"));
        const QString later = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy/MM/dd"));
        RunFromMenu(f, "mnuOpenCountdownDialog", [&](QWidget& dialog) {
            Click(dialog, "btnAdd");
            ControlOf<QDateEdit>(dialog, "DateTimePicker1").setDate(QDate::currentDate().addDays(10));
            Click(dialog, "btnDup");
            ControlOf<QDateEdit>(dialog, "DateTimePicker1").setDate(QDate::currentDate().addDays(3));
            // Moving the 3-day copy up puts it first; the status text lists the countdowns in that
            // order.
            Click(dialog, "btnUp");
            Click(dialog, "CloseBtn");
        });
        QCOMPARE(f.Window().StatusText(),
                 soon + QStringLiteral("まであと3日    ") + later + QStringLiteral("まであと10日    "));
        // Countdown changes mark the document as modified, not only the settings.
        QVERIFY(f.Document().Modified());

        RunFromMenu(f, "mnuOpenCountdownDialog", [&](QWidget& dialog) {
            // Deleting asks for confirmation; Yes lets the first countdown go, leaving the 10-day
            // one.
            f.Asker().Answers = {TAnswer::Yes};
            Click(dialog, "btnDelete");
            Click(dialog, "CloseBtn");
        });
        QCOMPARE(f.Window().StatusText(), later + QStringLiteral("まであと10日    "));
    }

    void paletteWritesChangeTheNextPaint() {
        TWindowFixture f;
        f.Start();
        // The reference is taken before the dialog so the checks read the same manager after it
        // closes.
        TPaintColorManager& colors = f.Document().PaintColors();
        RunFromMenu(f, "mnuEditColorPalette", [&](QWidget& dialog) {
            Click(dialog, "PaintColorBox3");
            Click(dialog, "ReadBtn");
            QVERIFY(ControlOf<QCheckBox>(dialog, "HeadColorDefault").isChecked());
            ChooseColor(dialog, "BackColorBox", 0x00123456);
            // Box 3 was selected, so this writes palette entry 2 (zero-based), with the head left
            // at its default.
            Click(dialog, "WriteBtn");
            Click(dialog, "SelectedColorPaintBox");
            Click(dialog, "SameHeadColor");  // the head default goes off, and back on again
            QVERIFY(!ControlOf<QCheckBox>(dialog, "HeadColorDefault").isChecked());
            Click(dialog, "HeadColorDefault");
            QVERIFY(!ControlOf<QCheckBox>(dialog, "SameHeadColor").isChecked());
            Click(dialog, "SameHeadColor");
            ChooseColor(dialog, "BackColorBox", 0x00654321);
            // SameHeadColor is on again, so head and back both take the new colour, as the check
            // on Current shows.
            Click(dialog, "WriteBtn");
            Click(dialog, "CloseBtn");
        });
        QCOMPARE(colors.GetPaletteEntry(2), (TPaintColorPair{clDefault, 0x00123456}));
        QCOMPARE(colors.Current(), (TPaintColorPair{0x00654321, 0x00654321}));
        // The palette reaches the settings file when the program ends.
        QVERIFY(f.Close());
        const std::vector<std::string> lines = ReadTextFileLines(f.StdPath("morivo.ini"));
        // The key suffix is the zero-based palette index, matching GetPaletteEntry(2).
        QVERIFY(HasLine(lines, "BackColor2=$00123456"));
    }
};

}  // namespace morivo

// Creates the application object the widgets need and runs every private slot in turn.
QTEST_MAIN(morivo::AuxiliaryDialogsTest)
#include "AuxiliaryDialogs_test.moc"
