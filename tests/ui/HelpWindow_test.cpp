// The user guide as a user meets it: F1 opens the table of contents in the
// help window, links lead between the shipped pages and back again, the
// search box finds text in the page, links out of the guide go to the
// desktop; the about box names the program.  The pages are the ones the
// build puts beside the test executable.

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "ui/grid/CalendarGrid.h"
#include "ui/help/HelpWindow.h"
#include "ui/window/MainWindow.h"
#include "WindowTestSupport.h"

namespace morivo {
namespace {

QString ReadPage(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty string, which then fails the title check with the page's
    // name.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// F1 goes to the grid's viewport, and the help window is then looked up among the main window's
// children. It must exist by then.
THelpWindow& OpenGuideWithF1(TWindowFixture& f) {
    QTest::keyClick(f.Window().Grid().viewport(), Qt::Key_F1);
    THelpWindow* help = f.Window().findChild<THelpWindow*>();
    Q_ASSERT(help);
    return *help;
}

// Pages are compared by file name only, so the folder the build copied them into does not matter.
QString PageName(const THelpWindow& help) { return help.Browser().source().fileName(); }

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void f1OpensTheGuideAndItsLinksLeadBetweenThePages() {
        TWindowFixture f;
        f.Start();
        THelpWindow& help = OpenGuideWithF1(f);
        QVERIFY(help.isVisible());
        QCOMPARE(PageName(help), QStringLiteral("index.html"));
        QVERIFY(help.Browser().toPlainText().contains(QStringLiteral("目次")));
        // Nothing was visited before the table of contents, so Back starts disabled.
        QVERIFY(!help.BackAction().isEnabled());

        // Emitting anchorClicked acts as the user's click on a link, without needing the link's
        // place on the page.
        emit help.Browser().anchorClicked(QUrl(QStringLiteral("keys.html")));
        QCOMPARE(PageName(help), QStringLiteral("keys.html"));
        QCOMPARE(help.windowTitle(), QStringLiteral("キーボードショートカット - Morivo のヘルプ"));
        QVERIFY(help.BackAction().isEnabled());
        help.BackAction().trigger();
        QCOMPARE(PageName(help), QStringLiteral("index.html"));
        QVERIFY(help.ForwardAction().isEnabled());
        help.ForwardAction().trigger();
        QCOMPARE(PageName(help), QStringLiteral("keys.html"));

        // F1 again brings the same window back at the table of contents.
        QTest::keyClick(f.Window().Grid().viewport(), Qt::Key_F1);
        // The second F1 reuses the one help window and takes it back to index.html. Links between
        // guide pages never go to the desktop, so no URL was handed out.
        QCOMPARE(f.Window().findChildren<THelpWindow*>().size(), 1);
        QCOMPARE(PageName(help), QStringLiteral("index.html"));
        QVERIFY(f.OpenedUrls().empty());
    }

    void linksOutOfTheGuideGoToTheDesktop() {
        TWindowFixture f;
        f.Start();
        THelpWindow& help = OpenGuideWithF1(f);
        // An absolute link leaves the browser on its page. The fixture records it once instead of
        // opening it on the desktop.
        emit help.Browser().anchorClicked(QUrl(QStringLiteral("https://example.org/morivo")));
        QCOMPARE(PageName(help), QStringLiteral("index.html"));
        QCOMPARE(f.OpenedUrls().size(), std::size_t{1});
        QCOMPARE(f.OpenedUrls()[0], QUrl(QStringLiteral("https://example.org/morivo")));
    }

    void theSearchBoxFindsTextInThePageAndWrapsRound() {
        TWindowFixture f;
        f.Start();
        THelpWindow& help = OpenGuideWithF1(f);
        emit help.Browser().anchorClicked(QUrl(QStringLiteral("keys.html")));
        const QString page = help.Browser().toPlainText();
        const int first = page.indexOf(QStringLiteral("Ctrl+"));
        const int last = page.lastIndexOf(QStringLiteral("Ctrl+"));
        // The first and last "Ctrl+" must lie at different places, so a search that wraps to the
        // start can be told from one that stays at the end.
        QVERIFY(first >= 0 && last > first);

        help.SearchBox().setText(QStringLiteral("Ctrl+"));
        QTest::keyClick(&help.SearchBox(), Qt::Key_Return);
        QCOMPARE(help.Browser().textCursor().selectionStart(), first);
        help.Browser().moveCursor(QTextCursor::End);
        // With the cursor past the last match, nothing lies further on, so Return wraps round and
        // selects the first occurrence again.
        QTest::keyClick(&help.SearchBox(), Qt::Key_Return);
        QCOMPARE(help.Browser().textCursor().selectionStart(), first);
        // FindInPage reports false when the text occurs nowhere on the page.
        QVERIFY(!help.FindInPage(QStringLiteral("どこにもない語")));
    }

    void everyPageOfTheGuideLinksOnlyToPagesThatExist() {
        const QFileInfo index(THelpWindow::IndexPath());
        QVERIFY(index.exists());
        const QDir folder = index.dir();
        const QStringList pages = folder.entryList({QStringLiteral("*.html")});
        // At least six pages must be shipped beside the executable.
        QVERIFY(pages.size() >= 6);
        // Each href value is captured up to a quote or '#'. Values containing ':' are skipped, so
        // links with a scheme are not checked as files, and a bare "#anchor" captures nothing.
        // "keys.html#x" checks keys.html.
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)[\"#]"));
        for (const QString& page : pages) {
            const QString text = ReadPage(folder.filePath(page));
            QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(page));
            for (const auto& match : link.globalMatch(text)) {
                QVERIFY2(folder.exists(match.captured(1)), qPrintable(page + " -> " + match.captured(1)));
            }
            // Every page but the table of contents leads back to it.
            if (page != QStringLiteral("index.html")) QVERIFY2(text.contains("href=\"index.html\""), qPrintable(page));
        }
    }

    void theAboutBoxNamesTheProgram() {
        TWindowFixture f;
        f.Start();
        QString shown;
        // The about box is modal, so trigger() does not return until it closes. A zero-time timer
        // runs inside its event loop, reads the title and the "AboutText" label, then accepts the
        // box so trigger() returns.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = dialog->windowTitle() + '\n' + dialog->findChild<QLabel*>("AboutText")->text();
            dialog->accept();
        });
        f.Action("mnuAbout").trigger();
        // The title comes first, joined to the label text by the newline added above.
        QVERIFY(shown.startsWith(QStringLiteral("バージョン情報\n")));
        QVERIFY(shown.contains(QStringLiteral("Morivo")));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::HelpWindowTest)
#include "HelpWindow_test.moc"
