#include "ui/links/LinkOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "core/document/URLPosition.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// The schemes the link scanner knows, in its search order; letter case counts.
constexpr std::array<std::string_view, 5> kSchemes{"http:", "https:", "mailto:", "file:", "ftp:"};
constexpr std::string_view kFileScheme = "file:";

bool HasScheme(std::string_view link) {
    return std::any_of(kSchemes.begin(), kSchemes.end(),
                       [link](std::string_view scheme) { return link.starts_with(scheme); });
}

// The path after "file:": "//host/path" and "///path" are URL forms; anything
// else is a path of this machine.
QUrl FileUrl(const QString& path) {
    if (path.startsWith(QStringLiteral("//"))) return QUrl(QStringLiteral("file:") + path, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

}  // namespace

THyperlink::THyperlink(TUrlOpener urlOpener, TDateOpener dateOpener)
    : urlOpener_(std::move(urlOpener)), dateOpener_(std::move(dateOpener)) {}

THyperlink::TUrlOpener THyperlink::DesktopOpener() {
    return [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

std::optional<QUrl> THyperlink::UrlOfLink(std::string_view link) {
    if (!HasScheme(link)) return std::nullopt;
    std::string text(link);
    std::erase(text, '"');
    if (text.starts_with(kFileScheme)) return FileUrl(ToQString(std::string_view(text).substr(kFileScheme.size())));
    return QUrl(ToQString(text), QUrl::TolerantMode);
}

std::optional<TDate> THyperlink::DateOfLink(std::string_view link, int presentYear) {
    std::string text(link);
    if (std::count(text.begin(), text.end(), '/') == 1) text = std::to_string(presentYear) + "/" + text;
    TDate date;
    if (!TryTextToDate(text, date)) return std::nullopt;
    return date;
}

void THyperlink::Open(std::string_view link) const {
    if (const std::optional<QUrl> url = UrlOfLink(link)) {
        urlOpener_(*url);
        return;
    }
    const std::optional<TDate> date = DateOfLink(link, TDate::Today().Year());
    if (date && IsInCalendarSpan(*date)) dateOpener_(*date);
}

void THyperlink::SetMenuLinks(const TLinkList& links) {
    menuLinks_.clear();
    for (const TLinkEntry& entry : links) menuLinks_.push_back(entry.Text);
}

void THyperlink::OpenMenuLink(int index) const {
    if (index >= 0 && index < static_cast<int>(menuLinks_.size())) Open(menuLinks_[static_cast<std::size_t>(index)]);
}

}  // namespace morivo
