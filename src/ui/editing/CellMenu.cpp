/*
 * Fills the context menus of day cells and column headers with actions that call back into a
 * TCellMenuTarget. Each build first stores its date in contextDate_, and the actions read that
 * date when triggered. Day menus are laid out as links, range items, paint colours, memo commands
 * and series items, with separators only between non-empty sections. The paint-colour submenu is
 * made once in the constructor and kept by this object, with only its icons redrawn per build. All
 * other actions use the menu being built as their context.
 */
#include "ui/editing/CellMenu.h"

#include <QPainter>
#include <QPixmap>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "core/document/PaintColorManager.h"
#include "core/document/RangeItem.h"
#include "lib/Cp932Codec.h"
#include "lib/MonthPage.h"
#include "series/SeriesLabelList.h"
#include "ui/links/LinkOpener.h"
#include "ui/editing/PaintTool.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// Links whose Cp932Length is at least this many bytes are candidates for shortening to their first
// 28 and last 13 characters.
constexpr std::size_t kShortenFromBytes = 46;
constexpr std::size_t kHeadCharacters = 28;
constexpr std::size_t kTailCharacters = 13;
constexpr int kSwatchWidth = 20;
constexpr int kSwatchHeight = 20;

// The UTF-8 byte offsets where the characters of the text start.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    std::size_t pos = 0;
    while (pos < text.size()) {  // every turn advances pos
        starts.push_back(pos);
        NextCodePoint(text, pos);
    }
    return starts;
}

void AddSeparator(QMenu& menu) {
    const QList<QAction*> actions = menu.actions();
    // Adds no separator at the top of an empty menu or after another separator, so a section with
    // no entries leaves no gap.
    if (!actions.isEmpty() && !actions.back()->isSeparator()) menu.addSeparator();
}

QIcon SwatchIcon(const TPaintColorManager& colors, int paletteIndex) {
    QPixmap pixmap(kSwatchWidth, kSwatchHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    DrawSwatch(painter, colors.GetSwatch(paletteIndex, TSwatchRect{0, 0, kSwatchWidth, kSwatchHeight}));
    return QIcon(pixmap);
}

}  // namespace

std::string LinkMenuCaption(std::string_view link) {
    constexpr std::string_view kOpen = " を開く";
    const std::size_t bytes = Cp932Length(link);
    const std::vector<std::size_t> starts = CharacterStarts(link);
    // For example, a 60-character ASCII link is 60 bytes and has 60 starts. The head ends at
    // starts[28] and the tail begins at starts[47], so the caption is the first 28 and last 13
    // characters with " ... " between them.
    if (bytes >= kShortenFromBytes && starts.size() > kHeadCharacters + kTailCharacters) {
        const std::string_view head = link.substr(0, starts[kHeadCharacters]);
        const std::string_view tail = link.substr(starts[starts.size() - kTailCharacters]);
        // The shortened form is used only if head and tail together are fewer bytes than the whole
        // link.
        if (Cp932Length(head) + Cp932Length(tail) < bytes) {
            return std::string(head) + " ... " + std::string(tail) + std::string(kOpen);
        }
    }
    return std::string(link) + std::string(kOpen);
}

