// The settings dialog as a user meets it, from the window's menu to the
// settings file written when the program ends: fonts, colours, text
// attributes and their editor, the radio groups with their two keys, the
// tag character, cancel storing nothing, the file history and the desktop's
// file association in a temporary home.

#include "ui/dialogs/ConfigDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "DialogTestSupport.h"
#include "ServicesTestSupport.h"
#include "core/references/FileAssociation.h"
#include "lib/TextLines.h"
#include "ui/common/ColorBox.h"
#include "ui/common/FontRow.h"

namespace morivo {

using test::Click;
using test::ChooseColor;
using test::Type;

// Each test runs TfrmConfigDialog on a settings object whose file lives in a temporary folder,
// with the user's steps queued to run inside it; the font chooser and the asker are replaced, so
// no real dialog opens.
class ConfigDialogTest : public QObject {
    Q_OBJECT
private:
    // Holds the settings file and, in the association test, the desktop folders; it is removed
    // together with the test object.
    QTemporaryDir folder_;
    // Remade in init before each test, so no test sees another test's settings.
    std::unique_ptr<TCalendarConfiguration> settings_;
    TScriptedAsker asker_;

    std::string SettingsPath() const { return folder_.filePath("morivo.ini").toStdString(); }

    // Runs the dialog on the settings with `steps` done by the user, who
    // then presses the button named.
    bool Run(const std::function<void(QWidget&)>& steps, const char* button = "OKBtn") {
        TfrmConfigDialog dialog(asker_);
        // Execute blocks in its own event loop; the zero timer queues the steps to run inside it,
        // and with the dialog as context they are dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&] {
            steps(dialog);
            // The button ends the dialog, so Execute returns: true after OK and false after
            // Cancel, as the tests assert.
            Click(dialog, button);
        });
        return dialog.Execute(*settings_);
    }
    static bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

