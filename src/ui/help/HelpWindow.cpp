#include "ui/help/HelpWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

#include "config/ConfigurationPath.h"
#include "config/ShippedFiles.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

constexpr QSize kHelpWindowSize(760, 640);
const QString kTitle = QStringLiteral("Morivo のヘルプ");

QAction* AddToolAction(QToolBar& toolBar, QStyle::StandardPixmap icon, const QString& caption, const char* name) {
    QAction* action = toolBar.addAction(toolBar.style()->standardIcon(icon), caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

QString THelpWindow::IndexPath() { return ToQString(ShippedFilePath(ExecutableFolder(), "help/index.html")); }

THelpWindow::THelpWindow(TUrlOpener openExternal, QWidget* parent)
    : QMainWindow(parent), openExternal_(std::move(openExternal)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kTitle);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed here: pages of the guide stay in the browser, and
    // anything else goes to the desktop instead of being fetched.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString page = browser_->documentTitle();
        setWindowTitle(page.isEmpty() || page == kTitle ? kTitle : page + QStringLiteral(" - ") + kTitle);
    });
    setCentralWidget(browser_);
    BuildToolBar();
    resize(kHelpWindowSize);
}

void THelpWindow::BuildToolBar() {
    QToolBar& toolBar = *addToolBar(QStringLiteral("ヘルプ"));
    toolBar.setObjectName(QStringLiteral("HelpToolBar"));
    toolBar.setMovable(false);
    back_ = AddToolAction(toolBar, QStyle::SP_ArrowBack, QStringLiteral("戻る"), "HelpBack");
    back_->setShortcut(QKeySequence::Back);
    back_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    forward_ = AddToolAction(toolBar, QStyle::SP_ArrowForward, QStringLiteral("進む"), "HelpForward");
    forward_->setShortcut(QKeySequence::Forward);
    forward_->setEnabled(false);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    QAction* home = AddToolAction(toolBar, QStyle::SP_DirHomeIcon, QStringLiteral("目次"), "HelpHome");
    connect(home, &QAction::triggered, this, [this] { OpenPage(); });
    toolBar.addSeparator();

    searchBox_ = new QLineEdit(&toolBar);
    searchBox_->setObjectName(QStringLiteral("HelpSearchBox"));
    searchBox_->setPlaceholderText(QStringLiteral("ページ内を検索"));
    searchBox_->setAccessibleName(QStringLiteral("ページ内を検索"));
    searchBox_->setClearButtonEnabled(true);
    toolBar.addWidget(searchBox_);
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { FindInPage(searchBox_->text()); });
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        searchBox_->setFocus();
        searchBox_->selectAll();
    });
    addAction(find);
}

bool THelpWindow::OpenPage(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    browser_->setSource(QUrl::fromLocalFile(path));
    return true;
}

bool THelpWindow::FindInPage(const QString& text) {
    if (text.isEmpty()) return false;
    if (browser_->find(text)) return true;
    browser_->moveCursor(QTextCursor::Start);
    return browser_->find(text);
}

void THelpWindow::LinkClicked(const QUrl& url) {
    const QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile() && target.path().endsWith(QStringLiteral(".html"))) browser_->setSource(target);
    else openExternal_(target);
}

}  // namespace morivo
