// Opening links: what the opener is handed for URLs and file paths (never a
// command line), dates moving the calendar, the link entries of the cell
// menu, the URL toolbar with its typed-URL history, and the text that files
// dropped on a day add to its memo.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "core/document/URLPosition.h"
#include "ui/editing/CellMenu.h"
#include "ui/grid/GridPointer.h"
#include "ui/links/LinkOpener.h"
#include "ui/window/UrlToolbar.h"

namespace morivo {
namespace {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// A link opener that records what it was asked to open.
struct TRecordingOpener {
    std::vector<QUrl> urls;
    std::vector<TDate> dates;
    THyperlink hyperlink{[this](const QUrl& url) { urls.push_back(url); },
                         [this](TDate date) { dates.push_back(date); }};
};

// The URL toolbar over settings that are never saved.
struct TUrlBoxFixture {
    QTemporaryDir folder;
    TCalendarConfiguration configuration{folder.filePath("morivo.ini").toStdString()};
    TRecordingOpener opener;
    TUrlToolBar toolBar{opener.hyperlink, configuration};
};

}  // namespace

class LinkOpenerTest : public QObject {
    Q_OBJECT
private slots:
    void linksWithASchemeGoToTheOpenerAsUrls() {
        struct Case {
            const char* link;
            QUrl expected;
        };
        const Case cases[] = {
            {"http://example.com/a?b=1&c=2", QUrl("http://example.com/a?b=1&c=2")},
            {"https://example.com/", QUrl("https://example.com/")},
            {"mailto:someone@example.com", QUrl("mailto:someone@example.com")},
            {"ftp://ftp.example.com/pub", QUrl("ftp://ftp.example.com/pub")},
            // A quoted path with a blank: no quotes, no scheme, a local file.
            {"file:\"/home/user/My Documents/a.txt\"", QUrl::fromLocalFile("/home/user/My Documents/a.txt")},
            {"file:///tmp/plan.txt", QUrl::fromLocalFile("/tmp/plan.txt")},
            {"file://\"/tmp/two words.txt\"", QUrl::fromLocalFile("/tmp/two words.txt")},
            // Quotes go from any link.
            {"http://example.com/\"quoted\"", QUrl("http://example.com/quoted")},
        };
        for (const Case& c : cases) {
            TRecordingOpener opener;
            opener.hyperlink.Open(c.link);
            QCOMPARE(opener.urls.size(), std::size_t{1});
            QCOMPARE(opener.urls.front(), c.expected);
            QVERIFY(opener.dates.empty());
        }
    }

    void aRelativeFilePathIsTakenFromTheCurrentFolder() {
        TRecordingOpener opener;
        opener.hyperlink.Open("file:notes.txt");
        QCOMPARE(opener.urls.front(), QUrl::fromLocalFile(QDir::current().absoluteFilePath("notes.txt")));
    }

    void schemesCountOnlyInTheirOwnLetterCase() {
        TRecordingOpener opener;
        opener.hyperlink.Open("HTTP://example.com/");
        QVERIFY(opener.urls.empty());
        QVERIFY(opener.dates.empty());
    }

    void datesMoveTheCalendarWithinTheSpan() {
        const int year = TDate::Today().Year();
        struct Case {
            const char* link;
            std::optional<TDate> expected;
        };
        const Case cases[] = {
            {"2026/12/24", Ymd(2026, 12, 24)},
            {"1980/1/1", Ymd(1980, 1, 1)},
            {"2099/12/31", Ymd(2099, 12, 31)},
            {"12/24", Ymd(year, 12, 24)},  // month and day of the present year
            {"1979/12/31", std::nullopt},  // outside the span: nothing
            {"2100/1/1", std::nullopt},
            {"2026/2/30", std::nullopt},   // no such day
            {"tomorrow", std::nullopt},
            {"", std::nullopt},
        };
        for (const Case& c : cases) {
            TRecordingOpener opener;
            opener.hyperlink.Open(c.link);
            QVERIFY(opener.urls.empty());
            if (c.expected) {
                QCOMPARE(opener.dates.size(), std::size_t{1});
                QCOMPARE(opener.dates.front(), *c.expected);
            } else {
                QVERIFY2(opener.dates.empty(), c.link);
            }
        }
    }

    void menuLinksOpenByTheirIndex() {
        TRecordingOpener opener;
        TLinkList links(TLinkOrder::SortedExactCase);
        links.Add("http://b.example/", {});
        links.Add("2026/5/5", {});
        opener.hyperlink.SetMenuLinks(links);
        QCOMPARE(opener.hyperlink.MenuLinks(), (std::vector<std::string>{"2026/5/5", "http://b.example/"}));
        opener.hyperlink.OpenMenuLink(1);
        opener.hyperlink.OpenMenuLink(2);  // beyond the list: nothing
        opener.hyperlink.OpenMenuLink(-1);
        QCOMPARE(opener.urls.size(), std::size_t{1});
        QCOMPARE(opener.urls.front(), QUrl("http://b.example/"));
    }

