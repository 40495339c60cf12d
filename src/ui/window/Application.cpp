#include "ui/window/Application.h"

#include <QApplication>
#include <QMessageBox>

#include "config/ConfigurationPath.h"
#include "config/ShippedFiles.h"
#include "core/references/DocumentManager.h"
#include "ui/window/MainWindow.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ProgramIcon.h"
#include "ui/common/QtCaptions.h"
#include "ui/window/SingleInstance.h"

namespace morivo {
namespace {

// An exception raised in a handler of a control that has no guard of its
// own shows its message in the standard error box, and the program goes on.
class TMorivoApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            QMessageBox::critical(activeWindow(), QStringLiteral("Morivo"), QString::fromUtf8(error.what()));
        }
        return false;
    }
};

}  // namespace

int RunMainWindow(int argc, char** argv, const std::function<void(TfrmCalendar&)>& addDialogs) {
    TMorivoApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morivo"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallJapaneseQtCaptions(application);
    // The program's one document manager; it outlives the window.
    TDocumentManager manager(ShippedFilePath(ExecutableFolder(), "holidays.txt"));
    TMainWindowEnvironment environment{DefaultConfigurationPath(ExecutableFolder()), manager,
                                       std::make_unique<TMessageBoxAsker>(), DefaultInstanceKeyPrefix(),
                                       THyperlink::DesktopOpener()};
    TfrmCalendar window(std::move(environment));
    if (addDialogs) addDialogs(window);
    return window.Start(QApplication::arguments()) ? QApplication::exec() : 0;
}

}  // namespace morivo
