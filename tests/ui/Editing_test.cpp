// Editing days on the main window as a user does: typing a memo into a day
// and saving it, the Edit menu's paste, append paste, cut, undo and redo on
// the grid, painting days, the clipped mark's popup after the hover delay,
// date and URL links in cells and in the free memo, the cell menu, dropped
// text and files, the link labels, the undo buffer's depth and its
// emptying when another file opens, and its surviving the series editor.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QtTest>
#include <optional>

#include "core/document/CalendarAction.h"
#include "core/document/PaintColorManager.h"
#include "core/document/UndoBuffer.h"
#include "series/DayConditionNode.h"
#include "series/LogicalExprNode.h"
#include "series/SeriesItemList.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/editing/CellMenu.h"
#include "ui/grid/CellRenderer.h"
#include "ui/editing/EditCommands.h"
#include "ui/window/FreeMemoEditor.h"
#include "ui/editing/GridEditing.h"
#include "ui/grid/GridPointer.h"
#include "ui/links/HintPopup.h"
#include "ui/editing/ItemEdit.h"
#include "ui/links/LinkLabels.h"
#include "ui/links/LinkPointer.h"
#include "ui/editing/PaintTool.h"
#include "ui/editors/ItemEditorsHost.h"
#include "ui/editors/SeriesItemEditDialog.h"
#include "ui/common/QtConversions.h"
#include "SeriesEditorTestSupport.h"
#include "WindowTestSupport.h"

namespace morivo {
namespace {

// The fixture's cursor day. The data file gives it no memo, so pastes and typing start from an
// empty memo, and undoing them all returns to empty.
const TDate kDay = Ymd(2024, 5, 15);

// A started window on a data file, showing May 2024 with the cursor on kDay.
struct TEditingFixture : TWindowFixture {
    // Members are initialised in order, so the file exists before Start opens it.
    std::string file = WriteCalendar("plan.cal", "会議");  // on 2024-05-10
    TfrmCalendar& window = Start(file);

    // The second argument is false, so the memo editor stays closed. Passing true, as some tests
    // do, opens it.
    TEditingFixture() { window.GoToDate(kDay, false, true); }

    TCalendarGrid& Grid() const { return window.Grid(); }
    TItemEdit& ItemEdit() const { return window.Grid().ItemEdit(); }
    TGridEditing& Editing() const { return window.Editing(); }
    THintWindowStack& Popups() const { return window.Editing().HintStack(); }
    // The memo as the document stores it, with CRLF line ends. Pasted or typed line breaks are
    // compared in that form.
    std::string Memo(TDate date) const { return Document().GetMemoText(date); }
    // Eight lines, more than the day's cell shows.
    void WriteClippedMemo(TDate date) const {
        std::string memo;
        for (int line = 1; line <= 8; ++line) memo += "line " + std::to_string(line) + "\r\n";
        Document().SetMemoText(date, memo);
        // Repaints so the grid has drawn the new memo before the tests ask whether the cell is
        // clipped.
        Grid().viewport()->repaint();
    }
    void Run(const char* action) const { Action(action).trigger(); }
    // Turns the date into a grid cell, then that cell into its rectangle in viewport coordinates.
    QRect CellOf(TDate date) const {
        const TGridCell cell = Grid().CellOfDate(date);
        return Grid().CellRect(cell.Column, cell.Row);
    }
    QImage CellImage(TDate date) const {
        // Repaints first, so the grabbed pixels show the document as it is now. Before-and-after
        // images of one day can then be compared.
        Grid().viewport()->repaint();
        return Grid().viewport()->grab(CellOf(date)).toImage();
    }
    // A point of the cell where the renderer last drew the link.
    std::optional<QPoint> LinkPoint(TDate date, const std::string& link) const {
        // LinkAt answers from the link positions of the last paint, so the cell is repainted
        // first.
        Grid().viewport()->repaint();
        const QRect cell = CellOf(date);
        // Steps two pixels at a time in both directions and returns the first point over the link.
        // A link drawn narrower than that step could be missed.
        for (int y = cell.top(); y <= cell.bottom(); y += 2) {
            for (int x = cell.left(); x <= cell.right(); x += 2) {
                if (Grid().LinkAt(QPoint(x, y)).Text == link) return QPoint(x, y);
            }
        }
        return std::nullopt;
    }
    // Drags the data over the viewport point and drops it there.
    // Writes the memo on the day and rests the pointer on its link; the
    // point, or none when the link was not drawn.
    std::optional<QPoint> PointAtLink(TDate date, const std::string& memo, const std::string& link) const;
    // Sends a drag-enter and then the drop to the viewport, the order a real drag delivers them.
    void Drop(const QMimeData& data, QPoint point) const {
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Grid().viewport(), &enter);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Grid().viewport(), &drop);
    }
};

