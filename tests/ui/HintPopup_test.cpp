// The day popups: the stack's rules for opening, nesting and closing them,
// their size and place on the work area, the hide timeout, and a date link
// inside a popup's text opening a popup on top of it.

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "ui/links/HintPopup.h"
#include "ui/links/LinkOpener.h"
#include "ui/links/LinkPointer.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// Builds a date from year, month and day.
constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// The owner-relative rectangle the pointer hovered to bring up a popup. Popups stay open while the
// pointer is inside it. It spans x 50 to 89 and y 50 to 79, so (5, 5) lies outside.
const QRect kHoverRect(50, 50, 40, 30);

// An owner window with its popup stack and settings that are never saved.
struct TStackFixture {
    QTemporaryDir folder;
    // The settings file lies in the temporary folder, so anything written there goes when the
    // fixture does.
    TCalendarConfiguration configuration{folder.filePath("morivo.ini").toStdString()};
    QWidget owner;
    std::unique_ptr<THintWindowStack> stack;

    TStackFixture() {
        // The owner is shown at a fixed place, so owner coordinates given to TrackPointer map to
        // known screen points.
        owner.setGeometry(0, 0, 300, 200);
        owner.show();
        stack = std::make_unique<THintWindowStack>(owner, configuration);
    }
    ~TStackFixture() { stack.reset(); }  // the popups go before their owner

    // Every push uses the same two-line text and hover rectangle. A null origin means the popup is
    // opened from the window itself rather than from another popup.
    void Push(TDate date, const QWidget* from = nullptr, QPoint point = QPoint(100, 100)) {
        stack->Push(point, "line 1\r\nline 2\r\n", from ? from : &owner, kHoverRect, date);
    }
    // TopIndex is -1 while nothing is open, so Top is valid only after a push that showed a popup.
    TfrmHintWindow& Top() const { return stack->Window(stack->TopIndex()); }
    QRect WorkArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

}  // namespace

class HintPopupTest : public QObject {
    Q_OBJECT
private slots:
    void pushShowsTheDayTextAtThePoint() {
        TStackFixture f;
        f.Push(Ymd(2026, 12, 24));
        QCOMPARE(f.stack->TopIndex(), 0);
        QVERIFY(f.Top().isVisible());
        QCOMPARE(f.Top().pos(), QPoint(100, 100));
        // The shown text drops the final line break and turns "\r\n" into "\n".
        QCOMPARE(f.Top().HintString().toPlainText(), QStringLiteral("line 1\nline 2"));
        QCOMPARE(f.Top().PopupDate(), Ymd(2026, 12, 24));
        QCOMPARE(f.stack->TopDate(), Ymd(2026, 12, 24));
        QCOMPARE(f.Top().WindowColor(), ToQColor(TfrmHintWindow::kInactiveColor));
    }

    void theDayOnTopIsNeverOpenedTwice() {
        TStackFixture f;
        f.Push(Ymd(2026, 12, 24));
        // Pushing the day already on top, even from that popup, opens nothing new.
        f.Push(Ymd(2026, 12, 24), &f.Top());
        QCOMPARE(f.stack->TopIndex(), 0);
    }

    // The origin decides: from the top popup the new one goes above it, and from the owner the
    // stack falls back to index 0. Higher windows are then hidden but still reachable through
    // Window().
    void aPopupFromAPopupStacksOnItAndOneFromTheWindowReplacesThem() {
        TStackFixture f;
        f.Push(Ymd(2026, 12, 24));
        f.Push(Ymd(2026, 12, 25), &f.Top());
        QCOMPARE(f.stack->TopIndex(), 1);
        QVERIFY(f.stack->Window(0).isVisible());
        QVERIFY(!f.stack->Window(0).HideTimer().isActive());  // a popup with a child never times out
        f.Push(Ymd(2027, 1, 1));
        QCOMPARE(f.stack->TopIndex(), 0);
        QCOMPARE(f.Top().PopupDate(), Ymd(2027, 1, 1));
        QVERIFY(!f.stack->Window(1).isVisible());
    }

    void escClosesOnlyTheTopPopupUntilThePointerLeavesIt() {
        TStackFixture f;
        // CloseTopOnEsc reports whether it used the key.
        QVERIFY(!f.stack->CloseTopOnEsc());  // nothing shown: the key is not consumed
        f.Push(Ymd(2026, 12, 24));
        f.Push(Ymd(2026, 12, 25), &f.Top());
        QVERIFY(f.stack->CloseTopOnEsc());
        QCOMPARE(f.stack->TopIndex(), 0);
        // After Esc the stack is suppressed and ignores pushes until TrackPointer sees the pointer
        // leave the hover rectangle. The rectangle's centre keeps it suppressed; (5, 5) ends it.
        QVERIFY(f.stack->Suppressed());
        f.Push(Ymd(2026, 12, 26), &f.Top());
        QCOMPARE(f.stack->TopIndex(), 0);  // still suppressed
        f.stack->TrackPointer(f.owner, kHoverRect.center());  // inside the closed popup's place
        QVERIFY(f.stack->Suppressed());
        f.stack->TrackPointer(f.owner, QPoint(5, 5));
        QVERIFY(!f.stack->Suppressed());
    }

