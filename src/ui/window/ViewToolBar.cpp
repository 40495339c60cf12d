#include "ui/window/ViewToolBar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "config/CalendarConfiguration.h"
#include "ui/common/DateBox.h"
#include "ui/grid/PageNavigation.h"
#include "ui/common/QtConversions.h"
#include "ui/common/UnexpectedErrorReport.h"

namespace morivo {
namespace {

// The rows box offers 1..7 weeks; more can be typed.
constexpr int kListedZoomRows = 7;
const QString kStorePresetCaption = QStringLiteral("現在の表示サイズを保存");

}  // namespace

TViewToolBar::TViewToolBar(TCalendarConfiguration& configuration, TCommandGuard& guard, QWidget* parent)
    : QToolBar(QStringLiteral("表示"), parent), configuration_(configuration), guard_(guard) {
    setObjectName(QStringLiteral("ViewToolBar"));
    BuildDateBox();
    addSeparator();
    BuildZoomBoxes();
    BuildPresetButton();
}

TViewToolBar::~TViewToolBar() = default;

void TViewToolBar::BuildDateBox() {
    moveDatePicker_ = new TDateBox(this);
    moveDatePicker_->setObjectName(QStringLiteral("MoveDatePicker"));
    moveDatePicker_->setToolTip(QStringLiteral("入力した日に移動"));
    moveDatePicker_->setAccessibleName(QStringLiteral("入力した日に移動"));
    moveDatePicker_->setCalendarPopup(true);
    moveDatePicker_->installEventFilter(this);
    addWidget(moveDatePicker_);

    moveDateButton_ = new QToolButton(this);
    moveDateButton_->setObjectName(QStringLiteral("MoveDateBtn"));
    moveDateButton_->setText(QStringLiteral("移動"));
    moveDateButton_->setFocusPolicy(Qt::TabFocus);
    addWidget(moveDateButton_);
    connect(moveDateButton_, &QToolButton::clicked, this, guard_.Slot([this] { MoveToTypedDate(); }));
}

void TViewToolBar::MoveToTypedDate() {
    const std::optional<TDate> date = moveDatePicker_->TypedDate();
    if (!date) {
        emit dateNotUnderstood(moveDatePicker_->text());
        return;
    }
    moveDatePicker_->setDate(ToQDate(*date));
    emit moveRequested(date->Serial());
}

void TViewToolBar::BuildZoomBoxes() {
    zoomRateColumns_ = new QComboBox(this);
    zoomRateColumns_->setObjectName(QStringLiteral("ZoomRateColumns"));
    zoomRateColumns_->setToolTip(QStringLiteral("１画面幅に表示する列数"));
    zoomRateColumns_->setAccessibleName(QStringLiteral("１画面幅に表示する列数"));
    for (int columns = 1; columns <= kMaxZoomCols; ++columns) {
        zoomRateColumns_->addItem(ToQString(ZoomColumnsText(columns)));
    }
    addWidget(zoomRateColumns_);

    zoomRateRows_ = new QComboBox(this);
    zoomRateRows_->setObjectName(QStringLiteral("ZoomRateRows"));
    zoomRateRows_->setToolTip(QStringLiteral("１画面に表示する週の数"));
    zoomRateRows_->setAccessibleName(QStringLiteral("１画面に表示する週の数"));
    zoomRateRows_->setEditable(true);
    zoomRateRows_->setInsertPolicy(QComboBox::NoInsert);
    for (int rows = 1; rows <= kListedZoomRows; ++rows) zoomRateRows_->addItem(ToQString(ZoomRowsText(rows)));
    addWidget(zoomRateRows_);

    connect(zoomRateColumns_, &QComboBox::currentIndexChanged, this, guard_.Slot([this] { ZoomBoxesChanged(); }));
    connect(zoomRateRows_, &QComboBox::currentTextChanged, this, guard_.Slot([this] { ZoomBoxesChanged(); }));
    ShowZoom(zoom_);
}

void TViewToolBar::BuildPresetButton() {
    presetButton_ = new QToolButton(this);
    presetButton_->setObjectName(QStringLiteral("PresetZoomRateButton"));
    presetButton_->setToolTip(QStringLiteral("表示する行・列の設定を保存します"));
    presetButton_->setAccessibleName(QStringLiteral("表示する行・列の設定を保存します"));
    presetButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    presetButton_->setPopupMode(QToolButton::MenuButtonPopup);
    presetButton_->setFocusPolicy(Qt::TabFocus);
    presetButton_->installEventFilter(this);
    presetMenu_ = new QMenu(presetButton_);
    presetButton_->setMenu(presetMenu_);
    addWidget(presetButton_);
    connect(presetButton_, &QToolButton::clicked, this, guard_.Slot([this] { StorePreset(); }));
    RebuildPresetMenu();
}

void TViewToolBar::RebuildPresetMenu() {
    // The entry whose command rebuilds the menu is still running: it goes later.
    for (QAction* action : presetMenu_->actions()) {
        presetMenu_->removeAction(action);
        action->deleteLater();
    }
    connect(presetMenu_->addAction(kStorePresetCaption), &QAction::triggered, this,
            guard_.Slot([this] { StorePreset(); }));
    connect(presetMenu_->addAction(QStringLiteral("現在の表示サイズをリストから削除")), &QAction::triggered, this,
            guard_.Slot([this] { RemovePreset(); }));
    presetMenu_->addSeparator();
    for (int i = 0; i < configuration_.PresetCount(); ++i) {
        const TZoomRate preset = configuration_.GetPreset(i);
        connect(presetMenu_->addAction(ToQString(ZoomPresetCaption(preset))), &QAction::triggered, this,
                guard_.Slot([this, preset] { ChoosePreset(preset); }));
    }
}

void TViewToolBar::ShowZoom(TZoomRate zoom) {
    zoom_ = ClampZoomRate(zoom);
    showing_ = true;
    zoomRateColumns_->setCurrentIndex(zoom_.Cols - 1);
    zoomRateRows_->setCurrentText(ToQString(ZoomRowsText(zoom_.Rows)));
    showing_ = false;
}

void TViewToolBar::SetPickerDate(TDate date) { moveDatePicker_->setDate(ToQDate(date)); }

void TViewToolBar::ZoomBoxesChanged() {
    if (showing_) return;
    const TZoomRate zoom{ParseZoomRowsText(ToStdString(zoomRateRows_->currentText()), zoom_.Rows),
                         ParseZoomColumnsText(ToStdString(zoomRateColumns_->currentText()), zoom_.Cols)};
    if (zoom == zoom_) return;
    zoom_ = zoom;
    emit zoomChosen(zoom_.Rows, zoom_.Cols);
}

void TViewToolBar::StorePreset() {
    configuration_.AddPreset(zoom_);
    RebuildPresetMenu();
}

void TViewToolBar::RemovePreset() {
    configuration_.RemovePreset(zoom_);
    RebuildPresetMenu();
}

void TViewToolBar::ChoosePreset(TZoomRate zoom) {
    ShowZoom(zoom);
    emit zoomChosen(zoom_.Rows, zoom_.Cols);
}

bool TViewToolBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QToolBar::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == moveDatePicker_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The move puts the keyboard on the grid; a text that names no date
        // stays in the box beside its message.
        MoveToTypedDate();
        return true;
    }
    // The preset menu from the keyboard, as a drop-down list opens.
    if (watched == presetButton_ && (key == Qt::Key_Down || key == Qt::Key_F4)) {
        presetButton_->showMenu();
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}

}  // namespace morivo
