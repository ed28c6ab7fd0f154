/*
 * Settles where generated code goes, readies that directory and checks that the tools for the
 * chosen steps can be started. The directory comes from m_outputDirectory, which browsing and
 * editing set and runDirectory turns into a full path, or an empty one when it cannot. A run calls
 * checkPrerequisites first, which may uncheck the build or upload step, and then
 * prepareOutputDirectory, which refuses, asks, creates and cleans before it hands the path on.
 * Both return false to end the run, and the steps after them read the check boxes as they were
 * left.
 */
#include "orvogen/gen/GenerationRecord.h"
#include "orvogen/gen/OutputDirectory.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvoutil/Log.h"
#include "plugin/upload/LogFormatter.h"
#include "tolvane/Helpers.h"
#include "tolvane/gui/dialog/CodeGen.h"
#include "tolvane/gui/option/Codegen.h"
#include "tolvane/project/Debugging.h"
#include "tolvane/project/Project.h"
#include "util/Exception.h"
#include "util/QProcessWrapper.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QFileInfo>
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

// The dialog opens where the files go now, or at the nearest folder of it
// that exists.
void CodeGen::on_browse() {
    QString start = runDirectory();
    // Goes up one folder at a time: with only /work present, /work/demo/out becomes /work/demo and
    // then /work. cleanPath drops a trailing slash, without which path() would give the same
    // folder back, and the test for the root ends a walk that could go no higher.
    while (!start.isEmpty() && !QFileInfo(start).isDir() && QDir::cleanPath(start) != QDir::rootPath())
        start = QFileInfo(QDir::cleanPath(start)).path();
    // The start is empty when a relative directory is set and the project has no file yet; the
    // home folder serves then.
    const QString directory = askForDirectory(start.isEmpty() ? QDir::homePath() : start);
    // A cancelled dialog gives an empty string, and the directory chosen before stays in force.
    if (directory.isEmpty())
        return;
    m_outputDirectory = QDir(directory);
    m_outputEdit->setText(m_outputDirectory.path());
}

QString CodeGen::askForDirectory(const QString& start) {
    return QFileDialog::getExistingDirectory(this, tr("Select Output Directory"), start,
                                             QFileDialog::ShowDirsOnly);
}

void CodeGen::on_outputDirectoryEdited() {
    m_outputDirectory = QDir(m_outputEdit->text());
}

// QDir turns an empty path into ".", so clearing the edit field selects the default directory.
// Typing "." does the same and does not mean the current directory.
bool CodeGen::isDefaultOutputDirectory() const {
    return m_outputDirectory.path().isEmpty() || m_outputDirectory.path() == QStringLiteral(".");
}

// Resolves the setting afresh on each call, so saving the project elsewhere moves a relative
// directory with it. With the project at /work/demo/a.xml, "out" gives /work/demo/out and "../out"
// gives /work/out. An empty result means that there is no project folder to start from, and
// callers must check for it.
QString CodeGen::runDirectory() const {
    if (isDefaultOutputDirectory())
        return defaultOutputDirectory();
    if (!m_outputDirectory.isRelative())
        return m_outputDirectory.path();
    // Relative to the project file, as a project carried elsewhere means it.
    if (m_project->fileInfo().filePath().isEmpty())
        return QString();
    return QDir::cleanPath(m_project->fileInfo().absoluteDir().filePath(m_outputDirectory.path()));
}

// The user's own cache directory (or the base the preferences give), in a
// folder of its own for each project file: named after the file, with a
// digest of its whole path, so that two projects of one name do not meet.
QString CodeGen::defaultOutputDirectory() const {
    const QSettings settings;
    const QString base = tolvane::gui::option::Codegen::expandEnvironmentVariables(
        settings.value(QStringLiteral("CodeGeneration/codegenDirectory")).toString());
    const bool cache = settings.value(QStringLiteral("CodeGeneration/useTemporaryDirectory"), true).toBool();
    // The base from the preferences counts only if the cache option is stored as off and the base
    // is not empty after its variables are expanded. With nothing stored, the cache directory is
    // used.
    const QString root = cache || base.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                             : base;
    // Projects without a file share this one folder, as they have no path to tell them apart.
    QString folder = QStringLiteral("unnamed");
    const QFileInfo& file = m_project->fileInfo();
    if (!file.filePath().isEmpty()) {
        // completeBaseName drops only the last suffix, so "Motor v1.2.xml" gives "Motor v1.2" and
        // the loop turns that into "Motor_v1_2". The limit of 0x80 is needed because
        // isLetterOrNumber also accepts letters outside ASCII.
        folder = file.completeBaseName();
        for (QChar& c : folder)
            if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-') &&
                c != QLatin1Char('_'))
                c = QLatin1Char('_');
        // Taken from the path before any character is replaced, so "a b.xml" and "a_b.xml" in one
        // folder get different digests though both names become "a_b". The same path gives the
        // same folder in every run; a moved project gets a new one. Eight hexadecimal digits keep
        // the name short.
        const QByteArray digest =
            QCryptographicHash::hash(file.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex();
        folder += QLatin1Char('-') + QString::fromLatin1(digest.left(8));
    }
    return QDir::cleanPath(root + QStringLiteral("/velorin/") + folder);
}