    void popupsCloseWhenThePointerLeavesThemAndTheirPlace() {
        TStackFixture f;
        f.Push(Ymd(2026, 12, 24));
        f.stack->TrackPointer(f.owner, kHoverRect.center());
        QCOMPARE(f.stack->TopIndex(), 0);
        // The popup also survives while the pointer is over the popup itself, whose global centre
        // is mapped into owner coordinates. Only a point outside both closes it: TopIndex goes to
        // -1, TopDate becomes empty and, unlike Esc, nothing is suppressed.
        f.stack->TrackPointer(f.owner, f.owner.mapFromGlobal(f.Top().geometry().center()));
        QCOMPARE(f.stack->TopIndex(), 0);
        f.stack->TrackPointer(f.owner, QPoint(5, 5));
        QCOMPARE(f.stack->TopIndex(), -1);
        QVERIFY(!f.stack->Window(0).isVisible());
        QVERIFY(!f.stack->Suppressed());
        QCOMPARE(f.stack->TopDate(), TDate());
    }

    void anActivatedPopupStaysWhenThePointerLeaves() {
        TStackFixture f;
        f.Push(Ymd(2026, 12, 24));
        // ActivateTop makes the popup user-active. It takes kActiveColor, its hide timer stops,
        // leaving the pointer does not close it, and a push from the owner then goes above it at
        // index 1 instead of replacing it.
        f.stack->ActivateTop();
        QVERIFY(QTest::qWaitForWindowActive(&f.Top()));
        QVERIFY(f.Top().IsUserActive());
        QCOMPARE(f.Top().WindowColor(), ToQColor(TfrmHintWindow::kActiveColor));
        QVERIFY(!f.Top().HideTimer().isActive());
        f.stack->TrackPointer(f.owner, QPoint(5, 5));
        QCOMPARE(f.stack->TopIndex(), 0);
        f.Push(Ymd(2027, 1, 1));  // an active popup is not replaced either
        QCOMPARE(f.stack->TopIndex(), 1);
    }

