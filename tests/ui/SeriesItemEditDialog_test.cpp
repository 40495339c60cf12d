// The series editor as a user works it: building rules through the item,
// condition and logical node dialogs and seeing them on the grid, the
// preview while typing, references and the close check, moves with the
// arrow buttons, copies by Ctrl-drag, deleting an item others refer to,
// the cell menu's exclude and add operations, and the editor following the
// open document.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"
#include "ui/common/QtConversions.h"
#include "ui/editors/SeriesItemEditDialog.h"
#include "ui/editors/SeriesPreviewList.h"
#include "ItemEditorsTestSupport.h"
#include "SeriesEditorTestSupport.h"

namespace morivo {
namespace {

struct TSeriesFixture : TItemEditorsFixture {
    TfrmSeriesItemEditDialog& Editor() { return Host().SeriesEditor(); }
    TSeriesItemList& Items() const { return Document().SeriesItems(); }

    // The dates of `year` on which the grid shows the item's label.
    std::vector<TDate> DatesOf(const std::string& name, int year) const {
        // Walks every day from 1 January to 31 December of `year` and asks the manager for that
        // day's plan labels, keeping the days where a label equals `name` exactly. The result is
        // in date order, and a day appears once per matching label. It reads only what the manager
        // last registered, so rules edited in the document show here only after RegisterAllSeries,
        // as InEditor does on close.
        std::vector<TDate> dates;
        for (TDate d = Ymd(year, 1, 1); d <= Ymd(year, 12, 31); ++d) {
            TSeriesLabelList labels;
            Manager().GetPlanItems(labels, d);
            for (const auto& label : labels)
                if (label.Label == name) dates.push_back(d);
        }
        return dates;
    }
    // Opens the editor as its menu entry does, the series view reset before
    // and registered again after, and runs `act` in it; `act` closes it.
    void InEditor(const std::function<void(TfrmSeriesItemEditDialog&)>& act) {
        // The handler is set up before RunDialog, so it is waiting when the editor opens.
        // Resetting the series first and registering them again after means DatesOf, called after
        // InEditor returns, sees the rules as the editor left them.
        WhenDialogOpens(kEditor, [this, act](QDialog&) { act(Editor()); });
        Manager().ResetSeries();
        DialogCommands().RunDialog(TDialogCommand::SeriesItems);
        Manager().RegisterAllSeries();
    }
};

// Adds an item through the item dialog and confirms with OK. The tests then go on as if the new
// item is the selected node, which the first test checks.
void AddItem(TfrmSeriesItemEditDialog& editor, const QString& name) {
    AddThrough(editor, "ItemAddBtn", kItemDialog, [name](QDialog& d) { Type(d, "SeriesItemNameBox", name); });
}

// Linear search in display order that returns the first node with the label, or nullptr when none
// has it. When two nodes share a label, as after a copy, the one shown higher wins.
TSeriesTreeNode* FindNode(TfrmSeriesItemEditDialog& editor, const std::string& label) {
    for (TSeriesTreeNode* node : editor.Tree().DisplayOrder())
        if (node->Label() == label) return node;
    return nullptr;
}

// The tree as shown: one line per entry, indented by depth.
QStringList ShownTree(const TfrmSeriesItemEditDialog& editor) {
    // Visits the widget's items in pre-order and counts each item's parents to get its depth, with
    // two spaces per level. A condition under item "A" gives "  " followed by its label.
    QStringList lines;
    for (QTreeWidgetItemIterator it(&editor.TreeWidget()); *it; ++it) {
        int depth = 0;
        for (auto* p = (*it)->parent(); p; p = p->parent()) ++depth;
        lines << QString(depth * 2, ' ') + (*it)->text(0);
    }
    return lines;
}

// The week number comes from `weeks`, not from the function's name. The first test passes "2" and
// later edits the same condition to "4".
void SecondTuesdayCondition(QDialog& d, const QString& weeks) {
    Child<QRadioButton>(d, "RadioWeekCondition").click();
    Type(d, "WeekBox", weeks);
    Child<QCheckBox>(d, "TuesdayCheck").setChecked(true);
    Child<QComboBox>(d, "HolidayHandlingForWeek").setCurrentIndex(2);  // 祝日なら翌日にずれる
}

class SeriesItemEditDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The preview lines are taken while the condition dialog is still open, before OK. They
    // therefore show the dialog's live preview, not a rule already stored in the document.
    void aSecondTuesdayRuleIsBuiltThroughTheDialogsAndShownIn2027() {
        TSeriesFixture f;
        QStringList previewWhileTyping;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            // A fixed preview start keeps the preview lines the same on every run.
            editor.SetPreviewStart(Ymd(2027, 1, 1));
            AddItem(editor, "定例会");
            QCOMPARE(editor.SelectedNode()->Label(), std::string("定例会"));
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [&](QDialog& d) {
                QCOMPARE(Child<QPushButton>(d, "OKBtn").text(), QStringLiteral("追加"));
                SecondTuesdayCondition(d, "2");
                previewWhileTyping = Child<TSeriesPreviewList>(d, "PreviewList").Lines();
                QVERIFY(Child<QComboBox>(d, "HolidayHandlingForWeek").isVisible());
                QVERIFY(!Child<QComboBox>(d, "HolidayHandlingForDay").isVisible());
            });
            Click(editor, "CloseBtn");
        });
        // January 2027 has Tuesdays on the 5th and 12th, so the second one is the 12th. February
        // and March both begin on a Monday, so their second Tuesday is the 9th.
        QCOMPARE(previewWhileTyping.mid(0, 3),
                 (QStringList{"2027/01/12 (火)", "2027/02/09 (火)", "2027/03/09 (火)"}));
        // The preview list always shows kDateCount dates, however few are checked here.
        QCOMPARE(previewWhileTyping.size(), TSeriesPreviewList::kDateCount);
        QVERIFY(f.Document().Modified());
        const std::vector<TDate> expected{Ymd(2027, 1, 12), Ymd(2027, 2, 9),  Ymd(2027, 3, 9),  Ymd(2027, 4, 13),
                                          Ymd(2027, 5, 11), Ymd(2027, 6, 8),  Ymd(2027, 7, 13), Ymd(2027, 8, 10),
                                          Ymd(2027, 9, 14), Ymd(2027, 10, 12), Ymd(2027, 11, 9), Ymd(2027, 12, 14)};
        // The grid agrees with the preview: one date in each month of 2027.
        QCOMPARE(f.DatesOf("定例会", 2027), expected);

        // The 4th Tuesdays of February and November 2027 are holidays: the
        // preview shows the day after as the week box is typed.
        QStringList fourth;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            editor.SetPreviewStart(Ymd(2027, 1, 1));
            // The first child of the first item is the condition added above. Return on the tree
            // then opens that node's dialog for editing.
            editor.SelectNode(editor.Tree().ItemNode(0)->Child(0));
            WhenDialogOpens(kConditionDialog, [&](QDialog& d) {
                // When editing, the OK button reads differently than when adding (compare the
                // caption checked when adding).
                QCOMPARE(Child<QPushButton>(d, "OKBtn").text(), QStringLiteral("更新"));
                Type(d, "WeekBox", "4");
                fourth = Child<TSeriesPreviewList>(d, "PreviewList").Lines();
                Click(d, "OKBtn");
            });
            QTest::keyClick(&editor.TreeWidget(), Qt::Key_Return);
            Click(editor, "CloseBtn");
        });
        // January's Tuesdays fall on 5, 12, 19 and 26, so the fourth is the 26th. February's
        // fourth Tuesday, the 23rd, is a holiday, so the rule moves it to Wednesday the 24th.
        QCOMPARE(fourth.mid(0, 3), (QStringList{"2027/01/26 (火)", "2027/02/24 (水)", "2027/03/23 (火)"}));
        const auto moved = f.DatesOf("定例会", 2027);
        // Shifting past a holiday moves a date but removes none: there are still twelve.
        // November's fourth Tuesday, the 23rd, moves to the 24th just as February's does.
        QCOMPARE(moved.size(), std::size_t(12));
        QCOMPARE(moved.at(1), Ymd(2027, 2, 24));
        QCOMPARE(moved.at(10), Ymd(2027, 11, 24));
    }

    // Builds an item with an AND node directly under it, where the AND starts in mode 0. A
    // condition limited to months 1-6 goes into that node. Days 1-7 are excluded at item level.
    // The test checks that the tree shows five lines and the grid shows the combined result.
    void anAndTreeWithAnExclusion() {
        TSeriesFixture f;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            AddItem(editor, "月曜");
            AddThrough(editor, "AddNewExprBtn", kLogicalDialog, [](QDialog& d) {
                QCOMPARE(Child<QComboBox>(d, "LogicalExprBox").currentIndex(), 0);  // AND
            });
            AddThrough(editor, "ConditionAddBtn", kConditionDialog,
                       [](QDialog& d) { Child<QCheckBox>(d, "MondayCheck").setChecked(true); });
            editor.SelectNode(FindNode(editor, "以下の条件をすべて満たす (AND)"));
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) { Type(d, "MonthBox", "1-6"); });
            editor.SelectNode(editor.Tree().ItemNode(0));
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) {
                Type(d, "DayBox", "1-7");
                Child<QCheckBox>(d, "ExclusionCheck").setChecked(true);
            });
            QCOMPARE(ShownTree(editor).size(), 5);
            QCOMPARE(ShownTree(editor).at(1), QStringLiteral("  以下の条件をすべて満たす (AND)"));
            Click(editor, "CloseBtn");
        });
        const auto dates = f.DatesOf("月曜", 2027);
        // 1 January 2027 is a Friday, so the first Monday is the 4th, which falls on day 1-7 and
        // is excluded.
        QCOMPARE(dates.front(), Ymd(2027, 1, 11));  // 1/4 falls in the excluded first week
        QCOMPARE(dates.back(), Ymd(2027, 6, 28));
        // The Mondays from 4 January to 28 June 2027 number 26. Six of them fall on days 1-7: Jan
        // 4, Feb 1, Mar 1, Apr 5, May 3 and Jun 7. That leaves 20.
        QCOMPARE(static_cast<int>(dates.size()), 26 - 6);  // 26 Mondays, six in the first weeks
    }

    // Item B refers to item A's dates, 3 days before, on weekdays only. The test then checks that
    // an order where B sits above A is refused at close.
    void aReferenceToAnItemBelowKeepsTheEditorOpen() {
        TSeriesFixture f;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            editor.SetPreviewStart(Ymd(2027, 3, 1));
            AddItem(editor, "A");
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) { Type(d, "DayBox", "10"); });
            AddItem(editor, "B");
            QStringList preview;
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [&](QDialog& d) {
                Child<QRadioButton>(d, "RadioOtherSeriesRef").click();
                QVERIFY(Child<QComboBox>(d, "HolidayHandlingForRefer").isVisible());
                Child<QListWidget>(d, "OtherSeriesRefListBox").setCurrentRow(0);  // A
                Child<QSpinBox>(d, "OtherSeriesRefDiffBox").setValue(3);
                Child<QComboBox>(d, "OtherSeriesRefDiffKindBox").setCurrentIndex(1);  // 前
                for (const char* day : {"MondayCheck", "TuesdayCheck", "WednesdayCheck", "ThursdayCheck", "FridayCheck"})
                    Child<QCheckBox>(d, day).setChecked(true);
                Child<QComboBox>(d, "HolidayHandlingForRefer").setCurrentIndex(1);  // working days only
                preview = Child<TSeriesPreviewList>(d, "PreviewList").Lines();
            });
            // Worked example: A falls on 3/10, a Wednesday. Counting back 3 working days gives
            // 3/9, 3/8 and then 3/5, because the weekend is skipped.
            QCOMPARE(preview.front(), QStringLiteral("2027/03/05 (金)"));  // 3/10 is a Wednesday

            // B above A refers downwards: the close check keeps the editor open.
            editor.SelectNode(FindNode(editor, "B"));
            // With B above A, B refers to an item further down. Close then shows one message and
            // leaves the editor visible.
            Click(editor, "MoveUpBtn");
            Click(editor, "CloseBtn");
            QVERIFY(editor.isVisible());
            QCOMPARE(f.Asker().Messages.size(), std::size_t(1));
            const QString message = f.Asker().Messages.back().Text;
            QVERIFY(message.startsWith(TfrmSeriesItemEditDialog::kReferenceProblemHead));
            QVERIFY(message.contains("項目「B」の条件「"));
            // The message names the referring item and condition, and ends with the referred
            // item's name and two CRLFs.
            QVERIFY(message.endsWith("」→「A」\r\n\r\n"));
            editor.SelectNode(FindNode(editor, "B"));
            // Moving B back below A lets the second close pass with no further message, as the
            // unchanged count after InEditor confirms.
            Click(editor, "MoveDownBtn");
            Click(editor, "CloseBtn");
        });
        QCOMPARE(f.Asker().Messages.size(), std::size_t(1));
        QCOMPARE(f.Items().GetItem(0)->Name(), std::string("A"));
        const auto dates = f.DatesOf("B", 2027);
        QVERIFY(std::find(dates.begin(), dates.end(), Ymd(2027, 3, 5)) != dates.end());
    }

    void arrowButtonsAreOfferedAsTheNodeAllows() {
        TSeriesFixture f;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            QVERIFY(!Child<QToolButton>(editor, "MoveUpBtn").isEnabled());  // nothing selected
            QVERIFY(!Child<QToolButton>(editor, "ConditionAddBtn").isEnabled());
            AddItem(editor, "A");
            // Once an item exists and is selected, MoveUp is enabled even though it is the only
            // item. Left and right stay off for items.
            QVERIFY(Child<QToolButton>(editor, "MoveUpBtn").isEnabled());
            QVERIFY(!Child<QToolButton>(editor, "MoveLeftBtn").isEnabled());
            QVERIFY(!Child<QToolButton>(editor, "MoveRightBtn").isEnabled());
            // Mode index 1 is chosen here and shows up at the end as Mode() == 1.
            AddThrough(editor, "AddNewExprBtn", kLogicalDialog, [](QDialog& d) {
                Child<QComboBox>(d, "LogicalExprBox").setCurrentIndex(1);
            });
            // The item is selected again so the new condition goes directly under the item, after
            // the logical node, not inside it.
            editor.SelectNode(editor.Tree().ItemNode(0));
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) { Type(d, "DayBox", "5"); });
            QVERIFY(Child<QToolButton>(editor, "MoveRightBtn").isEnabled());
            QVERIFY(!Child<QToolButton>(editor, "MoveLeftBtn").isEnabled());
            // Moving right places the condition under the logical node, and moving left brings it
            // back under the item. Each move flips which of the two arrows is enabled.
            Click(editor, "MoveRightBtn");
            QCOMPARE(editor.SelectedNode()->Parent()->Kind(), TSeriesNodeKind::Logical);
            QVERIFY(Child<QToolButton>(editor, "MoveLeftBtn").isEnabled());
            QVERIFY(!Child<QToolButton>(editor, "MoveRightBtn").isEnabled());
            Click(editor, "MoveLeftBtn");
            QCOMPARE(editor.SelectedNode()->Parent()->Kind(), TSeriesNodeKind::Item);

            // The context menu over a node selects it; over empty space it only adds items.
            const auto captions = [&](TSeriesTreeNode* node) {
                QMenu menu;
                editor.FillContextMenu(menu, node);
                QStringList list;
                for (const QAction* action : menu.actions()) list << (action->isSeparator() ? "-" : action->text());
                return list;
            };
            QCOMPARE(captions(editor.Tree().ItemNode(0)),
                     (QStringList{"編集(&E)", "条件の追加(&C)", "条件式の追加(&G)", "周期予定の追加(&A)", "-",
                                  "ノードの複製(&D)", "-", "削除"}));
            // Filling the menu for a node also selects that node, just as a right-click over it
            // would.
            QCOMPARE(editor.SelectedNode(), editor.Tree().ItemNode(0));
            QCOMPARE(captions(nullptr), QStringList{"周期予定の追加(&A)"});
            Click(editor, "CloseBtn");
        });
        // After closing, the item holds the logical node first, with no children because the
        // condition moved back out, and then the day-5 condition.
        const TSeriesItem& item = *f.Items().GetItem(0);
        QCOMPARE(item.ConditionCount(), 2);
        QCOMPARE(dynamic_cast<TLogicalExprNode*>(item.GetCondition(0))->Mode(), 1);
        QCOMPARE(dynamic_cast<TLogicalExprNode*>(item.GetCondition(0))->ChildCount(), 0);
        QCOMPARE(dynamic_cast<TDayConditionNode*>(item.GetCondition(1))->GetDayText(), std::string("5"));
    }

    void ctrlDraggingAConditionOntoAnItemCopiesIt() {
        TSeriesFixture f;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            AddItem(editor, "A");
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) { Type(d, "DayBox", "5"); });
            AddItem(editor, "B");
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) { Type(d, "DayBox", "20"); });
            editor.show();
            TSeriesTreeWidget& tree = editor.TreeWidget();
            // Finds the widget item of the labelled node and returns the centre of its visual
            // rectangle. It returns a null point when no item matches.
            const auto pointOf = [&](const char* label) {
                TSeriesTreeNode* node = FindNode(editor, label);
                for (QTreeWidgetItemIterator it(&tree); *it; ++it)
                    if (TSeriesTreeWidget::NodeOf(*it) == node) return tree.visualItemRect(*it).center();
                return QPoint();
            };
            // Sends drag-enter, drag-move and drop to the viewport in that order, at the same
            // point and with the same data. `keys` decides between copy and move. It returns
            // whether the drop was accepted.
            const auto drop = [&](const char* dragged, const char* target, Qt::KeyboardModifiers keys) {
                std::unique_ptr<QMimeData> data(TSeriesTreeWidget::DragData(*FindNode(editor, dragged)));
                const QPoint at = pointOf(target);
                QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, keys);
                QApplication::sendEvent(tree.viewport(), &enter);
                QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, keys);
                QApplication::sendEvent(tree.viewport(), &move);
                QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, keys);
                QApplication::sendEvent(tree.viewport(), &dropped);
                return dropped.isAccepted();
            };
            // The labels are read before any drop. After the copy, FindNode(day5) finds A's
            // condition first, since A is shown above B.
            const QString day5 = ToQString(FindNode(editor, "A")->Child(0)->Label());
            const QString day20 = ToQString(FindNode(editor, "B")->Child(0)->Label());
            QVERIFY(drop(day5.toUtf8().constData(), "B", Qt::ControlModifier));
            // The copy lands as B's first child, ahead of B's own day-20 condition. A keeps its
            // original.
            QCOMPARE(ShownTree(editor), (QStringList{"A", "  " + day5, "B", "  " + day5, "  " + day20}));
            QVERIFY(editor.SelectedNode()->Parent()->Item()->Name() == "B");
            // Without Ctrl the day-20 condition moves: it becomes A's first child and leaves B.
            QVERIFY(drop(day20.toUtf8().constData(), "A", Qt::NoModifier));  // a move
            QCOMPARE(ShownTree(editor), (QStringList{"A", "  " + day20, "  " + day5, "B", "  " + day5}));
            QVERIFY(!drop("A", "B", Qt::NoModifier));  // items are not dragged
            Click(editor, "CloseBtn");
        });
        // A holds the day-20 and day-5 conditions, and B only the copied day-5 condition.
        QCOMPARE(f.Items().GetItem(0)->ConditionCount(), 2);
        QCOMPARE(f.Items().GetItem(1)->ConditionCount(), 1);
    }

    // The deleted item's name stays in the close check; nothing the user
    // does next may touch the destroyed item.
    void deletingAnItemThatOthersReferToIsReportedAtClose() {
        TSeriesFixture f;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            AddItem(editor, "A");
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) { Type(d, "DayBox", "10"); });
            AddItem(editor, "B");
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) {
                Child<QRadioButton>(d, "RadioOtherSeriesRef").click();
                Child<QListWidget>(d, "OtherSeriesRefListBox").setCurrentRow(0);
            });
            editor.SelectNode(FindNode(editor, "A"));
            f.Asker().Answers.push_back(TAnswer::Ok);
            // The queued Ok answers the delete question that Delete asks, so the item is removed
            // and only B is left.
            QTest::keyClick(&editor.TreeWidget(), Qt::Key_Delete);
            QCOMPARE(f.Asker().Questions.back(), QStringLiteral("A を削除します．よろしいですか？"));
            QCOMPARE(f.Items().Count(), 1);

            Click(editor, "CloseBtn");
            // B's condition still refers to the deleted A, so close reports it by name and keeps
            // the editor open.
            QVERIFY(editor.isVisible());
            QVERIFY(f.Asker().Messages.back().Text.endsWith("」→「A」\r\n\r\n"));
            // A duplicate refers only to items the editor lists: its reference
            // to the deleted item is lost.  Moving and closing again still report.
            TSeriesTreeNode* referring = FindNode(editor, "B")->Child(0);
            editor.SelectNode(referring);
            // The duplicate keeps no reference because it refers only to listed items, and A is
            // gone. Moving it up makes the original the second child.
            Click(editor, "CopyNodeBtn");
            QCOMPARE(FindNode(editor, "B")->ChildCount(), 2);
            QVERIFY(FindNode(editor, "B")->Child(1)->Day()->ReferItem() == nullptr);
            editor.SelectNode(FindNode(editor, "B")->Child(1));
            Click(editor, "MoveUpBtn");
            Click(editor, "CloseBtn");
            QVERIFY(editor.isVisible());
            QCOMPARE(f.Asker().Messages.size(), std::size_t(2));
            // Editing the referring condition shows no reference; OK drops it.
            editor.SelectNode(FindNode(editor, "B")->Child(1));
            WhenDialogOpens(kConditionDialog, [](QDialog& d) {
                QCOMPARE(Child<QListWidget>(d, "OtherSeriesRefListBox").currentRow(), -1);
                QCOMPARE(Child<QListWidget>(d, "OtherSeriesRefListBox").count(), 1);  // B only
                Click(d, "OKBtn");
            });
            Click(editor, "EditNodeBtn");
            Click(editor, "CloseBtn");
        });
        QCOMPARE(f.Asker().Messages.size(), std::size_t(2));
        QCOMPARE(f.Items().Count(), 1);
        // Reopened: the tree shows what is left.
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            // Three lines: item B and its two conditions.
            QCOMPARE(ShownTree(editor).size(), 3);
            Click(editor, "CloseBtn");
        });
    }

    void excludingADateFromTheCellMenu() {
        TSeriesFixture f;
        TSeriesItem& item = *f.Items().AddNew();
        item.SetName("連休");
        auto days = std::make_unique<TDayConditionNode>();
        days->SetMonthText("5");
        days->SetDayText("1-5");
        item.AddCondition(std::move(days));
        f.Manager().RegisterAllSeries();
        // Month 5, days 1-5 give five dates in 2012.
        QCOMPARE(f.DatesOf("連休", 2012).size(), std::size_t(5));

        QMenu menu;
        // The day menu for 2012/5/3 offers to exclude the day from the series shown there. The
        // action is found by its caption.
        f.CellMenu().BuildDayMenu(menu, Ymd(2012, 5, 3));
        QAction* exclude = nullptr;
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("この日を 連休 から除く")) exclude = action;
        QVERIFY(exclude);
        f.Asker().Answers.push_back(TAnswer::Ok);
        exclude->trigger();
        QCOMPARE(f.Asker().Questions.back(),
                 QStringLiteral("この日付を周期予定「連休」から除外します．\r\nよろしいですか？\r\n"
                                "（除外設定は周期予定管理ダイアログから解除できます）"));
        // The exclusion is added as a second condition for month 5, day 3. Its range is limited to
        // 2012, so 2013 still has all five dates.
        QCOMPARE(item.ConditionCount(), 2);
        const auto* added = dynamic_cast<TDayConditionNode*>(item.GetCondition(1));
        QVERIFY(added);
        QCOMPARE(added->GetMonthText(), std::string("5"));
        QCOMPARE(added->GetDayText(), std::string("3"));
        QVERIFY(added->Exclusion());
        QVERIFY(added->RangeStartEnabled() && added->RangeEndEnabled());
        QCOMPARE(added->RangeStart(), Ymd(2012, 1, 1));
        QCOMPARE(added->RangeEnd(), Ymd(2012, 12, 31));
        QVERIFY(f.Document().Modified());
        const auto dates = f.DatesOf("連休", 2012);
        QCOMPARE(dates.size(), std::size_t(4));
        QVERIFY(std::find(dates.begin(), dates.end(), Ymd(2012, 5, 3)) == dates.end());
        QCOMPARE(f.DatesOf("連休", 2013).size(), std::size_t(5));
    }

    void addingADateAndAWeekdayFromTheCellMenu() {
        TSeriesFixture f;
        f.Items().AddNew()->SetName("既存");
        // Both handlers are registered before the menu action runs. Row 0 of the select dialog is
        // the entry for creating a new item, and the editor then opens with the new item selected.
        WhenDialogOpens("frmSeriesItemSelectDialog", [](QDialog& d) {
            QCOMPARE(Child<QListWidget>(d, "SeriesItemListBox").item(0)->text(), QStringLiteral("（新しい予定の作成）"));
            Click(d, "SelectBtn");  // the new item
        });
        WhenDialogOpens(kEditor, [&](QDialog& editor) {
            QCOMPARE(f.Editor().SelectedNode()->Label(), std::string("（新しい予定）"));
            Click(editor, "CloseBtn");
        });
        QMenu menu;
        f.CellMenu().BuildDayMenu(menu, Ymd(2024, 7, 7));
        // The last action of the day menu adds 2024/7/7 to the chosen item, here a new item.
        menu.actions().back()->trigger();  // この日を周期予定に加える ...
        QCOMPARE(f.Items().Count(), 2);
        QCOMPARE(f.DatesOf("（新しい予定）", 2024), (std::vector<TDate>{Ymd(2024, 7, 7)}));

        // Row 1 is the existing item, because row 0 is still the new-item entry.
        WhenDialogOpens("frmSeriesItemSelectDialog", [](QDialog& d) {
            Child<QListWidget>(d, "SeriesItemListBox").setCurrentRow(1);
            Click(d, "SelectBtn");
        });
        WhenDialogOpens(kEditor, [](QDialog& editor) { Click(editor, "CloseBtn"); });
        QMenu header;
        // The first action of the header menu adds the column's weekday. It gives all 52
        // Wednesdays of 2024, starting on 1/3, and none in 2025, so the rule is limited to that
        // year.
        f.CellMenu().BuildHeaderMenu(header, 3, Ymd(2024, 5, 1));  // Wednesday
        header.actions().front()->trigger();
        const auto wednesdays = f.DatesOf("既存", 2024);
        QCOMPARE(wednesdays.size(), std::size_t(52));
        QCOMPARE(wednesdays.front(), Ymd(2024, 1, 3));
        QVERIFY(f.DatesOf("既存", 2025).empty());
    }

    // The editor is opened on the saved document, then on a new one, then on the saved one again.
    // Each time it shows only the items of the document that is open.
    void theEditorFollowsTheOpenDocument() {
        TSeriesFixture f;
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            AddItem(editor, "最初の文書");
            Click(editor, "CloseBtn");
        });
        f.Document().SaveToFile(f.file);
        QVERIFY(!f.Document().Modified());
        f.Open("");  // a new document
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            QVERIFY(ShownTree(editor).isEmpty());
            AddItem(editor, "新しい文書");
            Click(editor, "CloseBtn");
        });
        // The new document holds only the item added to it. The first document's item returns only
        // once its file is opened again.
        QCOMPARE(f.Items().Count(), 1);
        QVERIFY(f.Open(f.file));
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            QCOMPARE(ShownTree(editor), QStringList{"最初の文書"});
            Click(editor, "CloseBtn");
        });
    }
};

}  // namespace
}  // namespace morivo

QTEST_MAIN(morivo::SeriesItemEditDialogTest)
#include "SeriesItemEditDialog_test.moc"
