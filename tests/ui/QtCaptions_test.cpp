// Qt's own dialogs speak Japanese like the rest of the program: the type
// names of a file dialog (which Qt 6 asks for under a context its Japanese
// translations do not have yet, so they stayed English, or which come from
// the MIME database in the locale's language) and the captions Qt's
// translations do have.

#include "ui/common/QtCaptions.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace morivo {

class QtCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallJapaneseQtCaptions(*qApp); }

    void fileDialogCaptionsAreJapanese() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("予定")));
        QFile unknown(folder.filePath(QStringLiteral("data")));
        QVERIFY(unknown.open(QIODevice::WriteOnly));
        unknown.write(QByteArray("\x00\x01\x02\xff\xfe", 5));
        unknown.close();

        const QFileIconProvider provider;
        QCOMPARE(provider.type(QFileInfo(folder.filePath(QStringLiteral("予定")))), QStringLiteral("フォルダ"));
        QCOMPARE(provider.type(QFileInfo(unknown.fileName())), QStringLiteral("不明"));
        const QFileSystemModel model;
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("サイズ"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("更新日"));
        QCOMPARE(QLocale().language(), QLocale::Japanese);
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::QtCaptionsTest)
#include "QtCaptions_test.moc"
