#pragma once
// The user guide: HTML pages shipped with the program (help/ beside the
// executable, or in the installed share folder), shown in a window of our
// own with back and forward, links between the pages and a search within
// the page.  Nothing is fetched from the network: links that leave the
// guide go to the desktop's opener.

#include <QMainWindow>
#include <QUrl>
#include <functional>

class QAction;
class QLineEdit;
class QTextBrowser;

namespace morivo {

class THelpWindow : public QMainWindow {
    Q_OBJECT
public:
    using TUrlOpener = std::function<void(const QUrl& url)>;

    // The guide's table of contents as shipped with this executable.
    static QString IndexPath();

    // `openExternal` opens links that lead out of the guide.
    explicit THelpWindow(TUrlOpener openExternal, QWidget* parent = nullptr);

    // Shows the page (the table of contents by default).  False when the
    // file is missing.
    bool OpenPage(const QString& path = IndexPath());
    // Selects the next occurrence of the text after the selection, wrapping
    // round to the top once; false when the page does not hold it.
    bool FindInPage(const QString& text);

    QTextBrowser& Browser() const { return *browser_; }
    QLineEdit& SearchBox() const { return *searchBox_; }
    QAction& BackAction() const { return *back_; }
    QAction& ForwardAction() const { return *forward_; }

private:
    void BuildToolBar();
    void LinkClicked(const QUrl& url);

    TUrlOpener openExternal_;
    QTextBrowser* browser_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
};

}  // namespace morivo
