// The floor of the window's start: a Qt Widgets program with the same
// libraries that shows one window painting Japanese text in the grid's
// font, and ends after its first paint.  See window_start_bench.sh.

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "config/CalendarConfiguration.h"
#include "config/FontMap.h"
#include "ui/common/QtConversions.h"

namespace {

class TTextWindow : public QWidget {
public:
    explicit TTextWindow(const QFont& font) { setFont(font); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("2026年12月 日 月 火 水 木 金 土 元日 成人の日"));
        QTimer::singleShot(0, [] { std::_Exit(EXIT_SUCCESS); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const morivo::TCalendarConfiguration settings("");  // the defaults, as on a first start
    const morivo::TFontMap fonts(settings);
    TTextWindow window(morivo::ToQFont(fonts.TextFont()));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
