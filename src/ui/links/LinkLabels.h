#pragma once
// The link labels: with SHOWHyperlinkLabel, the links of the cursor's day as
// a column of text labels under its cell (at most 16); double-clicking a
// label opens its link.  A date label's tooltip is that day's text.

#include <QObject>
#include <string>
#include <vector>

class QLabel;

namespace morivo {

class TCalendarConfiguration;
class TCalendarGrid;
class TDocumentManager;
class THyperlink;

class TLinkLabels : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxLabels = 16;
    static constexpr int kLabelIndent = 4;

    TLinkLabels(TCalendarGrid& grid, TDocumentManager& manager, const TCalendarConfiguration& configuration,
                const THyperlink& hyperlink, QObject* parent = nullptr);

    // Places the labels of the cursor's day (only hides them with the
    // setting off).
    void PlaceLinkLabels();
    // Hides the labels from that index on.
    void HideLinkLabels(int from);

    int LabelCount() const { return static_cast<int>(labels_.size()); }
    QLabel& Label(int index) const { return *labels_.at(static_cast<std::size_t>(index)); }
    const std::string& LinkOf(int index) const { return links_.at(static_cast<std::size_t>(index)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& LabelAt(int index);
    void PlaceLabel(int index, const std::string& link, const QRect& cell);

    TCalendarGrid& grid_;
    TDocumentManager& manager_;
    const TCalendarConfiguration& configuration_;
    const THyperlink& hyperlink_;
    std::vector<QLabel*> labels_;   // children of the grid's viewport, made on first use
    std::vector<std::string> links_;  // by label
};

}  // namespace morivo