// The series editor reached from the window's menu entry.
struct TSeriesFixture : TWindowFixture {
    // An empty calendar file, so the only series items are those the test adds.
    std::string file = WriteCalendar("plan.cal");
    TfrmCalendar& window = Start(file);

    TSeriesItemList& Items() const { return Document().SeriesItems(); }
    // Finds the editors host among the window's children and dereferences it without a check.
    TfrmSeriesItemEditDialog& Editor() const { return window.findChild<TItemEditorsHost*>()->SeriesEditor(); }
    // Opens the editor from the menu and runs `act` in it; `act` closes it.
    void InEditor(const std::function<void(TfrmSeriesItemEditDialog&)>& act) const {
        // The handler must be registered before the trigger. The trigger runs the modal editor and
        // returns only after the editor has closed.
        WhenDialogOpens(kEditor, [this, act](QDialog&) { act(Editor()); });
        Action("mnuSeriesItemEdit").trigger();
    }
};

// Moves the pointer to the point, from elsewhere: a move to where the
// pointer already is reports nothing.
void MoveTo(QWidget& widget, QPoint point) {
    // A first move to (1, 1) makes the second one a real change, so hover and link tracking see
    // it.
    QTest::mouseMove(&widget, QPoint(1, 1));
    QTest::mouseMove(&widget, point);
}

// A double click; the release after it ends the click for QTest too, which
// otherwise still holds the button down for the moves of later tests.
void DoubleClick(QWidget& widget, QPoint point) {
    // Without the release, QTest would keep the button down for later moves, and those moves would
    // read as drags.
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
}

std::optional<QPoint> TEditingFixture::PointAtLink(TDate date, const std::string& memo,
                                                  const std::string& link) const {
    Document().SetMemoText(date, memo);
    const std::optional<QPoint> point = LinkPoint(date, link);
    // The pointer is moved only when the link was found. The caller checks the returned point.
    if (point) MoveTo(*Grid().viewport(), *point);
    return point;
}

