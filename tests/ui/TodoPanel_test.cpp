// The todo panel under the grid, driven as a user would: the sample file's
// entries listed; adding, renaming, checking, moving and deleting through
// the keys of the panel; rows of referenced files refusing every change; a
// second list (as the todo dialog has) kept in step; links in the menu;
// copying the list.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "core/document/TodoItem.h"
#include "lib/TextLines.h"
#include "ui/editing/GridEditing.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/links/HintPopup.h"
#include "ui/links/LinkPointer.h"
#include "ui/todo/TodoListView.h"
#include "ui/todo/TodoUpdateManager.h"
#include "ui/window/MainWindow.h"
#include "DialogTestSupport.h"
#include "WindowTestSupport.h"

namespace morivo {
namespace {

QStringList Captions(const QListWidget& list) {
    QStringList captions;
    for (int i = 0; i < list.count(); ++i) captions << list.item(i)->text();
    return captions;
}

std::vector<std::string> DocumentTodos(const TCalendarDocument& document) {
    std::vector<std::string> names;
    for (const auto& item : document.TodoItems()) names.push_back(item->GetName());
    return names;
}

void AddTodo(TCalendarDocument& document, const std::string& name, bool checked = false) {
    auto item = std::make_unique<TTodoItem>();
    item->SetName(name);
    item->Checked = checked;
    document.TodoItems().Add(std::move(item));
}

// Types a caption into the open caption editor and confirms it.
void TypeCaption(const QString& text) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The list takes the text on its next round of events.
    QTRY_VERIFY(QApplication::focusWidget() != editor);
}

void SelectRow(TTodoListView& panel, int row) {
    panel.setFocus();
    panel.setCurrentRow(row);
}

// A main file with 買い物 (open) and 掃除 (done), referencing a file with
// 参照のTODO.
class TTodoFixture : public TWindowFixture {
public:
    TfrmCalendar& StartWithReference(std::vector<std::string> settings = {}) {
        {  // the documents let go of their files before the window opens them
            TCalendarDocument referenced;
            AddTodo(referenced, "参照のTODO");
            referenced.SaveToFile(StdPath("ref.cal"));
            TCalendarDocument main;
            AddTodo(main, "買い物");
            AddTodo(main, "掃除", true);
            main.SaveToFile(StdPath("main.cal"));
        }
        WriteTextFileLines(StdPath("main.cal.references"), {StdPath("ref.cal")});
        if (!settings.empty()) WriteSettings(settings);
        return Start(StdPath("main.cal"));
    }
    TTodoListView& Panel() const { return Window().TodoPanel(); }
};

}  // namespace

class TodoPanelTest : public QObject {
    Q_OBJECT
private slots:
    void theSampleFilesEntriesAreListed() {
        TWindowFixture f;
        QVERIFY(QFile::copy(MORIVO_SHIPPED_DATA_DIR "/sample.cal", f.Path("sample.cal")));
        TfrmCalendar& window = f.Start(f.StdPath("sample.cal"));
        const TTodoListView& panel = window.TodoPanel();
        QCOMPARE(panel.count(), 6);
        QCOMPARE(panel.item(0)->text(), QStringLiteral("パスポートの更新（期限 2026/9/30）"));
        QCOMPARE(panel.item(5)->text(), QStringLiteral("車検の見積もりを取る"));
        QCOMPARE(panel.item(0)->checkState(), Qt::Checked);
        QCOMPARE(panel.item(2)->checkState(), Qt::Unchecked);
        QVERIFY(!f.Document().Modified());

        // Opening another file fills the panel anew.
        window.NewFile();
        QCOMPARE(panel.count(), 0);
    }

