#pragma once
// THyperlink: opens the links found in memos, todo entries and the free
// memo.  A URL or file link goes to the desktop's default opener as a QUrl
// (never through a shell); a date moves the calendar to that day.  Both
// targets are given to the constructor, so tests see what would be opened.

#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/CalendarDate.h"

namespace morivo {

class TLinkList;

class THyperlink {
public:
    using TUrlOpener = std::function<void(const QUrl& url)>;
    // Shows a date of 1980..2099 (the window restores itself first).
    using TDateOpener = std::function<void(TDate date)>;

    THyperlink(TUrlOpener urlOpener, TDateOpener dateOpener);

    // The opener of the running program: QDesktopServices::openUrl, whose
    // failures are not reported.
    static TUrlOpener DesktopOpener();

    // A link with a scheme goes to the URL opener; else a date of 1980..2099
    // to the date opener; anything else does nothing.
    void Open(std::string_view link) const;

    // The links offered by the last cell menu.
    void SetMenuLinks(const TLinkList& links);
    const std::vector<std::string>& MenuLinks() const { return menuLinks_; }
    // Opens the menu link of that index; nothing for an index out of range.
    void OpenMenuLink(int index) const;

    // The URL a link with a scheme stands for: double quotes removed, and a
    // "file:" link's path made a local file URL (relative to the current
    // folder).  None for a text without a scheme.
    static std::optional<QUrl> UrlOfLink(std::string_view link);
    // The date a link names: "y/m/d", or "m/d" in the given year.  None for
    // a text that is no date.
    static std::optional<TDate> DateOfLink(std::string_view link, int presentYear);

private:
    TUrlOpener urlOpener_;
    TDateOpener dateOpener_;
    std::vector<std::string> menuLinks_;
};

}  // namespace morivo