    void longLinksAreShortenedInTheCellMenu() {
        const std::string url50 = "http://example.com/" + std::string(31, 'a');  // 50 characters
        const std::string url45 = "http://example.com/" + std::string(26, 'b');  // 45 characters
        QCOMPARE(url50.size(), std::size_t{50});
        QCOMPARE(LinkMenuCaption(url50), url50.substr(0, 28) + " ... " + url50.substr(50 - 13) + " を開く");
        QCOMPARE(LinkMenuCaption(url45), url45 + " を開く");
        // Characters count whole: 25 double-byte characters are 50 bytes, yet
        // the first 28 and last 13 characters take more bytes than the whole.
        std::string wide;
        for (int i = 0; i < 25; ++i) wide += "あ";
        QCOMPARE(LinkMenuCaption(wide), wide + " を開く");
        std::string mixed = "file:\"/";
        for (int i = 0; i < 40; ++i) mixed += "あ";
        mixed += "\"";
        const std::string caption = LinkMenuCaption(mixed);
        QVERIFY(caption.find(" ... ") != std::string::npos);
        QVERIFY(caption.ends_with("あ\" を開く"));
    }

    void menuCaptionsShowAmpersands() {
        QCOMPARE(MenuCaption("a&b"), QStringLiteral("a&&b"));
    }

    void theUrlBoxOpensItsTextAndRemembersItOnce() {
        TUrlBoxFixture f;
        TUrlToolBar& toolBar = f.toolBar;
        toolBar.Box().setEditText(QStringLiteral("http://example.com/"));
        toolBar.OpenButton().click();
        toolBar.Box().setEditText(QStringLiteral("http://example.com/"));
        QTest::keyClick(toolBar.Box().lineEdit(), Qt::Key_Return);
        QCOMPARE(f.opener.urls.size(), std::size_t{2});
        QCOMPARE(toolBar.Box().count(), 1);
        QCOMPARE(toolBar.Box().itemText(0), QStringLiteral("http://example.com/"));
        QCOMPARE(toolBar.TypedHistory().size(), std::size_t{1});
        toolBar.Box().setEditText(QStringLiteral("HTTP://example.com/"));  // another text in exact case
        toolBar.OpenTyped();
        QCOMPARE(toolBar.Box().count(), 2);
        toolBar.Box().setEditText(QString());
        toolBar.OpenTyped();  // an empty text is not remembered
        QCOMPARE(toolBar.Box().count(), 2);
    }

    void theUrlBoxListsTheFreeMemoLinksWithTheHistory() {
        TUrlBoxFixture f;
        TUrlToolBar& toolBar = f.toolBar;
        toolBar.Box().setEditText(QStringLiteral("http://typed.example/"));
        toolBar.OpenTyped();
        toolBar.RefreshUrlBox("see http://memo.example/ on 2026/5/5\r\nand http://memo.example/ again");
        QStringList items;
        for (int i = 0; i < toolBar.Box().count(); ++i) items << toolBar.Box().itemText(i);
        QCOMPARE(items, (QStringList{"2026/05/05", "http://memo.example/", "http://typed.example/"}));
        // A text that the free memo holds is not added to the history.
        toolBar.Box().setEditText(QStringLiteral("http://memo.example/"));
        toolBar.OpenTyped();
        QCOMPARE(toolBar.TypedHistory().size(), std::size_t{1});
        // With the setting off, the list stays as it is.
        f.configuration.RegisterFreeMemoURLToToolbar = false;
        toolBar.RefreshUrlBox("");
        QCOMPARE(toolBar.Box().count(), 3);
    }

    void theDownKeyOpensTheList() {
        TUrlBoxFixture f;
        TUrlToolBar& toolBar = f.toolBar;
        toolBar.show();
        toolBar.RefreshUrlBox("http://a.example/");
        QTest::keyClick(toolBar.Box().lineEdit(), Qt::Key_Down);
        QTRY_VERIFY(toolBar.Box().view()->isVisible());
        QVERIFY(f.opener.urls.empty());
    }

    void filesDroppedOnADayBecomeFileLinks() {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/tmp/a b.txt"), QUrl::fromLocalFile("/home/u/c.cal")});
        QCOMPARE(DroppedText(files), std::string("file:\"/tmp/a b.txt\"\r\nfile:\"/home/u/c.cal\""));
        QMimeData text;
        text.setText(QStringLiteral("dropped text"));
        QCOMPARE(DroppedText(text), std::string("dropped text"));
        QMimeData web;  // a link dragged from a browser is its text
        web.setUrls({QUrl("http://example.com/")});
        web.setText(QStringLiteral("http://example.com/"));
        QCOMPARE(DroppedText(web), std::string("http://example.com/"));
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::LinkOpenerTest)
#include "LinkOpener_test.moc"