    void aClickIntoThePopupActivatesIt() {
        TStackFixture f;
        f.Push(Ymd(2026, 12, 24));
        // A click in the text also activates the popup. Escape in the text then closes it and
        // suppresses, just as Esc on the stack does.
        QTest::mouseClick(f.Top().HintString().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(f.Top().IsUserActive());
        QCOMPARE(f.Top().WindowColor(), ToQColor(TfrmHintWindow::kActiveColor));
        QVERIFY(!f.Top().HideTimer().isActive());
        QTest::keyClick(&f.Top().HintString(), Qt::Key_Escape);
        QCOMPARE(f.stack->TopIndex(), -1);
        QVERIFY(f.stack->Suppressed());
    }

    void closeAllHidesEveryPopupAndKeepsSuppression() {
        TStackFixture f;
        f.Push(Ymd(2026, 12, 24));
        f.Push(Ymd(2026, 12, 25), &f.Top());
        // CloseAll hides every window but, unlike Esc, leaves suppression off.
        f.stack->CloseAll();
        QCOMPARE(f.stack->TopIndex(), -1);
        QVERIFY(!f.stack->Window(0).isVisible());
        QVERIFY(!f.stack->Window(1).isVisible());
        QVERIFY(!f.stack->Suppressed());
    }

    void atMostThirtyThreePopupsAreOpen() {
        TStackFixture f;
        // Each push comes from the current top, so the popups nest. The stack stops at
        // kMaxTopIndex and ignores later pushes, so the top keeps the day of push number
        // kMaxTopIndex, counting from 0.
        for (int day = 0; day < 40; ++day) {
            const QWidget* from = f.stack->TopIndex() >= 0 ? &f.Top() : nullptr;
            f.Push(Ymd(2026, 1, 1) + day, from);
        }
        QCOMPARE(f.stack->TopIndex(), THintWindowStack::kMaxTopIndex);
        QCOMPARE(f.stack->WindowCount(), THintWindowStack::kMaxTopIndex + 1);
        QCOMPARE(f.Top().PopupDate(), Ymd(2026, 1, 1) + THintWindowStack::kMaxTopIndex);
    }

    void thePopupHidesAfterTheTimeoutUnlessTurnedOff() {
        TStackFixture f;
        // The default timeout is kHideTime, and the timer is set to 2500 ms. Once the popup hides,
        // the stack is suppressed. HideTimeout reads the setting at each call, so changing it
        // after construction counts.
        QCOMPARE(f.stack->HideTimeout(), THintWindowStack::kHideTime);
        f.Push(Ymd(2026, 12, 24));
        QVERIFY(f.Top().HideTimer().isActive());
        QCOMPARE(f.Top().HideTimer().interval(), 2500);
        QTRY_VERIFY_WITH_TIMEOUT(!f.stack->Window(0).isVisible(), 10000);
        QCOMPARE(f.stack->TopIndex(), -1);
        QVERIFY(f.stack->Suppressed());  // it does not reopen under the resting pointer

        f.configuration.PopupNoHideTimeout = true;
        QCOMPARE(f.stack->HideTimeout(), 0);
        // Without clearing suppression first, the push below would be ignored.
        f.stack->ClearSuppressed();
        f.Push(Ymd(2026, 12, 25));
        QVERIFY(!f.Top().HideTimer().isActive());
    }

    void thePopupStaysInsideTheWorkArea() {
        TStackFixture f;
        const QRect work = f.WorkArea();
        const std::string wide(2000, 'W');
        std::string tall;
        for (int line = 0; line < 500; ++line) tall += "line\r\n";
        // Measured sizes are limited to the work area: 2000 'W's are wider than it and 500 lines
        // are taller.
        QCOMPARE(f.stack->MeasureText(wide).width(), work.width());
        QCOMPARE(f.stack->MeasureText(tall).height(), work.height());
        // Placed 10 pixels inside the bottom-right corner, the popup would run off the work area,
        // so it is moved back until its bottom-right corner meets the work area's.
        f.stack->Push(work.bottomRight() - QPoint(10, 10), "a short text\r\n", &f.owner, kHoverRect,
                      Ymd(2026, 12, 24));
        QVERIFY(work.contains(f.Top().geometry()));
        QCOMPARE(f.Top().geometry().bottomRight(), work.bottomRight());
    }

    void theSizeGrowsWithTheLines() {
        TStackFixture f;
        const QSize one = f.stack->MeasureText("A");
        const QSize two = f.stack->MeasureText("A\r\nA");
        // An extra line raises only the height. Even one letter is wider than the close button,
        // because the hidden button still counts towards the width.
        QVERIFY(two.height() > one.height());
        QCOMPARE(two.width(), one.width());
        QVERIFY(one.width() > TfrmHintWindow::kCloseButtonWidth);  // the hidden button counts
    }

    void aDateLinkInAPopupOpensAnotherPopupOnIt() {
        TStackFixture f;
        // The holidays file is read from the shipped data folder given at build time.
        TDocumentManager manager{MORIVO_SHIPPED_DATA_DIR "/holidays.txt"};
        manager.SetConfiguration(&f.configuration);
        // Both link handlers do nothing; only date links that open popups matter here.
        THyperlink hyperlink([](const QUrl&) {}, [](TDate) {});
        TLinkPointer links(*f.stack, manager, f.configuration, hyperlink);
        // Each new popup's text is attached to the link pointer, with the popup's own year for
        // dates written without one. The third argument is passed as true.
        f.stack->SetWindowCreated([&links](TfrmHintWindow& popup) {
            links.Attach(popup.HintString(), [&popup] { return popup.PopupDate().Year(); }, true);
        });
        f.stack->Push(QPoint(100, 100), "see 12/25\r\n", &f.owner, kHoverRect, Ymd(2026, 12, 24));
        QPlainTextEdit& text = f.Top().HintString();
        QTextCursor cursor = text.textCursor();
        // Hovering there reads 12/25 with 2026, the year of the popup's day, as 2026/12/25 and
        // pushes a second popup above the first at index 1.
        cursor.setPosition(6);  // inside "12/25"
        const QPoint point = text.cursorRect(cursor).center();
        QTest::mouseMove(text.viewport(), point);
        QCOMPARE(f.stack->TopIndex(), 1);
        QCOMPARE(f.Top().PopupDate(), Ymd(2026, 12, 25));  // the year of the popup's day
        QCOMPARE(links.LinkUnderMouse().Text, std::string("2026/12/25"));
        // The new popup's text starts with the full year of its day.
        QVERIFY(f.Top().HintString().toPlainText().startsWith(QStringLiteral("2026")));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::HintPopupTest)
#include "HintPopup_test.moc"
