#pragma once
// A small dialog that lets the user pick one series item of a list, or a
// new one, and remembers the position chosen last.

#include <QDialog>
#include <vector>

class QLineEdit;
class QListWidget;

namespace morivo {

class TAsker;
class TSeriesItem;
class TSeriesItemList;

class TfrmSeriesItemSelectDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kNewItemEntry = "（新しい予定の作成）";

    TfrmSeriesItemSelectDialog(TAsker& asker, QWidget* parent = nullptr);

    // The chosen item; with allowNew the first entry makes a new item
    // appended to the list.  Null when cancelled or the list is empty.
    TSeriesItem* SelectSeriesItem(TSeriesItemList& list, bool allowNew);

private:
    void ShowChosenName();

    TAsker& asker_;
    QListWidget* listBox_;
    QLineEdit* nameBox_;
    std::vector<TSeriesItem*> entries_;  // null for the new-item entry
    int lastPosition_ = 0;
};

}  // namespace morivo