void Compose(QWidget& editor, const QString& text) {
    // An empty preedit with a commit string, as an input method delivers finished text. Key clicks
    // cannot carry Japanese characters.
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QCoreApplication::sendEvent(&editor, &event);
}

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT
private slots:
    // Return opens the editor on the cursor's day. The document is modified only when Escape
    // closes the editor, which keeps the text rather than discarding it.
    void aTypedMemoIsDrawnAndSaved() {
        TEditingFixture f;
        const QImage before = f.CellImage(kDay);
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        QVERIFY(f.ItemEdit().IsOpen());
        QVERIFY(f.ItemEdit().hasFocus());
        QCOMPARE(f.ItemEdit().EditedDate(), kDay);
        QVERIFY(!f.Action("mnuUndo").isEnabled());
        // One text line below the cell's top, at least 200 x 140.
        QCOMPARE(f.ItemEdit().geometry(), ItemEditGeometry(f.CellOf(kDay), f.Grid().viewport()->size(),
                                                           f.window.Renderer().TextLineHeight()));
        QVERIFY(f.ItemEdit().width() >= TItemEdit::kMinWidth && f.ItemEdit().height() >= TItemEdit::kMinHeight);

        QTest::keyClicks(&f.ItemEdit(), "Lunch ");
        Compose(f.ItemEdit(), QStringLiteral("打ち合わせ"));
        QTest::keyClick(&f.ItemEdit(), Qt::Key_Return);
        QTest::keyClicks(&f.ItemEdit(), "14:00");
        // While the editor is open, the Undo action stands for the editor's own undo. The grid's
        // undo buffer is still empty here.
        QVERIFY(f.Action("mnuUndo").isEnabled());  // the editor's own undo
        QVERIFY(!f.Document().Modified());
        QTest::keyClick(&f.ItemEdit(), Qt::Key_Escape);

        QVERIFY(!f.ItemEdit().IsOpen());
        QVERIFY(f.Grid().hasFocus());
        // The Return typed in the editor is stored as CRLF.
        QCOMPARE(f.Memo(kDay), std::string("Lunch 打ち合わせ\r\n14:00"));
        QVERIFY(f.Document().Modified());
        QVERIFY(f.CellImage(kDay) != before);

        f.Run("mnuSave");
        QVERIFY(!f.Document().Modified());
        // Loads the saved file into a separate document, so the check reads the file and not the
        // window's copy.
        TCalendarDocument saved;
        QVERIFY(saved.LoadFromFile(f.file));
        QCOMPARE(saved.GetMemoText(kDay), std::string("Lunch 打ち合わせ\r\n14:00"));
    }

    // Opening the editor on a memo and leaving it unchanged must record no undo step and no
    // modification.
    void anUnchangedEditDoesNotModify() {
        TEditingFixture f;
        f.window.GoToDate(Ymd(2024, 5, 10), true, true);  // opens the editor too
        QVERIFY(f.ItemEdit().IsOpen());
        QCOMPARE(f.ItemEdit().MemoText(), std::string("会議"));
        f.Grid().setFocus();
        QVERIFY(!f.ItemEdit().IsOpen());
        QVERIFY(!f.Document().Modified());
        QVERIFY(!f.window.UndoBuffer().CanUndo());
    }

    void undoInTheEditorIsItsOwnThenTheGrids() {
        TEditingFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        f.Run("mnuPasteFromClipboard");
        QCOMPARE(f.Memo(kDay), std::string("pasted"));
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        QTest::keyClicks(&f.ItemEdit(), "!");
        // The editor is open, so this undoes only the typed "!". The document's memo has not
        // changed yet.
        f.Run("mnuUndo");
        QCOMPARE(f.ItemEdit().MemoText(), std::string("pasted"));
        QCOMPARE(f.Memo(kDay), std::string("pasted"));
        QTest::keyClicks(&f.ItemEdit(), " typed");
        // Leaving the editor commits "pasted typed" as one grid step.
        f.Grid().setFocus();
        QCOMPARE(f.Memo(kDay), std::string("pasted typed"));
        // The typing is a step of its own: undoing it keeps the paste.
        f.Run("mnuUndo");
        QCOMPARE(f.Memo(kDay), std::string("pasted"));
        f.Run("mnuUndo");
        // The second undo takes back the paste, leaving kDay empty again. Two redos then restore
        // both steps.
        QCOMPARE(f.Memo(kDay), std::string());
        f.Run("mnuRedo");
        f.Run("mnuRedo");
        QCOMPARE(f.Memo(kDay), std::string("pasted typed"));
    }

    // Deleting the whole selection and leaving stores an empty memo. The clipboard keeps "keep",
    // so this is not a cut, and the clearing is undoable.
    void clearingAMemoInTheEditorCanBeUndone() {
        TEditingFixture f;
        f.window.GoToDate(Ymd(2024, 5, 10), true, true);
        QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
        f.ItemEdit().selectAll();
        QTest::keyClick(&f.ItemEdit(), Qt::Key_Delete);
        f.Grid().setFocus();
        QCOMPARE(f.Memo(Ymd(2024, 5, 10)), std::string());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));  // not a cut
        f.Run("mnuUndo");
        QCOMPARE(f.Memo(Ymd(2024, 5, 10)), std::string("会議"));
    }

    void pasteAppendCutUndoAndRedoOnTheGrid() {
        TEditingFixture f;
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.setText(QStringLiteral("first\nline"));
        // Ctrl+V on the grid pastes the clipboard into the cursor's day, turning LF into CRLF.
        QTest::keyClick(&f.Grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.Memo(kDay), std::string("first\r\nline"));
        clipboard.setText(QStringLiteral("second"));
        f.Run("mnuAppendPaste");
        QCOMPARE(f.Memo(kDay), std::string("first\r\nline\r\nsecond"));
        f.Run("mnuCopyToClipboard");
        QCOMPARE(clipboard.text(), QStringLiteral("first\nline\nsecond"));  // LF for the desktop's programs
        clipboard.setText(QStringLiteral("other"));
        // The cut puts the memo on the clipboard, replacing "other", and empties the day.
        f.Run("mnuCutToClipboard");
        QCOMPARE(f.Memo(kDay), std::string());
        QCOMPARE(clipboard.text(), QStringLiteral("first\nline\nsecond"));
        QVERIFY(f.Action("mnuUndo").isEnabled());
        QVERIFY(!f.Action("mnuRedo").isEnabled());

        // Each undo takes back one step, newest first: the cut, then the append, then the first
        // paste.
        const std::string expected[] = {"first\r\nline\r\nsecond", "first\r\nline", ""};
        for (const std::string& memo : expected) {
            f.Run("mnuUndo");
            QCOMPARE(f.Memo(kDay), memo);
        }
        QVERIFY(!f.Action("mnuUndo").isEnabled());
        QVERIFY(f.Action("mnuRedo").isEnabled());
        f.Run("mnuRedo");
        QCOMPARE(f.Memo(kDay), std::string("first\r\nline"));
        // The next two redos bring back the append and then the cut, so the day ends empty.
        // Through all of this the cursor stays on kDay.
        f.Run("mnuRedo");
        f.Run("mnuRedo");
        QCOMPARE(f.Memo(kDay), std::string());
        QVERIFY(!f.Action("mnuRedo").isEnabled());
        QCOMPARE(f.Grid().CursorDate(), kDay);
    }

    void pastingUnstorableCharactersNamesThem() {
        TEditingFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("晴れ😀"));
        f.Run("mnuPasteFromClipboard");
        // The character the file cannot store is dropped and the rest is stored. The message
        // starts with its fixed wording and ends with the dropped character.
        QCOMPARE(f.Memo(kDay), std::string("晴れ"));
        QVERIFY(f.MessageShown(QStringLiteral("次の文字はファイルに保存できないため")));
        QVERIFY(f.Asker().Messages.back().Text.endsWith(QStringLiteral("😀")));
        // Typed into the editor: reported once the input is handled; the editor stays.
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        f.Asker().Messages.clear();
        // In the editor the message comes after the input is handled, hence the polling. "🎉です"
        // adds only "です" to the existing "晴れ", and the editor stays open.
        Compose(f.ItemEdit(), QStringLiteral("🎉です"));
        QTRY_COMPARE(f.Asker().Messages.size(), std::size_t{1});
        QVERIFY(f.ItemEdit().IsOpen());
        QCOMPARE(f.ItemEdit().MemoText(), std::string("晴れです"));
    }

    void copyingThePopupTextOfTheDay() {
        TEditingFixture f;
        f.window.GoToDate(Ymd(2024, 5, 10), false, true);
        f.Run("mnuCopyPopupStringToClipboard");
        // Other programs get LF line ends.
        const QString dayText = ToQString(f.Manager().GetDayText(Ymd(2024, 5, 10)));
        // The clipboard holds the day's popup text with CRLF turned into LF.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(dayText).replace(QStringLiteral("\r\n"), "\n"));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("会議")));
    }

    void paintingDaysAndUndoingIt() {
        TEditingFixture f;
        TPaintColorManager& colors = f.Document().PaintColors();
        TPaintToolBar& tool = f.Editing().PaintToolBar();
        // Outside paint mode a palette box paints the cursor's day at once.
        tool.PaletteBox(2).click();
        QCOMPARE(colors.Current(), colors.GetPaletteEntry(2));
        QCOMPARE(colors.GetDayColors(kDay), colors.GetPaletteEntry(2));
        QVERIFY(f.Document().Modified());
        // In paint mode a press paints the pressed day.
        tool.SetPaintMode(true);
        tool.PaletteBox(4).click();
        // In paint mode, choosing a colour paints nothing. Only a press on a cell paints, and the
        // press also moves the cursor to that cell.
        QCOMPARE(colors.GetDayColors(kDay), colors.GetPaletteEntry(2));  // not painted by choosing
        const TDate other = Ymd(2024, 5, 22);
        QTest::mousePress(f.Grid().viewport(), Qt::LeftButton, {}, f.CellOf(other).center());
        QTest::mouseRelease(f.Grid().viewport(), Qt::LeftButton, {}, f.CellOf(other).center());
        QCOMPARE(f.Grid().CursorDate(), other);
        QCOMPARE(colors.GetDayColors(other), colors.GetPaletteEntry(4));
        // Undo takes back the last painting first. TPaintColorPair{} is the value of an unpainted
        // day.
        f.Run("mnuUndo");
        QCOMPARE(colors.GetDayColors(other), TPaintColorPair{});
        f.Run("mnuUndo");
        QCOMPARE(colors.GetDayColors(kDay), TPaintColorPair{});
        f.Run("mnuRedo");
        QCOMPARE(colors.GetDayColors(kDay), colors.GetPaletteEntry(2));
    }

    void theCellMenuListsTheDaysCommands() {
        TEditingFixture f;
        const TDate day = Ymd(2024, 5, 10);
        // The memo contains a URL with "&", which the menu caption must show doubled so Qt does
        // not read it as a mnemonic marker.
        f.Document().SetMemoText(day, "会議 http://example.com/a&b");
        QMenu menu;
        f.Editing().CellMenu().BuildDayMenu(menu, day);
        QStringList captions;
        for (const QAction* action : menu.actions()) captions << (action->isSeparator() ? "-" : action->text());
        const QStringList expected{
            "http://example.com/a&&b を開く", "-", "新しい期間予定の追加(&R) ...", "-", "この日付に色を塗る",
            "この日付の色をパレットに抽出", "-", "日付メモを切り取り(&X)", "日付メモをコピー(&C)",
            "日付メモを貼り付け(&V)", "日付メモに追加貼り付け(&A)", "予定をエクスポート用にコピー(&E)", "-",
            "この日を周期予定に加える ..."};
        QCOMPARE(captions, expected);
        // Entries by index: 0 is the link, 2 adds a range item, 4 and 5 are the colour commands,
        // and 7 through 11 are the memo commands. Separators are at 1, 3, 6 and 12, and 13 is the
        // series entry.
        QVERIFY(menu.actions().at(2)->isEnabled());  // the window offers the range item editor
        QStringList colorCaptions;
        for (const QAction* action : f.Editing().CellMenu().ColorMenu().actions()) colorCaptions << action->text();
        QCOMPARE(colorCaptions, (QStringList{"現在の選択色", "パレット１", "パレット２", "パレット３", "パレット４",
                                             "パレット５", "パレット６"}));

        menu.actions().at(0)->trigger();
        QCOMPARE(f.OpenedUrls(), (std::vector<QUrl>{QUrl("http://example.com/a&b")}));
        // The colour menu's first entry is the current colour, so palette N sits at index N and
        // holds palette entry N-1. Index 3 is palette 3, entry 2.
        f.Editing().CellMenu().ColorMenu().actions().at(3)->trigger();  // パレット３
        QCOMPARE(f.Document().PaintColors().GetDayColors(day), f.Document().PaintColors().GetPaletteEntry(2));
        menu.actions().at(7)->trigger();  // cut
        QCOMPARE(f.Memo(day), std::string());
        f.Run("mnuUndo");
        QCOMPARE(f.Memo(day), std::string("会議 http://example.com/a&b"));

        // With link entries turned off, the link and its separator are gone and the range item
        // entry comes first.
        f.window.Configuration().ShowHyperlinkContextMenu = false;
        QMenu withoutLinks;
        f.Editing().CellMenu().BuildDayMenu(withoutLinks, day);
        QCOMPARE(withoutLinks.actions().at(0)->text(), QStringLiteral("新しい期間予定の追加(&R) ..."));
    }

    void theItemEditorsOfOtherPartsAreReachedFromTheMenu() {
        TEditingFixture f;
        std::vector<std::string> calls;
        // The stubs record each call. Their results decide the outcome: the new range editor
        // returns false as if cancelled, and adding a date returns true as if accepted.
        f.Editing().SetItemEditors(TItemEditors{
            [&](const TRangeItem&) { calls.push_back("edit range"); return true; },
            [&](TDate start) { calls.push_back("new range " + DateToText(start)); return false; },
            [&](TSeriesItem&, TDate) { calls.push_back("exclude"); return true; },
            [&](TDate date) { calls.push_back("add date " + DateToText(date)); return true; },
            [&](std::chrono::weekday weekday, TDate month) {
                calls.push_back("add weekday " + std::string(JapaneseWeekdayName(weekday)) + " " + DateToText(month));
                return false;
            }});
        QMenu menu;
        // kDay has no memo, so there is no link entry: the menu starts with the range item entry
        // and ends with the series entry.
        f.Editing().CellMenu().BuildDayMenu(menu, kDay);
        const QList<QAction*> actions = menu.actions();
        QVERIFY(actions.front()->isEnabled());
        actions.front()->trigger();  // 新しい期間予定の追加: cancelled
        QVERIFY(!f.Document().Modified());
        actions.back()->trigger();  // この日を周期予定に加える
        // Only the accepted call, adding the date, modifies the document.
        QVERIFY(f.Document().Modified());
        QMenu header;
        // Column 3 of the header for May 2024 calls the weekday stub with Wednesday (水) and the
        // month's first day.
        f.Editing().CellMenu().BuildHeaderMenu(header, 3, Ymd(2024, 5, 1));
        header.actions().front()->trigger();
        QCOMPARE(calls, (std::vector<std::string>{"new range 2024/05/15", "add date 2024/05/15",
                                                  "add weekday 水 2024/05/01"}));
    }

    void aLongMemoShowsItsPopupAfterTheHoverDelay() {
        TEditingFixture f;
        f.WriteClippedMemo(kDay);
        const TGridCell cell = f.Grid().CellOfDate(kDay);
        // Eight lines do not fit in the cell, so the cell is clipped and hovering may open a
        // popup.
        QVERIFY(f.Grid().IsClipped(cell.Column, cell.Row));
        MoveTo(*f.Grid().viewport(), f.CellOf(kDay).center());
        // TopIndex is -1 while no popup is open. The 500 ms hover timer has started but not yet
        // fired.
        QCOMPARE(f.Popups().TopIndex(), -1);  // not before the delay
        QVERIFY(f.Editing().GridPointer().HoverTimer().isActive());
        QCOMPARE(f.Editing().GridPointer().HoverTimer().interval(), 500);
        QTRY_COMPARE(f.Popups().TopIndex(), 0);
        const TfrmHintWindow& popup = f.Popups().Window(0);
        QCOMPARE(popup.PopupDate(), kDay);
        QVERIFY(popup.HintString().toPlainText().contains(QStringLiteral("line 8")));
        const QPoint cellTop = f.Grid().viewport()->mapToGlobal(f.CellOf(kDay).topLeft());
        // The popup sits one line of the grid's font below the cell's top-left corner, in screen
        // coordinates.
        QCOMPARE(popup.pos(), cellTop + QPoint(0, QFontMetrics(f.Grid().font()).height()));
        // Leaving the cell and the popup closes it.
        QTest::mouseMove(f.Grid().viewport(), f.CellOf(Ymd(2024, 5, 1)).center());
        QCOMPARE(f.Popups().TopIndex(), -1);
        // A cell whose content fits shows nothing.
        f.Editing().GridPointer().HoverElapsed();
        QCOMPARE(f.Popups().TopIndex(), -1);
    }

    void noPopupOpensOverTheEditorThatADoubleClickOpened() {
        TEditingFixture f;
        f.WriteClippedMemo(kDay);
        MoveTo(*f.Grid().viewport(), f.CellOf(kDay).center());
        QVERIFY(f.Editing().GridPointer().HoverTimer().isActive());
        DoubleClick(*f.Grid().viewport(), f.CellOf(kDay).center());
        QVERIFY(f.ItemEdit().IsOpen());
        // The double click opens the editor and stops the pending hover timer.
        QVERIFY(!f.Editing().GridPointer().HoverTimer().isActive());
        // A hover that was already counting when the editor opened finds
        // the editor under the pointer.
        f.Editing().GridPointer().HoverElapsed();
        QCOMPARE(f.Popups().TopIndex(), -1);
    }

    void escInTheWindowClosesTheTopPopup() {
        TEditingFixture f;
        // Pushes a popup directly, without hovering.
        f.Popups().Push(QPoint(10, 10), "text\r\n", &f.window, QRect(0, 0, 5, 5), kDay);
        QTest::keyClick(&f.Grid(), Qt::Key_Escape);
        QCOMPARE(f.Popups().TopIndex(), -1);
        // Escape in the grid closes the top popup and leaves the stack suppressed.
        QVERIFY(f.Popups().Suppressed());
    }

    void aDateLinkInACellMovesTheGrid() {
        TEditingFixture f;
        // The memo goes on 2024-05-10 and the pointer rests on the drawn date text.
        const std::optional<QPoint> point = f.PointAtLink(Ymd(2024, 5, 10), "see 2024/06/20", "2024/06/20");
        QVERIFY(point);
        QCOMPARE(f.Editing().LinkPointer().LinkUnderMouse().Text, std::string("2024/06/20"));
        QCOMPARE(f.Grid().viewport()->cursor().shape(), Qt::PointingHandCursor);
        // Resting on a date link opens that date's popup after the hover delay, hence the polling.
        QTRY_COMPARE(f.Popups().TopDate(), Ymd(2024, 6, 20));  // its day popup
        // Double-clicking the date link moves the cursor and the shown month to that date, and
        // does not open the editor.
        DoubleClick(*f.Grid().viewport(), *point);
        QCOMPARE(f.Grid().CursorDate(), Ymd(2024, 6, 20));
        QCOMPARE(f.Grid().DisplayedMonth(), Ymd(2024, 6, 1));
        QVERIFY(!f.ItemEdit().IsOpen());
    }

    void aUrlLinkInACellAsksTheOpener() {
        TEditingFixture f;
        const std::string url = "http://example.com/plan";
        QVERIFY(f.PointAtLink(Ymd(2024, 5, 10), url, url));
        f.Editing().GridPointer().HoverElapsed();
        // A URL opens no popup. Return with the pointer on it opens the URL through the recorded
        // opener, not the editor.
        QCOMPARE(f.Popups().TopIndex(), -1);  // a URL opens no popup
        QTest::keyClick(&f.Grid(), Qt::Key_Return);  // Enter opens it too
        QCOMPARE(f.OpenedUrls(), (std::vector<QUrl>{QUrl("http://example.com/plan")}));
        QVERIFY(!f.ItemEdit().IsOpen());
        QTest::mouseMove(f.Grid().viewport(), f.CellOf(Ymd(2024, 5, 1)).center());
        QCOMPARE(f.Grid().viewport()->cursor().shape(), Qt::ArrowCursor);
        // With the pointer off the link and the arrow cursor back, Return opens the editor as
        // usual.
        QTest::keyClick(&f.Grid(), Qt::Key_Return);  // no link: the editor
        QVERIFY(f.ItemEdit().IsOpen());
    }

    void aDateLinkInTheFreeMemoMovesTheCalendar() {
        TEditingFixture f;
        TFreeMemoEditor& freeMemo = f.window.FreeMemoEditor();
        freeMemo.setPlainText(QStringLiteral("party 12/24"));
        QTextCursor cursor = freeMemo.textCursor();
        // "party " is six characters, so position 8 falls inside "12/24".
        cursor.setPosition(8);
        const QPoint point = freeMemo.cursorRect(cursor).center();
        MoveTo(*freeMemo.viewport(), point);
        QCOMPARE(freeMemo.viewport()->cursor().shape(), Qt::PointingHandCursor);
        DoubleClick(*freeMemo.viewport(), point);
        // A date without a year in the free memo takes the current year.
        QCOMPARE(f.Grid().CursorDate(), Ymd(TDate::Today().Year(), 12, 24));
    }

    void aDateLinkInTheEditorShowsItsPopupAndTheEditGoesOn() {
        TEditingFixture f;
        QTest::keyClick(&f.Grid(), Qt::Key_Return);
        QTest::keyClicks(&f.ItemEdit(), "see 6/20");
        QTextCursor cursor = f.ItemEdit().textCursor();
        // "see " is four characters, so position 6 falls inside "6/20".
        cursor.setPosition(6);
        MoveTo(*f.ItemEdit().viewport(), f.ItemEdit().cursorRect(cursor).center());
        // A date without a year in the editor takes the year of the edited day, 2024.
        QCOMPARE(f.Popups().TopDate(), Ymd(2024, 6, 20));  // the year of the edited day
        QCoreApplication::processEvents();  // a popup that the platform activates does not end the edit
        QVERIFY(f.ItemEdit().IsOpen());
        // The first Escape closes only the popup. The editor stays open and the window becomes
        // active again.
        QTest::keyClick(&f.ItemEdit(), Qt::Key_Escape);  // the popup first
        QCOMPARE(f.Popups().TopIndex(), -1);
        QVERIFY(f.ItemEdit().IsOpen());
        QTRY_VERIFY(f.window.isActiveWindow());
        // The second Escape closes the editor and keeps its text.
        QTest::keyClick(&f.ItemEdit(), Qt::Key_Escape);  // then the editor
        QVERIFY(!f.ItemEdit().IsOpen());
        QCOMPARE(f.Memo(kDay), std::string("see 6/20"));
    }

    void droppedTextAndFilesAreAppendedAsOneStep() {
        TEditingFixture f;
        const TDate day = Ymd(2024, 5, 10);
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b c.txt")});
        f.Drop(files, f.CellOf(day).center());
        // Each dropped file is appended to the existing memo as a file:"path" line, spaces kept
        // inside the quotes. One undo takes back both lines, so the drop is a single step.
        QCOMPARE(f.Memo(day), std::string("会議\r\nfile:\"/tmp/a.txt\"\r\nfile:\"/tmp/b c.txt\""));
        f.Run("mnuUndo");
        QCOMPARE(f.Memo(day), std::string("会議"));
        QMimeData text;
        text.setText(QStringLiteral("dropped\nnote"));
        f.Drop(text, f.CellOf(kDay).center());
        // Dropped text on the empty kDay becomes its memo, with LF turned into CRLF.
        QCOMPARE(f.Memo(kDay), std::string("dropped\r\nnote"));
    }

    void theLinkLabelsFollowTheCursor() {
        TEditingFixture f;
        f.window.Configuration().SHOWHyperlinkLabel = true;
        std::string memo;
        for (int i = 0; i < 20; ++i) memo += "http://example.com/" + std::to_string(100 + i) + "\r\n";
        f.Document().SetMemoText(Ymd(2024, 5, 1), memo);
        f.window.GoToDate(Ymd(2024, 5, 1), false, true);
        TLinkLabels& labels = f.Editing().LinkLabels();
        // Twenty URLs are written, but only kMaxLabels labels are made, and the first shows URL
        // 100.
        QCOMPARE(labels.LabelCount(), TLinkLabels::kMaxLabels);
        QCOMPARE(labels.LinkOf(0), std::string("http://example.com/100"));
        QVERIFY(labels.Label(0).isVisible());
        for (int i = 0; i < labels.LabelCount(); ++i) {
            // A label is visible only when its bottom edge lies above the viewport's bottom.
            const bool inside = labels.Label(i).geometry().bottom() < f.Grid().viewport()->height();
            QCOMPARE(labels.Label(i).isVisible(), inside);
        }
        DoubleClick(labels.Label(1), QPoint(2, 2));
        QCOMPARE(f.OpenedUrls(), (std::vector<QUrl>{QUrl("http://example.com/101")}));
        // Moving the cursor to a day without links hides the labels.
        f.window.GoToDate(kDay, false, true);  // a day without links
        QVERIFY(!labels.Label(0).isVisible());
    }

    void theUndoDepthIs256AndAnotherFileEmptiesTheBuffer() {
        TEditingFixture f;
        TEditCommands& commands = f.Editing().Commands();
        for (int i = 1; i <= 300; ++i) {
            QGuiApplication::clipboard()->setText(QString::number(i));
            commands.PasteDay(kDay);
        }
        // 300 pastes, but the buffer keeps only kUndoCapacity steps.
        QCOMPARE(f.window.UndoBuffer().Count(), kUndoCapacity);
        for (int i = 0; i < 300 && f.window.UndoBuffer().CanUndo(); ++i) f.Run("mnuUndo");
        // With 256 steps kept, the 44 oldest pastes drop out. Undoing everything stops at paste
        // 45, which had replaced the memo "44".
        QCOMPARE(f.Memo(kDay), std::string("44"));  // the oldest kept paste replaced 44

        QVERIFY(f.window.UndoBuffer().CanRedo());
        const std::string other = f.WriteCalendar("other.cal");
        // The scripted answers decline saving the changes and then name the file to open.
        f.Asker().Answers.push_back(TAnswer::No);  // do not save the changes
        f.Asker().FileNames.push_back(QString::fromStdString(other));
        f.window.OpenFileCommand();
        QCOMPARE(f.Document().GetFileName(), other);
        // Opening another file empties the buffer, so neither Undo nor Redo stays enabled. A new
        // file leaves it empty too.
        QCOMPARE(f.window.UndoBuffer().Count(), 0);
        QVERIFY(!f.Action("mnuUndo").isEnabled());
        QVERIFY(!f.Action("mnuRedo").isEnabled());
        f.window.NewFile();
        QCOMPARE(f.window.UndoBuffer().Count(), 0);
    }

    void editsAreSavedAndReadBackAndGridUndoIsUnaffected() {
        TSeriesFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("貼り付け"));
        f.window.GoToDate(Ymd(2024, 5, 15), false, true);
        // The paste leaves a step in the grid's undo buffer. Using the series editor must not
        // remove it.
        f.Action("mnuPasteFromClipboard").trigger();
        QVERIFY(f.window.UndoBuffer().CanUndo());
        f.InEditor([&](TfrmSeriesItemEditDialog& editor) {
            // Adds an item, then a logical expression with mode index 3 and disabled, then a
            // day-count condition with a base date, a count, a style and only a range end.
            AddThrough(editor, "ItemAddBtn", kItemDialog, [](QDialog& d) {
                Type(d, "SeriesItemNameBox", "記念日 %d");
                Child<QCheckBox>(d, "ItemIsShownAsDayName").setChecked(true);
                Child<QCheckBox>(d, "ItemIsHoliday").setChecked(true);
            });
            AddThrough(editor, "AddNewExprBtn", kLogicalDialog, [](QDialog& d) {
                Child<QComboBox>(d, "LogicalExprBox").setCurrentIndex(3);
                Child<QCheckBox>(d, "ConditionDisabled").setChecked(true);
            });
            AddThrough(editor, "ConditionAddBtn", kConditionDialog, [](QDialog& d) {
                Child<QRadioButton>(d, "RadioDayCountCondition").click();
                Child<QDateEdit>(d, "DayCountBaseDate").setDate(QDate(2024, 1, 2));
                Child<QSpinBox>(d, "DayCountBox").setValue(9);
                Child<QComboBox>(d, "DayCountStyle").setCurrentIndex(1);
                Child<QCheckBox>(d, "ConstrainedByRangeEnd").setChecked(true);
                Child<QDateEdit>(d, "RangeEnd").setDate(QDate(2030, 3, 4));
            });
            // Selects the item's node and copies it, which gives the two items counted afterwards.
            editor.SelectNode(editor.Tree().ItemNode(0));
            Click(editor, "CopyNodeBtn");
            Click(editor, "CloseBtn");
        });
        QCOMPARE(f.Items().Count(), 2);
        QVERIFY(f.window.UndoBuffer().CanUndo());  // the paste is still there to undo
        QVERIFY(f.window.Save());

        TCalendarDocument reloaded;
        QVERIFY(reloaded.LoadFromFile(f.file));
        QCOMPARE(reloaded.SeriesItems().Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TSeriesItem& item = *reloaded.SeriesItems().GetItem(i);
            QCOMPARE(item.Name(), std::string("記念日 %d"));
            QVERIFY(item.IsShownAsDayName() && item.IsHoliday() && !item.IsHidden());
            QCOMPARE(item.ConditionCount(), 1);
            // Both items, the original and the copy, must read back with the same logical node and
            // the same condition under it.
            const auto& logical = dynamic_cast<const TLogicalExprNode&>(*item.GetCondition(0));
            QCOMPARE(logical.Mode(), 3);
            QVERIFY(logical.Disabled());
            QCOMPARE(logical.ChildCount(), 1);
            const auto& day = dynamic_cast<const TDayConditionNode&>(*logical.GetChild(0));
            // The day-count radio button is read back as kind 4.
            QCOMPARE(day.Kind(), 4);
            QCOMPARE(day.DayCount(), 9);
            QCOMPARE(day.DayCountBaseDate(), Ymd(2024, 1, 2));
            QCOMPARE(day.DayCountStyle(), 1);
            QVERIFY(day.RangeEndEnabled() && !day.RangeStartEnabled());
            QCOMPARE(day.RangeEnd(), Ymd(2030, 3, 4));
        }
    }
};

}  // namespace morivo

// Creates the application object and runs every private slot of the test class in turn.
QTEST_MAIN(morivo::EditingTest)
#include "Editing_test.moc"
