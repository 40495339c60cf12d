#pragma once
// URLToolBar: a drop-down box into which any link can be typed
// (DirectHyperLinkBox) and the button that opens it (DirectHyperLinkBtn).
// The box's list holds the links of the free memo (with
// RegisterFreeMemoURLToToolbar) and the texts opened from the box while
// the program runs, sorted, each once (letter case counts).

#include <QToolBar>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/document/URLPosition.h"

class QComboBox;
class QToolButton;

namespace morivo {

class TCalendarConfiguration;
class THyperlink;

// The keys of a drop-down box of the toolbars: Enter closes the list and
// runs the box's action; Down and Up open the list, or move in an open one.
void InstallDropDownKeys(QComboBox& box, std::function<void()> action);

class TUrlToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr const char* kBoxTip = "開きたいURLを入力 (http, mailto, file, y/m/d 日付)";

    TUrlToolBar(const THyperlink& hyperlink, const TCalendarConfiguration& configuration, QWidget* parent = nullptr);

    // Opens the box's text; a text not in the list yet joins it and the
    // typed-URL history.
    void OpenTyped();
    // With RegisterFreeMemoURLToToolbar, the free memo's links (present
    // year for dates without one) and the history become the list.
    void RefreshUrlBox(std::string_view freeMemoText);

    QComboBox& Box() const { return *box_; }
    QToolButton& OpenButton() const { return *button_; }
    const std::set<std::string>& TypedHistory() const { return typedHistory_; }

private:
    bool IsFreeMemoLink(const std::string& text) const;
    void RebuildList();

    const THyperlink& hyperlink_;
    const TCalendarConfiguration& configuration_;
    QComboBox* box_;
    QToolButton* button_;
    std::set<std::string> typedHistory_;
    TLinkList freeMemoLinks_{TLinkOrder::SortedExactCase};
};

}  // namespace morivo
