#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvoutil/Log.h"
#include "plugin/upload/LogFormatter.h"
#include "tolvane/Helpers.h"
#include "tolvane/gui/dialog/CodeGen.h"
#include "tolvane/gui/option/Codegen.h"
#include "tolvane/project/Debugging.h"
#include "util/QProcessWrapper.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace tolvane::gui::dialog {

namespace {

// How long a tool may take to show that it starts.
constexpr unsigned toolStartTimeLimit = 10000;

QString outputBoxTitle() {
    return QApplication::applicationDisplayName();
}

} // namespace

void CodeGen::on_browse() {
    const QString directory = askForDirectory();
    if (directory.isEmpty())
        return;
    m_outputDirectory = QDir(directory);
    m_outputEdit->setText(m_outputDirectory.path());
}

QString CodeGen::askForDirectory() {
    return QFileDialog::getExistingDirectory(this, tr("Select Output Directory"), QStringLiteral("."),
                                             QFileDialog::ShowDirsOnly);
}

void CodeGen::on_outputDirectoryEdited() {
    m_outputDirectory = QDir(m_outputEdit->text());
}

bool CodeGen::prepareOutputDirectory(std::filesystem::path& output) {
    QDir directory = m_outputDirectory;
    const bool isDefault = directory.path().isEmpty() || directory.path() == QStringLiteral(".");
    if (isDefault) {
        const QSettings settings;
        const QString base = tolvane::gui::option::Codegen::expandEnvironmentVariables(
            settings.value(QStringLiteral("CodeGeneration/codegenDirectory")).toString());
        const bool temporary =
            settings.value(QStringLiteral("CodeGeneration/useTemporaryDirectory"), true).toBool();
        directory =
            QDir((temporary || base.isEmpty() ? QDir::tempPath() : base) + QStringLiteral("/velorin"));
    }
    if (!tolvane::gui::option::Codegen::isAcceptablePath(directory.path())) {
        QString text = tr(
            "The output directory name must not contain any of the following characters (in order to avoid "
            "compatibility issues with some compilers):\n\n# ; $ ` % ä Ä ö Ö ü Ü ß");
        if (isDefault)
            text +=
                tr("\n\nPlease, either set your temporary directory to an applicable path name or change the "
                   "preference settings (section \"code generation\") from the \"extras\" menu "
                   "accordingly.\n\nPlease note that the first solution might also affect other installed "
                   "applications.");
        ask(QMessageBox::Critical, outputBoxTitle(), text, QMessageBox::Ok, QMessageBox::NoButton);
        return false;
    }
    if (!directory.exists() && !isDefault &&
        ask(QMessageBox::Question, outputBoxTitle(),
            tr("The selected output directory does not exist. Would you like to create it?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;

    const std::filesystem::path path = tolvane::toPath(directory.path());
    const QString shown = directory.path();
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
        !std::filesystem::is_directory(path, error)) {
        if (ask(QMessageBox::Question, outputBoxTitle(),
                tr("File \"%1\" exists, but it is not a directory. You have chosen to clean the build "
                   "environment. "
                   "If you continue, the file will be deleted.\n\nDo you want to continue?")
                    .arg(shown),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
            return false;
        std::filesystem::remove(path, error);
    }
    bool created = false;
    if (!std::filesystem::exists(path, error)) {
        if (!QDir::root().mkpath(QDir(directory).absolutePath())) {
            ask(QMessageBox::Critical, outputBoxTitle(), tr("Unable to create output directory!"),
                QMessageBox::Ok, QMessageBox::NoButton);
            return false;
        }
        created = true;
    }
    if (m_cleanCheckBox->isChecked() && !created) {
        const bool empty = std::filesystem::is_empty(path, error);
        const bool generatedBefore =
            std::filesystem::exists(path / orvogen::gen::StandardGenerator::reportFileName, error);
        if (!empty && !generatedBefore &&
            ask(QMessageBox::Question, outputBoxTitle(),
                tr("Directory \"%1\" exists, but it is not empty and also does not seem to have been "
                   "previously "
                   "used for code generation. You have chosen to clean the build environment. If you "
                   "continue, "
                   "the content of the directory will be erased.\n\nDo you want to continue?")
                    .arg(shown),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
            return false;
    }
    while (m_cleanCheckBox->isChecked() && std::filesystem::exists(path, error) && !cleanDirectory(path)) {
        if (ask(QMessageBox::Warning, outputBoxTitle(),
                tr("The output directory \"%1\" is not empty and could not be cleaned. Is the directory or "
                   "one of "
                   "its files or subdirectories in use?\nPlease close all applications using the directory "
                   "or "
                   "abort and choose a different one!")
                    .arg(shown),
                QMessageBox::Retry | QMessageBox::Abort, QMessageBox::NoButton) != QMessageBox::Retry)
            return false;
    }
    output = path;
    orvoutil::Log::singleton() << orvoutil::Log::Note
                               << tr("Generating code into directory \"%1\".").arg(shown).toStdString()
                               << '\n';
    return true;
}

bool CodeGen::cleanDirectory(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error) || !std::filesystem::is_directory(path, error))
        return true;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        std::filesystem::remove_all(entry.path(), error);
        if (error)
            return false;
    }
    return !error;
}

bool CodeGen::isToolAvailable(const std::string& command) const {
    if (!m_toolChain)
        return false;
    // An empty directory of its own, so that a tool started without
    // arguments (make) finds nothing to build.
    const QTemporaryDir workingDirectory;
    if (!workingDirectory.isValid())
        return false;
    const util::QProcessWrapper::ProcessEvaluatorIgnore anyExit;
    return util::QProcessWrapper::run(command, workingDirectory.path().toStdString(), {}, {},
                                      m_toolChain->getBuildEnvironment(), m_toolChain->getConfig(), nullptr,
                                      std::string(), anyExit, toolStartTimeLimit);
}

std::string CodeGen::cmakeProgram() const {
    if (qEnvironmentVariableIsSet("CMAKE_INSTALL_DIR") ||
        (m_toolChain && m_toolChain->getConfig().isSet("CMAKE_INSTALL_DIR")))
        return cmakeCommand;
    const QString found = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    return found.isEmpty() ? std::string(cmakeCommand) : found.toStdString();
}

bool CodeGen::checkPrerequisites(plugin::upload::LogFormatter& log) {
    log.printHeader(tr("Checking Prerequisites").toStdString());
    setStatus(tr("Checking prerequisites..."));
    bool allMet = true;
    bool result = true;
    const auto line = [&log](orvoutil::LogFormatter::LogMessageType kind, const QString& text) {
        log << kind << text << '\n';
    };
    // Disable (0) unchecks the step, abort (1) ends the run, anything else goes on.
    const auto disableOrAbort = [&](const QString& question, const QString& disabled, QCheckBox* step) {
        switch (askDisableOrAbort(question)) {
        case 0:
            line(orvoutil::LogFormatter::Grey, disabled);
            step->setChecked(false);
            break;
        case 1:
            line(orvoutil::LogFormatter::Grey, tr("Aborting at the user's request."));
            result = false;
            break;
        default:
            break;
        }
    };
    // What was found, said as it is: nothing here looks for a board.
    QStringList found;
    if (m_compileCheckBox->isChecked()) {
        bool missing = false;
        const auto require = [&](const std::string& command, const QString& message) {
            if (isToolAvailable(command)) {
                found << QString::fromStdString(command);
            } else {
                line(orvoutil::LogFormatter::Red, message.arg(QString::fromStdString(command)));
                missing = true;
            }
        };
        if (isToolAvailable(cmakeProgram())) {
            found << QString::fromStdString(cmakeProgram());
        } else {
            line(orvoutil::LogFormatter::Red,
                 tr("CMake (%1) is not available.").arg(QString::fromLatin1(cmakeCommand)));
            missing = true;
        }
        if (!m_toolChain) {
            line(orvoutil::LogFormatter::Red, tr("Currently selected tool chain is not available."));
            missing = true;
        } else {
            require(m_toolChain->getMakeCommand().toStdString(), tr("Make program (%1) is not available."));
            require(m_toolChain->getCompilerCommand().toStdString(), tr("Compiler (%1) is not available."));
            require(m_toolChain->getLinkerCommand().toStdString(), tr("Linker (%1) is not available."));
            require(m_toolChain->getArchiverCommand().toStdString(), tr("Archiver (%1) is not available."));
        }
        allMet = !missing;
        if (missing)
            disableOrAbort(
                tr("At least one build program is not available.\nDo you want to disable building the "
                   "generated code\nor stop the build process completely?"),
                tr("Disabling build step at the user's request."), m_compileCheckBox);
    }
    if (m_uploadCheckBox->isChecked()) {
        if (!m_uploader) {
            m_uploadCheckBox->setChecked(false);
            line(orvoutil::LogFormatter::Red,
                 tr("No suitable upload facility found for currently selected tool "
                    "chain. Unable to perform upload."));
            return result;
        }
        if (result && !m_uploader->isAvailable(log)) {
            disableOrAbort(
                tr("Uploader \"%1\" is not available.\nDo you want to disable uploading the generated "
                   "code\nor stop the build process completely?")
                    .arg(m_uploader->getXmlId().toQString()),
                tr("Disabling upload step at the user's request."), m_uploadCheckBox);
            return result;
        }
        if (tolvane::project::Debugging::dbgRunning()) {
            disableOrAbort(
                tr("There is an active debugging session which must be terminated prior to uploading "
                   "to the target. Do you want to disable uploading the generated code or stop the "
                   "build process completely?"),
                tr("Disabling upload step at the user's request."), m_uploadCheckBox);
            return result;
        }
    }
    if (!allMet)
        return result;
    if (m_compileCheckBox->isChecked())
        line(orvoutil::LogFormatter::Green, tr("The build programs are available: %1.").arg(found.join(", ")));
    if (m_uploadCheckBox->isChecked())
        line(orvoutil::LogFormatter::Green,
             tr("The uploader \"%1\" can be started; whether a board is connected shows when the image is "
                "uploaded.")
                 .arg(m_uploader->getXmlId().toQString()));
    if (!m_compileCheckBox->isChecked() && !m_uploadCheckBox->isChecked())
        line(orvoutil::LogFormatter::Green, tr("Nothing to check: neither building nor uploading is chosen."));
    return result;
}

} // namespace tolvane::gui::dialog
