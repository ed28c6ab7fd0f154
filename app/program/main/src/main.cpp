// The program's start-up road and its shut-down road.
#include "tolvane/Startup.h"
#include "tolvane/gui/Branding.h"
#include "tolvane/gui/HelpMessageBox.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/gui/SplashScreen.h"
#include "tolvane/program/CommandLine.h"
#include "tolvane/program/CrashReport.h"
#include "tolvane/program/InstanceMarkers.h"
#include "tolvane/program/Installation.h"
#include "tolvane/project/Manager.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString iniFile = QStringLiteral("tolvane.ini");

// Another start of the program is running: it is not contacted.
void showAlreadyRunning() {
    const QString text =
        QCoreApplication::translate("QCoreApplication",
                                    "%1 is already running. Starting multiple instances\nis currently not "
                                    "supported. Please reuse the running instance.")
            .arg(QCoreApplication::applicationName());
    const QStringList links{QCoreApplication::translate("QCoreApplication", "Why is only one instance supported?"),
                            QStringLiteral("help:faq_general")};
    tolvane::gui::HelpMessageBox().exec(text, links, QMessageBox::Information);
}

} // namespace

int main(int argc, char** argv) {
    using namespace tolvane::program;
    namespace branding = tolvane::gui::branding;

    const InstanceMarkers markers;
    // The names come before the crash report, whose directory is the
    // application's own.
    QCoreApplication::setOrganizationName(QLatin1String(branding::organisationName));
    QCoreApplication::setApplicationName(QLatin1String(branding::applicationName));
    auto crashReport = std::make_unique<CrashReport>(CrashReport::defaultDirectory());
    auto application = std::make_unique<QApplication>(argc, argv);
    // Project files named on the command line are relative to where the
    // program was started, not to its working directory.
    const QString startDirectory = QDir::currentPath();
    enterWorkingDirectory(QCoreApplication::applicationDirPath());

    std::vector<std::string> files;
    switch (parseCommandLine(argc, argv, files)) {
    case CommandLineOutcome::HelpShown:
        application.reset();
        return 1;
    case CommandLineOutcome::Rejected:
        application.reset();
        return 2;
    case CommandLineOutcome::Run:
        files = absoluteFileNames(files, startDirectory);
        break;
    }

    auto splash = std::make_unique<tolvane::gui::SplashScreen>();
    try {
        tolvane::readIni(iniFile);
        addQtPluginPath(iniFile);
        tolvane::singletons_init(splash.get());
        if (markers.alreadyRunning()) {
            showAlreadyRunning();
            splash.reset();
            application.reset();
            return -1;
        }
        splash->show();
        splash->raise();
        QCoreApplication::processEvents();
        tolvane::loadSystem(2);
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("tolvane::gui::MainWindow", "Error"),
                              QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
        // Nothing is shut down on this road.
        std::_Exit(-1);
    }

    auto window = std::make_unique<tolvane::gui::MainWindow>();
    window->show();
    // Only the first file named; any further one is ignored.
    if (!files.empty())
        window->openFile(QString::fromLocal8Bit(files.front()));
    if (tolvane::project::Manager::singleton().projects().isEmpty())
        window->startWithNewProject();
    splash->finish(window.get());
    const int result = QApplication::exec();

    window.reset();
    tolvane::writeIni();
    tolvane::singletons_done();
    splash.reset();
    application.reset();
    return result;
}
