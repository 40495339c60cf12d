#pragma once
// TfrmCountdown ("日付カウントダウンの設定"): the countdowns of the main
// document, a list on the left and the chosen countdown's fields on the
// right.  Every change goes into the countdown at once and its list line is
// redrawn; there is nothing to confirm or cancel.

#include <QDialog>
#include <functional>

#include "ui/common/WindowServices.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace morivo {

class TAsker;
class TCalendarDocument;
class TCountdownItem;
class TDateField;
class TDocumentManager;
class TSeriesItem;
class TfrmSeriesItemSelectDialog;

class TfrmCountdown : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kNoSeriesItemCaption = "（右のボタンから指定します）";

    TfrmCountdown(const TWindowServices& services, QWidget* parent = nullptr);

    // Shows the countdowns of the main document and runs modally.
    void Execute();

private:
    QWidget* BuildListSide();
    QWidget* BuildCounterGroup();
    TCalendarDocument& Document() const;
    TCountdownItem* Selected() const;
    QString ListText(const TCountdownItem& countdown) const;

    void FillList();
    void ShowSelection();
    void CheckRememberedSeriesItem();
    void RefreshSelectedLine();
    // Runs `edit` on the selected countdown and redraws its line; nothing
    // while the controls are being filled or without a selection.
    void Edit(const std::function<void(TCountdownItem&)>& edit);
    void AppendAndSelect(std::unique_ptr<TCountdownItem> countdown);

    void AddCountdown();
    void DuplicateCountdown();
    void DeleteCountdown();
    void MoveSelected(int step);
    void ChooseSeriesItem();

    TDocumentManager& manager_;
    TAsker& asker_;
    TfrmSeriesItemSelectDialog* selectDialog_ = nullptr;  // a child, made on first use
    TSeriesItem* remembered_ = nullptr;
    bool showing_ = false;

    QListWidget* list_ = nullptr;
    QGroupBox* counterGroup_ = nullptr;
    QCheckBox* disabled_ = nullptr;
    QRadioButton* toDate_ = nullptr;
    QRadioButton* toSeriesItem_ = nullptr;
    TDateField* date_ = nullptr;
    QLabel* seriesItemLabel_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QSpinBox* limit_ = nullptr;
    QCheckBox* useCaption_ = nullptr;
    QLineEdit* caption_ = nullptr;
    QCheckBox* everyYear_ = nullptr;
};

}  // namespace morivo