QString MenuCaption(std::string_view text) {
    QString caption = ToQString(text);
    // Doubling each & stops Qt from taking it as a mnemonic marker, so "A&B" shows as written.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

TCellMenu::TCellMenu(TDocumentManager& manager, const TCalendarConfiguration& configuration, THyperlink& hyperlink,
                     const TPaintColorManager& colors, TCellMenuTarget& target)
    : manager_(manager),
      configuration_(configuration),
      hyperlink_(hyperlink),
      colors_(colors),
      target_(target),
      colorMenu_(std::make_unique<QMenu>(QStringLiteral("この日付に色を塗る"))) {
    colorMenu_->setObjectName(QStringLiteral("mnuPaintDay"));
    for (int entry = 0; entry < kColorEntryCount; ++entry) {
        const int paletteIndex = entry - 1;  // the current pair first
        // Palette captions use full-width digits: palette index 0 gives パレット１ and index 2 gives
        // パレット３.
        const QString caption = paletteIndex == kCurrentPaletteIndex
                                    ? QStringLiteral("現在の選択色")
                                    : QStringLiteral("パレット%1").arg(QChar(u'１' + paletteIndex));
        QAction* action = colorMenu_->addAction(caption);
        // The action lives with colorMenu_ and reads contextDate_ when triggered, so it paints the
        // date of the most recent build.
        QObject::connect(action, &QAction::triggered, colorMenu_.get(),
                         [this, paletteIndex] { target_.PaintDay(paletteIndex, contextDate_); });
        colorEntries_[static_cast<std::size_t>(entry)] = action;
    }
}

TCellMenu::~TCellMenu() = default;

void TCellMenu::BuildDayMenu(QMenu& menu, TDate date) {
    contextDate_ = date;
    if (configuration_.ShowHyperlinkContextMenu) AddLinkEntries(menu);
    AddRangeEntries(menu);
    AddColorEntries(menu);
    AddMemoEntries(menu);
    AddSeriesEntries(menu);
}

void TCellMenu::BuildHeaderMenu(QMenu& menu, int column, TDate month) {
    contextDate_ = month;
    // Maps the clicked column to a weekday using that month's layout and the configured week
    // start.
    const std::chrono::weekday weekday = TMonthPage(month, configuration_.WeekStart()).WeekdayOfColumn(column);
    QAction* add = menu.addAction(QStringLiteral("この曜日を周期予定に加える ..."), &menu,
                                  [this, weekday] { target_.AddWeekdayToSeries(weekday, contextDate_); });
    add->setEnabled(target_.CanEditSeriesItems());
}

void TCellMenu::AddLinkEntries(QMenu& menu) {
    // The hyperlink object keeps this list, so OpenMenuLink(index) resolves the index against the
    // links shown in this menu.
    hyperlink_.SetMenuLinks(manager_.GetDayLinks(contextDate_));
    const std::vector<std::string>& links = hyperlink_.MenuLinks();
    const int count = std::min(static_cast<int>(links.size()), kMaxLinkEntries);
    for (int index = 0; index < count; ++index) {
        menu.addAction(MenuCaption(LinkMenuCaption(links[static_cast<std::size_t>(index)])), &menu,
                       [this, index] { target_.OpenMenuLink(index); });
    }
    AddSeparator(menu);
}

void TCellMenu::AddRangeEntries(QMenu& menu) {
    const bool editable = target_.CanEditRangeItems();
    const std::vector<std::string> titles = manager_.GetRangeItemTitles(contextDate_);
    const TRangeItemReferenceList& items = manager_.GetRangeItems(contextDate_);
    // Titles and items are paired by index, and the loop stops at the shorter of the two lists.
    for (int index = 0; index < static_cast<int>(titles.size()) && index < items.Count(); ++index) {
        const std::string& title = titles[static_cast<std::size_t>(index)];
        if (title.empty()) continue;  // an item of a referenced file
        const TRangeItem* item = &items.GetItem(index);
        menu.addAction(MenuCaption(title + " の修正"), &menu, [this, item] { target_.EditRangeItem(*item); })
            ->setEnabled(editable);
    }
    menu.addAction(QStringLiteral("新しい期間予定の追加(&R) ..."), &menu,
                   [this] { target_.NewRangeItem(contextDate_); })
        ->setEnabled(editable);
}

void TCellMenu::AddColorEntries(QMenu& menu) {
    AddSeparator(menu);
    // Icons are redrawn on each build so the submenu shows the palette as it is now, not as it was
    // at construction.
    RefreshColorIcons();
    // QMenu::addMenu does not take ownership, so the submenu outlives this menu and is reused by
    // the next build.
    menu.addMenu(colorMenu_.get());
    menu.addAction(QStringLiteral("この日付の色をパレットに抽出"), &menu,
                   [this] { target_.PickDayColors(contextDate_); });
}

void TCellMenu::RefreshColorIcons() {
    for (int entry = 0; entry < kColorEntryCount; ++entry) {
        colorEntries_[static_cast<std::size_t>(entry)]->setIcon(SwatchIcon(colors_, entry - 1));
    }
}

void TCellMenu::AddMemoEntries(QMenu& menu) {
    AddSeparator(menu);
    const auto add = [&](const char* caption, void (TCellMenuTarget::*command)(TDate)) {
        // Each action calls its member function on the target with the date the menu was built
        // for.
        menu.addAction(QString::fromUtf8(caption), &menu, [this, command] { (target_.*command)(contextDate_); });
    };
    add("日付メモを切り取り(&X)", &TCellMenuTarget::CutMemo);
    add("日付メモをコピー(&C)", &TCellMenuTarget::CopyMemo);
    add("日付メモを貼り付け(&V)", &TCellMenuTarget::PasteMemo);
    add("日付メモに追加貼り付け(&A)", &TCellMenuTarget::AppendPasteMemo);
    add("予定をエクスポート用にコピー(&E)", &TCellMenuTarget::CopyDayText);
}

void TCellMenu::AddSeriesEntries(QMenu& menu) {
    AddSeparator(menu);
    const bool editable = target_.CanEditSeriesItems();
    TSeriesLabelList labels;
    manager_.GetMainSeriesItems(labels, contextDate_);
    for (const TSeriesLabel& label : labels) {
        TSeriesItem* item = label.Item;
        menu.addAction(MenuCaption("この日を " + label.Label + " から除く"), &menu,
                       [this, item] { target_.ExcludeSeriesDate(*item, contextDate_); })
            ->setEnabled(editable && item);
    }
    menu.addAction(QStringLiteral("この日を周期予定に加える ..."), &menu,
                   [this] { target_.AddDateToSeries(contextDate_); })
        ->setEnabled(editable);
}

}  // namespace morivo
