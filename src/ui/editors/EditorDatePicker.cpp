#include "ui/editors/EditorDatePicker.h"

#include <QCalendarWidget>
#include <QEvent>

#include "config/CalendarConfiguration.h"

namespace morivo {
namespace {

// Sets the week start whenever the calendar is about to be shown.
class TWeekStartFilter : public QObject {
public:
    TWeekStartFilter(QCalendarWidget& calendar, const TCalendarConfiguration& configuration)
        : QObject(&calendar), calendar_(calendar), configuration_(configuration) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Polish) Apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply() { calendar_.setFirstDayOfWeek(configuration_.StartFromMonday ? Qt::Monday : Qt::Sunday); }

    QCalendarWidget& calendar_;
    const TCalendarConfiguration& configuration_;
};

}  // namespace

QDateEdit* NewEditorDatePicker(const QString& objectName, const TCalendarConfiguration& configuration,
                               QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(objectName);
    picker->setDisplayFormat("yyyy/MM/dd");
    picker->setCalendarPopup(true);
    auto* calendar = new QCalendarWidget(picker);
    calendar->setFirstDayOfWeek(configuration.StartFromMonday ? Qt::Monday : Qt::Sunday);
    calendar->installEventFilter(new TWeekStartFilter(*calendar, configuration));
    picker->setCalendarWidget(calendar);
    return picker;
}

}  // namespace morivo