private slots:
    void init() {
        settings_ = std::make_unique<TCalendarConfiguration>(SettingsPath());
        // A fresh asker empties the recorded questions, the messages and the answer queue.
        asker_ = TScriptedAsker();
        // The chooser is static on TFontRow, so every change button gets this 15 pt italic font
        // without a dialog.
        TFontRow::SetChooser([](QWidget*, const QFont&) -> std::optional<QFont> {
            QFont chosen(QStringLiteral("Noto Serif CJK JP"));
            chosen.setPointSize(15);
            chosen.setItalic(true);
            return chosen;
        });
    }
    // Reset because the static chooser outlives the test.
    void cleanup() { TFontRow::SetChooser(nullptr); }

    void okStoresEveryKindOfControl() {
        QVERIFY(Run([&](QWidget& dialog) {
            Click(dialog, "DayFontChangeBtn");
            // The label shows the font name with its size in brackets.
            QCOMPARE(ControlOf<QLabel>(dialog, "DayFontLabel").text(), QStringLiteral("Noto Serif CJK JP (15)"));
            ChooseColor(dialog, "MarkingColorBox", clRed);
            ControlOf<QSpinBox>(dialog, "SelectWidthUpDown").setValue(4);
            Click(dialog, "TextAttrHidePredefinedRadio");
            Click(dialog, "DayItemTextAttrHide");
            // Two characters are typed but only one is stored: the tag setting holds a single
            // character.
            Type(dialog, "TextAttrTag", QStringLiteral("##"));
            Click(dialog, "ShowTodoItems");
            Click(dialog, "PopupLinkContents");  // on by default: now off
            Type(dialog, "TodoHeadLiteral", QStringLiteral("□ "));
            ControlOf<QSpinBox>(dialog, "DefaultMonthTabAfterUpDown").setValue(6);
        }));
        QCOMPARE(settings_->GetFont(fiDay)->Name, std::string("Noto Serif CJK JP"));
        QCOMPARE(settings_->GetFont(fiDay)->Size, 15);
        QCOMPARE(settings_->GetFont(fiDay)->Style, fsItalic);
        QCOMPARE(settings_->GetFont(fiText)->Size, 11);  // the other rows untouched
        QCOMPARE(settings_->MarkingColor, clRed);
        QCOMPARE(settings_->SelectCursorWidth, 4);
        // The hide-predefined radio sets both popup keys, while DayItemTextAttrHide sets only the
        // plain day-item key.
        QVERIFY(settings_->HideTextAttrOnPopup);
        QVERIFY(settings_->HidePredefinedTextAttrOnPopup);
        QVERIFY(settings_->HideTextAttrOnDayItem);
        QVERIFY(!settings_->HidePredefinedTextAttrOnDayItem);
        QCOMPARE(settings_->TextAttrTag, std::string("#"));
        QVERIFY(settings_->ShowTodoItems);
        QVERIFY(!settings_->PopupLinkContents);
        QCOMPARE(settings_->TodoHeadLiteral, std::string("□ "));
        QCOMPARE(settings_->DefaultMonthTabAfter, 6);
    }

    void controlsShowTheSettingsAndShowAllClearsBothKeys() {
        settings_->HideTextAttrOnPopup = true;
        settings_->HidePredefinedTextAttrOnPopup = true;
        settings_->HideTextAttrOnDayItem = true;
        settings_->StartFromMonday = true;
        settings_->TodayCursorWidth = 3;
        QVERIFY(Run([&](QWidget& dialog) {
            QVERIFY(ControlOf<QRadioButton>(dialog, "TextAttrHidePredefinedRadio").isChecked());
            QVERIFY(ControlOf<QRadioButton>(dialog, "DayItemTextAttrHide").isChecked());
            QVERIFY(ControlOf<QCheckBox>(dialog, "StartFromMonday").isChecked());
            QCOMPARE(ControlOf<QSpinBox>(dialog, "TodayWidthUpDown").value(), 3);
            // The tag's starting value when the settings never set it.
            QCOMPARE(ControlOf<QLineEdit>(dialog, "TextAttrTag").text(), QStringLiteral("|"));
            // Show-all clears both popup keys, which the preset radio had shown as set.
            Click(dialog, "TextAttrShowRadio");
        }));
        QVERIFY(!settings_->HideTextAttrOnPopup);
        QVERIFY(!settings_->HidePredefinedTextAttrOnPopup);
    }

    void attributeEditorAsksBeforeOverwritingAndDeleting() {
        QVERIFY(Run([&](QWidget& dialog) {
            Click(dialog, "TextAttrAddBtn");  // no name
            QCOMPARE(asker_.Messages.back().Text, QStringLiteral("文字列が指定されていません．"));
            Type(dialog, "TextAttrNameEdit", QStringLiteral("会議"));
            ChooseColor(dialog, "TextAttrColorBox", clRed);
            Click(dialog, "TextAttrBoldCheck");
            Click(dialog, "TextAttrAddBtn");
            // Underline is added to bold before the second add, so the overwritten attribute has
            // both.
            Click(dialog, "TextAttrUnderlineCheck");
            // The asker hands out answers in order to the next questions; here Ok accepts the
            // overwrite.
            asker_.Answers = {TAnswer::Ok};
            Click(dialog, "TextAttrAddBtn");  // again: asked, overwritten
            QCOMPARE(asker_.Questions.last(), QStringLiteral("会議の情報を上書きします．よろしいですか？"));
            Type(dialog, "TextAttrNameEdit", QStringLiteral("休み"));
            Click(dialog, "TextAttrAddBtn");
            auto* list = &ControlOf<QListWidget>(dialog, "TextAttrList");
            QCOMPARE(list->count(), 2);
            // List rows are drawn in their own attribute, bold and red for 会議.
            QVERIFY(list->item(0)->font().bold());
            QCOMPARE(list->item(0)->foreground().color(), QColor(Qt::red));

            list->setCurrentRow(0);  // 会議 read back into the editors
            Type(dialog, "TextAttrNameEdit", QString());
            // Read copies the selected row back into the name and style editors.
            Click(dialog, "TextAttrReadBtn");
            QCOMPARE(ControlOf<QLineEdit>(dialog, "TextAttrNameEdit").text(), QStringLiteral("会議"));
            QVERIFY(ControlOf<QCheckBox>(dialog, "TextAttrUnderlineCheck").isChecked());

            list->setCurrentRow(1);
            // Answering Cancel to the delete question keeps the row.
            asker_.Answers = {TAnswer::Cancel};
            Click(dialog, "TextAttrDelBtn");
            QCOMPARE(asker_.Questions.last(), QStringLiteral("休み の情報を削除してもよろしいですか？"));
            QCOMPARE(list->count(), 2);
            asker_.Answers = {TAnswer::Ok};
            Click(dialog, "TextAttrDelBtn");
            QCOMPARE(list->count(), 1);
        }));
        const TTextAttributeList& stored = settings_->UserAttributes();
        QCOMPARE(stored.Count(), 1);
        QCOMPARE(stored.Name(0), std::string("会議"));
        // Only 会議 is left: red, with bold and underline from the overwrite.
        QCOMPARE(stored.Attribute(0), (TTextAttribute{clRed, fsBold | fsUnderline}));
    }

    void cancelStoresNothingButTheClearedHistory() {
        settings_->FileHistory().Add("/data/a.cal");
        // Saved first, so the lines compared come from the written file.
        settings_->Save();
        const std::vector<std::string> before = settings_->FileLines();
        QVERIFY(!Run(
            [&](QWidget& dialog) {
                Click(dialog, "TextFontChangeBtn");
                Click(dialog, "AutoSave");
                Click(dialog, "TextAttrHideRadio");
                Type(dialog, "TextAttrNameEdit", QStringLiteral("会議"));
                Click(dialog, "TextAttrAddBtn");
                // History size 2 is set but not stored, because the dialog ends with Cancel.
                ControlOf<QSpinBox>(dialog, "FileHistorySizeUpDown").setValue(2);
                auto* clear = &ControlOf<QPushButton>(dialog, "FileHistoryClearBtn");
                QVERIFY(clear->isEnabled());
                Click(dialog, "FileHistoryClearBtn");
                // Clearing empties the history, so the button turns off.
                QVERIFY(!clear->isEnabled());
            },
            "CancelBtn"));
        // Everything as before but the emptied history, which keeps its length.
        std::vector<std::string> expected = before;
        // The key stays in the file with an empty value.
        std::replace(expected.begin(), expected.end(), std::string("FileHistory0=/data/a.cal"),
                     std::string("FileHistory0="));
        QCOMPARE(settings_->FileLines(), expected);
        // Confirms the entry was in the file, so the replacement above had something to replace.
        QVERIFY(HasLine(before, "FileHistory0=/data/a.cal"));
    }

    void historySizeIsStoredOnOk() {
        settings_->FileHistory().Add("/data/a.cal");
        settings_->FileHistory().Add("/data/b.cal");
        QVERIFY(Run([&](QWidget& dialog) {
            // 4 is the size that fresh settings load.
            QCOMPARE(ControlOf<QSpinBox>(dialog, "FileHistorySizeUpDown").value(), 4);
            ControlOf<QSpinBox>(dialog, "FileHistorySizeUpDown").setValue(1);
        }));
        QCOMPARE(settings_->FileHistory().Count(), 1);
        // Cut to one entry, the history keeps the later-added b.cal, at index 0.
        QCOMPARE(settings_->FileHistory().Get(0), std::string("/data/b.cal"));
    }

    void associationButtonsAskThenReport() {
        const QString data = folder_.filePath("data");
        const QString config = folder_.filePath("config");
        // Points the desktop's data and config folders into the temporary folder before the dialog
        // registers anything.
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        // Built on the same folders, so the test can check the paths the dialog writes.
        const TFileAssociation association(TDesktopFolders{data.toStdString(), config.toStdString()});
        QVERIFY(!Run(
            [&](QWidget& dialog) {
                Click(dialog, "RegistBtn");  // cancelled question: nothing written
                QCOMPARE(asker_.Questions.last(), QStringLiteral(".cal ファイルをこのソフトに関連付けますか？"));
                QVERIFY(!QFile::exists(QString::fromStdString(association.DesktopEntryPath())));
                asker_.Answers = {TAnswer::Ok};
                // With Ok queued the association is written, and both the desktop entry and the
                // icon appear.
                Click(dialog, "RegistBtn");
                QCOMPARE(asker_.Messages.back().Text, QStringLiteral("関連付けが完了しました．"));
                QCOMPARE(asker_.Messages.back().Kind, TMessageKind::Information);
                QVERIFY(QFile::exists(QString::fromStdString(association.DesktopEntryPath())));
                QVERIFY(QFile::exists(QString::fromStdString(association.IconPath())));
                asker_.Answers = {TAnswer::Ok};
                Click(dialog, "UnregistBtn");
                QCOMPARE(asker_.Questions.last(), QStringLiteral("関連付けを解除してよろしいですか？"));
                QCOMPARE(asker_.Messages.back().Text, QStringLiteral("関連付けを解除しました．"));
                QVERIFY(!QFile::exists(QString::fromStdString(association.DesktopEntryPath())));

                // A data folder that cannot be made: the failure box.
                QFile blocker(data);
                QVERIFY(QDir(data).removeRecursively());
                // A plain file in place of the data folder makes creating that folder fail.
                QVERIFY(blocker.open(QIODevice::WriteOnly));
                blocker.close();
                asker_.Answers = {TAnswer::Ok};
                Click(dialog, "RegistBtn");
                QCOMPARE(asker_.Messages.back().Text, QStringLiteral("関連付けに失敗しました．"));
                QCOMPARE(asker_.Messages.back().Kind, TMessageKind::Error);
            },
            "CancelBtn"));
        // Unset so that later code does not inherit the temporary folders.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

}  // namespace morivo

// QTEST_MAIN calls init and cleanup around each private slot; the moc include is needed for the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(morivo::ConfigDialogTest)
#include "ConfigDialog_test.moc"
