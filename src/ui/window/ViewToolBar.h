#pragma once
// ViewToolbar ("表示"): the date box with its move button, the zoom boxes
// (columns "1日".."7日", rows "1週".."7週" or any typed number of weeks)
// and the zoom preset button with its menu.

#include <QToolBar>

#include "config/ZoomPresetList.h"
#include "ui/common/DateBox.h"
#include "lib/CalendarDate.h"

class QComboBox;
class QMenu;
class QToolButton;

namespace morivo {

class TCalendarConfiguration;
class TCommandGuard;

class TViewToolBar : public QToolBar {
    Q_OBJECT
public:
    TViewToolBar(TCalendarConfiguration& configuration, TCommandGuard& guard, QWidget* parent = nullptr);
    ~TViewToolBar() override;

    // Shows the zoom in the boxes without reporting a change.
    void ShowZoom(TZoomRate zoom);
    TZoomRate ShownZoom() const { return zoom_; }
    void SetPickerDate(TDate date);
    // Rebuilds the preset entries of the preset menu from the settings.
    void RebuildPresetMenu();

    TDateBox& MoveDatePicker() const { return *moveDatePicker_; }
    QToolButton& MoveDateButton() const { return *moveDateButton_; }
    QComboBox& ZoomRateColumns() const { return *zoomRateColumns_; }
    QComboBox& ZoomRateRows() const { return *zoomRateRows_; }
    QToolButton& PresetZoomRateButton() const { return *presetButton_; }

signals:
    // The move button or Enter in the date box: show the date typed or picked.
    void moveRequested(int dateSerial);
    // The date box holds text that names no date of 1980..2099.
    void dateNotUnderstood(const QString& text);
    // The user changed the zoom in a box or chose a preset.
    void zoomChosen(int rows, int columns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDateBox();
    // Moves to the date the box names, or reports that it names none.
    void MoveToTypedDate();
    void BuildZoomBoxes();
    void BuildPresetButton();
    void ZoomBoxesChanged();
    void StorePreset();
    void RemovePreset();
    void ChoosePreset(TZoomRate zoom);

    TCalendarConfiguration& configuration_;
    TCommandGuard& guard_;
    TDateBox* moveDatePicker_ = nullptr;
    QToolButton* moveDateButton_ = nullptr;
    QComboBox* zoomRateColumns_ = nullptr;
    QComboBox* zoomRateRows_ = nullptr;
    QToolButton* presetButton_ = nullptr;
    QMenu* presetMenu_ = nullptr;
    TZoomRate zoom_;
    bool showing_ = false;  // the boxes are being filled by the program
};

}  // namespace morivo