// Returns false in every case, so that a caller can show the message and leave with one return
// statement.
bool CodeGen::refuseOutputDirectory(const QString& text) {
    ask(QMessageBox::Critical, outputBoxTitle(), text, QMessageBox::Ok, QMessageBox::NoButton);
    return false;
}

// Returns true with output set once the directory may be written to; on a refusal or a declined
// question it returns false and leaves output as it was. The path is judged first and the file
// system is changed only afterwards, so a refused path is neither created nor cleaned.
bool CodeGen::prepareOutputDirectory(std::filesystem::path& output, plugin::upload::LogFormatter& log) {
    const bool isDefault = isDefaultOutputDirectory();
    const QString run = runDirectory();
    if (run.isEmpty())
        return refuseOutputDirectory(
            tr("The output directory \"%1\" is relative, but the project has not been saved yet, so "
               "there is no project folder to take it from.\n\nPlease choose an absolute directory or "
               "save the project first.")
                .arg(m_outputDirectory.path()));
    const QDir directory(run);
    if (!tolvane::gui::option::Codegen::isAcceptablePath(directory.path())) {
        QString text = tr("The output directory name must not contain any of the following characters (in order "
                          "to avoid compatibility issues with some compilers):\n\n%1")
                           .arg(tolvane::gui::option::Codegen::refusedPathCharacters().join(QLatin1Char(' ')));
        // The user did not type the default path, so the message names the settings it comes from.
        if (isDefault)
            text += tr("\n\nPlease, either set your cache folder (XDG_CACHE_HOME) to an applicable path name or "
                       "change the preference settings (section \"code generation\") from the \"extras\" menu "
                       "accordingly.\n\nPlease note that the first solution might also affect other installed "
                       "applications.");
        return refuseOutputDirectory(text);
    }
    const std::filesystem::path path = tolvane::toPath(directory.path());
    const QString shown = directory.path();
    using Problem = orvogen::gen::OutputDirectoryProblem;
    // Asked before the first step that creates or removes anything, as those steps act on the path
    // these answers are about.
    switch (const Problem problem = orvogen::gen::outputDirectoryProblem(path); problem.kind) {
    case Problem::Kind::unbuildablePart:
        return refuseOutputDirectory(tr("The output directory \"%1\" holds \"%2\", which the build tools do "
                                        "not take as part of a path.\n\nPlease choose a directory whose path "
                                        "holds none.")
                                         .arg(shown, QString::fromStdString(problem.part)));
    case Problem::Kind::symbolicLink:
        return refuseOutputDirectory(tr("The output directory \"%1\" is a symbolic link. Code is generated "
                                        "only into a directory itself, which nobody can redirect.\n\nPlease "
                                        "choose another directory.")
                                         .arg(shown));
    case Problem::Kind::otherOwner:
        return refuseOutputDirectory(tr("The output directory \"%1\" belongs to another user, who could "
                                        "change the generated code before it is built and uploaded.\n\n"
                                        "Please choose a directory of your own.")
                                         .arg(shown));
    case Problem::Kind::none:
        break;
    }
    // The default directory is created without a question; only a directory the user named is
    // confirmed, since a missing one may be a typing mistake.
    if (!directory.exists() && !isDefault &&
        ask(QMessageBox::Question, outputBoxTitle(),
            tr("The selected output directory \"%1\" does not exist. Would you like to create it?")
                .arg(directory.path()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return false;

    std::error_code error;
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // existing, where a plain exists() would follow it and find nothing.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
        !std::filesystem::is_directory(path, error)) {
        if (ask(QMessageBox::Question, outputBoxTitle(),
                tr("File \"%1\" exists, but it is not a directory. You have chosen to clean the build "
                   "environment. "
                   "If you continue, the file will be deleted.\n\nDo you want to continue?")
                    .arg(shown),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
            return false;
        // remove takes a single entry and does not descend into a directory, so no more than the
        // confirmed file can go.
        std::filesystem::remove(path, error);
    }
    bool created = false;
    if (!std::filesystem::exists(path, error)) {
        // mkpath also creates the missing parent folders, which the default path needs on a first
        // run.
        if (!QDir::root().mkpath(QDir(directory).absolutePath()))
            return refuseOutputDirectory(tr("Unable to create output directory!"));
        // A directory made here cannot hold anyone's files, so the question about foreign content
        // below is skipped for it.
        created = true;
    }
    // Only what an earlier generation recorded is ever removed; a directory
    // without a record keeps everything, and only files of the names
    // generation writes are replaced.
    if (m_cleanCheckBox->isChecked() && !created) {
        // An empty directory and one with a generation record pass without a question. If the
        // directory cannot be read, is_empty returns false and sets the error, so it is treated as
        // holding something.
        const bool empty = std::filesystem::is_empty(path, error);
        if (!empty && !orvogen::gen::GenerationRecord::isKeptIn(path) &&
            ask(QMessageBox::Question, outputBoxTitle(),
                tr("Directory \"%1\" exists, but it is not empty and also does not seem to have been "
                   "previously used for code generation. If you continue, the generated files are written "
                   "into it and replace files of the same name. Nothing else in it is changed.\n\nDo you "
                   "want to continue?")
                    .arg(shown),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
            return false;
    }
    QString reason;
    // The order of the conditions matters: cleanDirectory removes files, so it is reached only
    // with the box checked and the path present. Retry tries the cleaning again with a new reason,
    // and any other answer ends the run.
    while (m_cleanCheckBox->isChecked() && std::filesystem::exists(path, error) &&
           !cleanDirectory(path, log, reason)) {
        if (ask(QMessageBox::Warning, outputBoxTitle(),
                tr("The output directory \"%1\" is not empty and could not be cleaned. Is the directory or "
                   "one of "
                   "its files or subdirectories in use?\nPlease close all applications using the directory "
                   "or "
                   "abort and choose a different one!")
                        .arg(shown) +
                    QStringLiteral("\n\n") + tr("Reason: %1").arg(reason),
                QMessageBox::Retry | QMessageBox::Abort, QMessageBox::NoButton) != QMessageBox::Retry)
            return false;
    }
    // Every refusal has returned by now, so a path handed on has passed all the checks above.
    output = path;
    const QString note = tr("Generating code into directory \"%1\".").arg(shown);
    log << orvoutil::LogFormatter::Grey << note << '\n';
    orvoutil::Log::singleton() << orvoutil::Log::Note << note.toStdString() << '\n';
    return true;
}

// What earlier generations recorded goes, nothing else; a record that
// cannot be used removes nothing.
bool CodeGen::cleanDirectory(const std::filesystem::path& path, plugin::upload::LogFormatter& log,
                             QString& reason) {
    // Returns true once the recorded files are removed; otherwise reason holds the text that
    // prepareOutputDirectory shows with its retry question. A util::Exception thrown while the
    // record is read or applied becomes such a reason instead of ending the run.
    try {
        const auto record = orvogen::gen::GenerationRecord::read(path);
        // Skipped lines are reported by number and do not count as a failure; the remaining
        // entries are still removed.
        if (const auto& skipped = record.skippedLines(); !skipped.empty()) {
            QStringList numbers;
            for (const std::size_t number : skipped)
                numbers << QString::number(number);
            log << orvoutil::LogFormatter::Olive
                << tr("Lines of \"%1\" that name nothing inside the directory were left alone: %2.")
                       .arg(tolvane::toQString(path / orvogen::gen::GenerationRecord::fileName),
                            numbers.join(QStringLiteral(", ")))
                << '\n';
        }
        std::string failure;
        if (record.removeFrom(path, failure))
            return true;
        reason = QString::fromStdString(failure);
    } catch (const util::Exception& refused) {
        reason = QString::fromUtf8(refused.what());
    }
    return false;
}

// Finds out by starting the command, not by looking for a file, so a program that is present but
// cannot run counts as missing. The tool runs with the tool chain's build environment and
// configuration, hence the early false without a tool chain.
bool CodeGen::isToolAvailable(const std::string& command) const {
    if (!m_toolChain)
        return false;
    // An empty directory of its own, so that a tool started without
    // arguments (make) finds nothing to build.
    const QTemporaryDir workingDirectory;
    if (!workingDirectory.isValid())
        return false;
    // Many tools exit with an error when called without arguments, as make does without a
    // makefile. The exit code is therefore ignored, and what counts is that the tool started.
    const util::QProcessWrapper::ProcessEvaluatorIgnore anyExit;
    return util::QProcessWrapper::run(command, workingDirectory.path().toStdString(), {}, {},
                                      m_toolChain->getBuildEnvironment(), m_toolChain->getConfig(), nullptr,
                                      std::string(), anyExit, toolStartTimeLimit);
}

// checkPrerequisites and compileCode both ask here, so the program that was checked is the one
// that builds. If CMAKE_INSTALL_DIR is set in the environment, even to an empty value, or in the
// tool chain, the unresolved command is kept; otherwise the search path decides, with the same
// command as the fallback.
std::string CodeGen::cmakeProgram() const {
    if (qEnvironmentVariableIsSet("CMAKE_INSTALL_DIR") ||
        (m_toolChain && m_toolChain->getConfig().isSet("CMAKE_INSTALL_DIR")))
        return cmakeCommand;
    const QString found = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    return found.isEmpty() ? std::string(cmakeCommand) : found.toStdString();
}

// Returns false only when the user chooses to abort. A missing tool by itself does not end the
// run: the user may uncheck the step or go on with it.
bool CodeGen::checkPrerequisites(plugin::upload::LogFormatter& log) {
    log.printHeader(tr("Checking Prerequisites").toStdString());
    setStatus(tr("Checking prerequisites..."));
    // allMet records whether the build programs were found and decides about the closing lines;
    // result records whether the run may go on. Disabling a step leaves allMet false and result
    // true.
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
        // Reports a missing program but does not stop at it, so the log names all the missing ones
        // before the single question is asked.
        const auto require = [&](const std::string& command, const QString& message) {
            if (isToolAvailable(command)) {
                // A program that serves twice (the compiler also links) is named once.
                if (!found.contains(QString::fromStdString(command)))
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
        // Without a tool chain isToolAvailable is false for any command, so the CMake line above
        // appears too.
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
        // There is nothing to ask about without an uploader: the step is unchecked, the reason
        // goes to the log, and the run continues unless the build check was aborted.
        if (!m_uploader) {
            m_uploadCheckBox->setChecked(false);
            line(orvoutil::LogFormatter::Red,
                 tr("No suitable upload facility found for currently selected tool "
                    "chain. Unable to perform upload."));
            return result;
        }
        // The uploader is not tried once the build check was aborted, as the run is ending anyway.
        if (result && !m_uploader->isAvailable(log)) {
            disableOrAbort(
                tr("Uploader \"%1\" is not available.\nDo you want to disable uploading the generated "
                   "code\nor stop the build process completely?")
                    .arg(m_uploader->getXmlId().toQString()),
                tr("Disabling upload step at the user's request."), m_uploadCheckBox);
            return result;
        }
        // Uploading waits for the debugging session to end, so the user has to drop the step or
        // stop here unless they go on regardless.
        if (tolvane::project::Debugging::dbgRunning()) {
            disableOrAbort(
                tr("There is an active debugging session which must be terminated prior to uploading "
                   "to the target. Do you want to disable uploading the generated code or stop the "
                   "build process completely?"),
                tr("Disabling upload step at the user's request."), m_uploadCheckBox);
            return result;
        }
    }
    // Past this point the lines report success, so they are left out when a build program was
    // missing, even if the user disabled the step or went on.
    if (!allMet)
        return result;
    if (m_compileCheckBox->isChecked())
        line(orvoutil::LogFormatter::Green, tr("The build programs are available: %1.").arg(found.join(", ")));
    if (m_uploadCheckBox->isChecked())
        line(orvoutil::LogFormatter::Green,
             tr("The uploader \"%1\" can be started; whether a board is connected shows when the image is "
                "uploaded.")
                 .arg(m_uploader->getXmlId().toQString()));
    // Only a step that was unchecked from the start leads here, since a step disabled above has
    // already returned.
    if (!m_compileCheckBox->isChecked() && !m_uploadCheckBox->isChecked())
        line(orvoutil::LogFormatter::Green, tr("Nothing to check: neither building nor uploading is chosen."));
    return result;
}

} // namespace tolvane::gui::dialog