    void addRenameCheckMoveAndDelete() {
        TTodoFixture f;
        TfrmCalendar& window = f.StartWithReference({"[TodoList]", "ShowTodoItems=1"});
        TTodoListView& panel = f.Panel();
        QCOMPARE(Captions(panel), (QStringList{"買い物", "掃除", "参照のTODO"}));

        // Ctrl+A: a new entry below the last own row, its caption in editing.
        SelectRow(panel, 0);
        QTest::keyClick(&panel, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Captions(panel), (QStringList{"買い物", "掃除", "新しいTodoItem", "参照のTODO"}));
        QVERIFY(f.Document().Modified());
        TypeCaption(QStringLiteral("請求書を送る 2026/8/20"));
        QCOMPARE(DocumentTodos(f.Document()),
                 (std::vector<std::string>{"買い物", "掃除", "請求書を送る 2026/8/20"}));
        const std::vector<std::string>& lines = f.Manager().GetTodoLines(Ymd(2026, 8, 20));
        QCOMPARE(lines.size(), std::size_t{1});
        QVERIFY(lines[0].find("請求書を送る") != std::string::npos);

        // F2 renames the selected row; the day it named loses the line.
        SelectRow(panel, 2);
        QTest::keyClick(&panel, Qt::Key_F2);
        TypeCaption(QStringLiteral("請求書を送った"));
        QVERIFY(f.Manager().GetTodoLines(Ymd(2026, 8, 20)).empty());

        // Space checks the selected row.
        SelectRow(panel, 0);
        QTest::keyClick(&panel, Qt::Key_Space);
        QVERIFY(f.Document().TodoItems().GetItem(0).Checked);
        QCOMPARE(panel.item(0)->checkState(), Qt::Checked);

        // Ctrl+J moves the row down; the neighbour is then selected.
        QVERIFY(window.Save());
        QTest::keyClick(&panel, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(DocumentTodos(f.Document()), (std::vector<std::string>{"掃除", "買い物", "請求書を送った"}));
        QCOMPARE(Captions(panel), (QStringList{"掃除", "買い物", "請求書を送った", "参照のTODO"}));
        QCOMPARE(panel.currentRow(), 1);
        QVERIFY(f.Document().Modified());

        // Ctrl+D asks with the name in double quotes; Cancel keeps the entry.
        QTest::keyClick(&panel, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(f.Asker().Questions.last(), QStringLiteral("\"買い物\" を削除します．よろしいですか？"));
        QCOMPARE(panel.count(), 4);
        f.Asker().Answers.push_back(TAnswer::Ok);
        QTest::keyClick(&panel, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Captions(panel), (QStringList{"掃除", "請求書を送った", "参照のTODO"}));
        QCOMPARE(DocumentTodos(f.Document()), (std::vector<std::string>{"掃除", "請求書を送った"}));
    }

    void movesThatMoveNothingLeaveTheDocumentUnchanged() {
        TTodoFixture f;
        f.StartWithReference();
        TTodoListView& panel = f.Panel();
        SelectRow(panel, 0);
        QTest::keyClick(&panel, Qt::Key_K, Qt::ControlModifier);  // the first row up
        QCOMPARE(panel.currentRow(), 0);
        SelectRow(panel, 1);
        QTest::keyClick(&panel, Qt::Key_J, Qt::ControlModifier);  // the last own row down
        QCOMPARE(panel.currentRow(), 2);                          // selects the referenced row
        QCOMPARE(Captions(panel), (QStringList{"買い物", "掃除", "参照のTODO"}));
        QVERIFY(!f.Document().Modified());
    }

    void referencedRowsRefuseEveryChange() {
        TTodoFixture f;
        f.StartWithReference();
        TTodoListView& panel = f.Panel();
        QCOMPARE(panel.item(2)->background().color(), QColor(0xC8, 0xC8, 0xC8));
        QCOMPARE(panel.item(0)->background().style(), Qt::NoBrush);
        SelectRow(panel, 2);
        QTest::keyClick(&panel, Qt::Key_Space);
        QCOMPARE(panel.item(2)->checkState(), Qt::Unchecked);
        QTest::keyClick(&panel, Qt::Key_F2);
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        panel.item(2)->setText(QStringLiteral("書き換え"));  // as an editor would
        QCOMPARE(panel.item(2)->text(), QStringLiteral("参照のTODO"));
        QTest::keyClick(&panel, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(&panel, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(f.Asker().Questions.isEmpty());
        QCOMPARE(Captions(panel), (QStringList{"買い物", "掃除", "参照のTODO"}));
        QVERIFY(!f.Document().Modified());
    }

    // The todo dialog's list is a second view on the same manager.
    void aSecondListStaysInStep() {
        TTodoFixture f;
        TfrmCalendar& window = f.StartWithReference();
        TTodoListView second(window.TodoManager());
        QCOMPARE(Captions(second), Captions(f.Panel()));

        window.TodoManager().SetHideCompleted(true);
        QCOMPARE(Captions(second), (QStringList{"買い物", "参照のTODO"}));
        QCOMPARE(Captions(f.Panel()), (QStringList{"買い物", "参照のTODO"}));
        QVERIFY(window.Configuration().HideCompletedTodo);

        // Checked in the panel: checked in the second list too; both keep
        // the row until they are filled again.
        SelectRow(f.Panel(), 0);
        QTest::keyClick(&f.Panel(), Qt::Key_Space);
        QCOMPARE(second.item(0)->checkState(), Qt::Checked);
        QCOMPARE(second.count(), 2);
        window.TodoManager().FillView(second);
        QCOMPARE(Captions(second), (QStringList{"参照のTODO"}));
        // Unchecked in the panel, it comes back in the list that hid it.
        QTest::keyClick(&f.Panel(), Qt::Key_Space);
        QCOMPARE(Captions(second), (QStringList{"買い物", "参照のTODO"}));
        QCOMPARE(second.item(0)->checkState(), Qt::Unchecked);

        window.TodoManager().SetHideCompleted(false);
        QCOMPARE(Captions(second), (QStringList{"買い物", "掃除", "参照のTODO"}));
    }

    void theMenuOffersTheSelectedEntrysLinks() {
        TTodoFixture f;
        TfrmCalendar& window = f.StartWithReference();
        TTodoListView& panel = f.Panel();
        SelectRow(panel, 0);
        QTest::keyClick(&panel, Qt::Key_F2);
        TypeCaption(QStringLiteral("資料 http://example.com/a&b を読む 2026/8/20"));
        QMenu& menu = panel.PopupMenu();
        const QPoint inside = panel.visualItemRect(panel.item(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, panel.viewport()->mapToGlobal(inside));
        QApplication::sendEvent(panel.viewport(), &event);
        const QList<QAction*> entries = menu.actions();
        QCOMPARE(entries.size(), panel.FixedMenuEntryCount() + 3);  // a separator and two links
        QCOMPARE(entries.at(entries.size() - 2)->text(), QStringLiteral("http://example.com/a&&b"));
        entries.at(entries.size() - 2)->trigger();
        QCOMPARE(f.OpenedUrls(), (std::vector<QUrl>{QUrl("http://example.com/a&b")}));
        entries.last()->trigger();
        QCOMPARE(window.Grid().CursorDate(), Ymd(2026, 8, 20));
        menu.close();
    }

    // The hand shows over a link of a caption only; a date without a year is
    // read in the year of the entry's last change.
    void linksInACaptionShowTheHandAndOpen() {
        TWindowFixture f;
        {
            TCalendarDocument main;
            main.TodoItems().Add(std::make_unique<TTodoItem>("資料 http://example.com/a と 12/24", Ymd(2023, 3, 1)));
            main.SaveToFile(f.StdPath("main.cal"));
        }
        TfrmCalendar& window = f.Start(f.StdPath("main.cal"));
        TTodoListView& panel = window.TodoPanel();
        QWidget& viewport = *panel.viewport();
        const QString caption = panel.item(0)->text();
        const QRect captionRect = panel.CaptionRect(0);
        const QFontMetrics metrics(panel.font());
        const auto middleOf = [&](const QString& part) {
            const int index = static_cast<int>(caption.indexOf(part)) + 1;
            const int x = metrics.horizontalAdvance(caption.left(index)) + metrics.horizontalAdvance(caption[index]) / 2;
            return QPoint(captionRect.left() + x, captionRect.center().y());
        };
        const auto handShown = [&] { return viewport.cursor().shape() == Qt::PointingHandCursor; };
        const TLinkPointer& links = window.Editing().LinkPointer();
        const THintWindowStack& popups = window.Editing().HintStack();

        QTest::mouseMove(&viewport, middleOf(QStringLiteral("資料")));
        QVERIFY(!handShown());
        QTest::mouseMove(&viewport, middleOf(QStringLiteral("example")));
        QVERIFY(handShown());
        QCOMPARE(links.LinkUnderMouse().Text, std::string("http://example.com/a"));
        QCOMPARE(popups.TopIndex(), -1);
        QTest::mouseDClick(&viewport, Qt::LeftButton, {}, middleOf(QStringLiteral("example")));
        QCOMPARE(f.OpenedUrls(), (std::vector<QUrl>{QUrl("http://example.com/a")}));

        QTest::mouseMove(&viewport, middleOf(QStringLiteral("12/24")));
        QVERIFY(handShown());
        QCOMPARE(popups.TopIndex(), 0);
        QCOMPARE(popups.Window(0).PopupDate(), Ymd(2023, 12, 24));

        // Right of the caption's end and beside the row: no character, no hand.
        QTest::mouseMove(&viewport, QPoint(captionRect.left() + metrics.horizontalAdvance(caption) + 5,
                                           captionRect.center().y()));
        QVERIFY(!handShown());
        QTest::mouseMove(&viewport, middleOf(QStringLiteral("example")) + QPoint(0, captionRect.height()));
        QVERIFY(!handShown());

        // A click on a link chooses the row, as any click does, and makes the
        // link's popup stay.
        QTest::mouseMove(&viewport, middleOf(QStringLiteral("12/24")));
        QCOMPARE(popups.TopIndex(), 0);
        panel.setCurrentRow(-1);
        QTest::mouseClick(&viewport, Qt::LeftButton, {}, middleOf(QStringLiteral("12/24")));
        QCOMPARE(panel.currentRow(), 0);
        QVERIFY(popups.Window(0).IsUserActive());
    }

    void theListIsCopiedAsTheSettingsSay() {
        TTodoFixture f;
        f.StartWithReference({"[CopyTodoDialogSetting]", "CopyTodoAll=1", "CopyTodoWithHeadString=1"});
        // The copy dialog shows the stored choices; "コピーする" copies.
        QTimer::singleShot(0, [] { test::Click(*QApplication::activeModalWidget(), "CopyListToClipboardBtn"); });
        f.Action("mnuCopyTodoList").trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("[ ]買い物\n[x]掃除\n[ ]参照のTODO\n"));

        // With a copy dialog, a cancelled dialog copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        f.Window().TodoManager().SetCopyDialog([] { return false; });
        f.Action("mnuCopyTodoList").trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::TodoPanelTest)
#include "TodoPanel_test.moc"
