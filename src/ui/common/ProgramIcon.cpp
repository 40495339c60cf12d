#include "ui/common/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource lives in a static library: nothing else would pull it in.
static void LoadIconResource() { Q_INIT_RESOURCE(ProgramIcon); }

namespace morivo {

QIcon ProgramIcon() {
    // Drawn here rather than through an image plugin, so that a missing
    // plugin cannot leave the windows without their icon.
    static const QIcon icon = [] {
        LoadIconResource();
        QIcon result;
        QSvgRenderer renderer(QString::fromLatin1(kProgramIconResource));
        if (!renderer.isValid()) return result;
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            painter.end();
            result.addPixmap(pixmap);
        }
        return result;
    }();
    return icon;
}

}  // namespace morivo
