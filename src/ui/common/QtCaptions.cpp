#include "ui/common/QtCaptions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <cstring>

namespace morivo {
namespace {

// Qt 6 moved some captions to new contexts that its Japanese translations
// do not have yet ("Folder" of a file dialog's type column); the same
// captions are still translated under the context they had before.
struct TContextAlias {
    const char* Context;
    const char* TranslatedAs;
};
constexpr std::array<TContextAlias, 1> kContextAliases{{
    {"QAbstractFileIconProvider", "QFileDialog"},
}};

class TQtCaptionTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        for (const TContextAlias& alias : kContextAliases) {
            if (!text.isEmpty() || context == nullptr || std::strcmp(context, alias.Context) != 0) continue;
            text = QTranslator::translate(alias.TranslatedAs, sourceText, disambiguation, n);
        }
        return text;
    }
};

}  // namespace

void InstallJapaneseQtCaptions(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new TQtCaptionTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace morivo
