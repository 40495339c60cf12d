#include "ui/common/QtClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/editing/EditorMemoText.h"
#include "ui/common/QtConversions.h"

namespace morivo {

std::string TQtClipboardText::GetText() const {
    return ToCrLfLineEnds(ToStdString(QGuiApplication::clipboard()->text()));
}

void TQtClipboardText::SetText(std::string_view text) {
    QString plain = ToQString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(plain);
}

}  // namespace morivo
