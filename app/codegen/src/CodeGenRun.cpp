/*
 * Carries out one run of the dialog, from the click that starts it to the final message.
 * on_generate locks the dialog, hands the chosen platform, tool chain and clock speed to the
 * project, and unlocks it again after runSteps. runSteps checks the tools and the output
 * directory, then generates, builds and uploads as the check boxes say; the first step that
 * returns false ends the run. The steps share the output path, the run's log and the progress bar,
 * and they tell the user about a failure before returning.
 */
#include "CodeGenRunLog.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/CMakeCompiler.h"
#include "orvogen/gen/build/Platform.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvogen/gen/report/ReportSet.h"
#include "orvogen/model/Project.h"
#include "plugin/upload/LogFormatter.h"
#include "tolvane/gui/dialog/CodeGen.h"
#include "tolvane/project/Project.h"
#include "util/Exception.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

namespace tolvane::gui::dialog {

namespace {

// The progress bar's scale: the steps chosen share one range.
constexpr int generatedProgress = 50;
// Values the bar reaches as steps end. With the build as the last step its range ends at 850; with
// an upload to follow it ends at 1000, so a finished build does not look like a finished run.
constexpr int configuredProgress = 200;
constexpr int builtProgress = 850;
constexpr int uploadedProgress = 1000;
// A build at 100 percent stands at 200 + 6 * 100 = 800; the rest up to 850 is added once compile
// has returned successfully.
constexpr unsigned progressPerBuildPercent = 6;

void writeLine(plugin::upload::LogFormatter& log, orvoutil::LogFormatter::LogMessageType kind,
               const QString& text) {
    log << kind << text << '\n';
}

} // namespace

// Writes the raw value to F_CPU and the platform's own label for it to F_CPU_STRING, not the text
// the list shows. Without a selected speed both become empty, which overwrites what an earlier run
// left.
void CodeGen::setClockVariables() {
    QString frequency;
    QString frequencyText;
    if (m_clockList->currentIndex() >= 0) {
        frequency = m_clockList->currentData().toString();
        if (m_platform) {
            const auto& frequencies = m_platform->getClockFrequencies();
            const auto found = frequencies.find(util::XmlString(frequency));
            if (found != frequencies.end())
                frequencyText = found->second.toQString();
        }
    }
    // Changes a copy of the configuration and sets it back, so the other settings are kept.
    const auto set = [&frequency, &frequencyText](util::Configurable& configurable) {
        util::Config config = configurable.getConfig();
        config.setValue("F_CPU", frequency.toStdString());
        config.setValue("F_CPU_STRING", frequencyText.toStdString());
        configurable.setConfig(config);
    };
    if (m_toolChain)
        set(*m_toolChain);
    if (m_platform)
        set(*m_platform);
}

void CodeGen::on_generate() {
    QList<bool> saved;
    setWidgetsEnabled(false, saved);
    m_running = true;
    // Closing the dialog must not run on_close while a run is working; the connection is made
    // again once the run is over.
    disconnect(this, &QDialog::rejected, this, &CodeGen::on_close);

    // The variables are set before the steps start, because generating and building use the
    // configurations changed here.
    setClockVariables();
    const auto core = m_project->orvogenProject();
    if (m_platform)
        core->setPlatform(m_platform);
    if (m_toolChain) {
        core->setToolChain(m_toolChain);
        orvogen::gen::build::ToolChainRegistry::setCurrent(m_toolChain->getId());
    }

    bool ok = false;
    {
        RunLog log(m_logView, m_progressBar);
        log.clear();
        ok = runSteps(log);
        // The saved states come back first, as they include the state the run button had before;
        // its new state is set right after and must win.
        setWidgetsEnabled(true, saved);
        // A failed run leaves nothing to run or debug, whatever an earlier
        // run left on the board.
        m_runButton->setEnabled(ok);
        if (!ok)
            m_startRequested = false;
        m_running = false;
        connect(this, &QDialog::rejected, this, &CodeGen::on_close);
        // In this mode the dialog finishes by itself after a successful run. The click comes last
        // because it can close the dialog, so m_running and the connection must be settled by
        // then.
        if (m_profile && m_compact) {
            if (ok)
                m_runButton->click();
            else
                setStatus(tr("An error occurred. See details for more information."));
        }
    }
}

bool CodeGen::runSteps(RunLog& log) {
    // An abort here needs no message box, since it was the user's own answer.
    if (!checkPrerequisites(log))
        return false;
    // Whatever a step throws ends the run as a failure: the dialog must come
    // back unlocked.
    bool ok = false;
    try {
        std::filesystem::path output;
        // The check boxes are read here, after checkPrerequisites may have unchecked one, so a
        // disabled step is passed over and counts as a success. The short circuit keeps a later
        // step from running on what a failed one left.
        ok = prepareOutputDirectory(output, log) && generateCode(output, log) &&
             (!m_compileCheckBox->isChecked() || compileCode(output, log)) &&
             (!m_uploadCheckBox->isChecked() || uploadToTarget(output, log));
    } catch (const std::exception& error) {
        reportFailure(log, tr("The run failed: %1").arg(QString::fromUtf8(error.what())));
        ok = false;
    }
    m_cancelButton->setText(tr("&Close"));
    if (ok)
        showEndStep(log);
    m_store = true;
    return ok;
}

// Called only after a successful run. Debugging takes precedence: with that box checked the start
// is requested and the upload messages are skipped, even if an upload took place.
void CodeGen::showEndStep(plugin::upload::LogFormatter& log) {
    if (m_debugCheckBox->isChecked()) {
        m_startRequested = true;
        log.printHeader(tr("Debugging").toStdString());
        setStatus(tr("Starting debugging..."));
        writeLine(log, orvoutil::LogFormatter::Grey,
                  tr("Click on the \"Debug\" button to close this dialog and start debugging."));
        return;
    }
    m_startRequested = false;
    setStatus(tr("Done."));
    // Only an upload leaves a target to release.
    if (!m_uploadCheckBox->isChecked()) {
        writeLine(log, orvoutil::LogFormatter::Grey, tr("Click on the \"Run\" button to close this dialog."));
        return;
    }
    log.printHeader(tr("Run Target").toStdString());
    writeLine(log, orvoutil::LogFormatter::Grey,
              tr("Click on the \"Run\" button to close this dialog and release the target."));
    writeLine(
        log, orvoutil::LogFormatter::Olive,
        tr("Holding the target in reset is not supported by all targets, so your target might already run."));
}

bool CodeGen::generateCode(const std::filesystem::path& output, plugin::upload::LogFormatter& log) {
    log.printHeader(tr("Code Generation").toStdString());
    setStatus(tr("Generating code..."));
    const bool compile = m_compileCheckBox->isChecked();
    // The range follows the steps chosen: 50 for generation alone, 850 with a build, 1000 with
    // build and upload. An upload without a build starts with 50 too, as uploadToTarget sets a
    // range of its own.
    m_progressBar->setRange(0, compile ? (m_uploadCheckBox->isChecked() ? uploadedProgress : builtProgress)
                                       : generatedProgress);
    m_progressBar->reset();
    const auto reports = orvogen::gen::report::ReportSet::create();
    for (const auto section : {orvogen::gen::report::REPORT_INFO, orvogen::gen::report::PROJECT_INFO,
                               orvogen::gen::report::CODEGEN_INFO, orvogen::gen::report::SERVICE_INTERFACE})
        reports->enableReport(section, true);
    // Debugging asks for level 2 whether or not the service box is checked; the box alone gives 1,
    // and neither gives 0.
    m_serviceLevel = m_debugCheckBox->isChecked() ? 2 : (m_serviceCheckBox->isChecked() ? 1 : 0);
    try {
        orvogen::gen::StandardGenerator generator(output,
                                                  static_cast<orvogen::gen::ServiceLevel>(m_serviceLevel), 2,
                                                  reports, m_prefixEdit->text().toStdString());
        generator.visitProject(m_project->orvogenProject());
        writeLine(log, orvoutil::LogFormatter::Green, tr("Code generation completed successfully."));
        m_progressBar->setValue(generatedProgress);
        return true;
    } catch (const std::exception& error) {
        reportFailure(log, tr("Code generation failed: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        // Also catches what is not a std::exception, which runSteps would let through and so leave
        // the dialog locked.
        reportFailure(log, tr("Code generation failed with an unknown error."));
    }
    return false;
}

// A parallel build reports the percentages of its jobs as they finish, not
// always in order; the bar never moves back.
void CodeGen::setCompileProgress(unsigned percent) {
    // After 50 percent the bar stands at 200 + 300 = 500; a late report of 40 percent gives 440
    // and leaves it there.
    const int value = configuredProgress + static_cast<int>(progressPerBuildPercent * percent);
    m_progressBar->setValue(std::max(m_progressBar->value(), value));
}

// Both ways to fail, a false result and a util::Exception, end in one report below. It relies on
// m_toolChain being set.
bool CodeGen::compileCode(const std::filesystem::path& output, plugin::upload::LogFormatter& log) {
    QString failure;
    try {
        const auto compiler = orvogen::gen::build::CMakeCompiler::create(m_toolChain, output, cmakeProgram());
        log.printHeader(tr("CMake").toStdString());
        setStatus(tr("Running CMake..."));
        if (compiler->generateMakefile(log)) {
            m_progressBar->setValue(configuredProgress);
            log.printHeader(tr("Main Build").toStdString());
            setStatus(tr("Compiling code..."));
            if (compiler->compile(log, [this](unsigned percent) { setCompileProgress(percent); })) {
                m_progressBar->setValue(builtProgress);
                return true;
            }
        }
        // Reached when either the CMake run or the build returned false; the compiler object keeps
        // the reason for both.
        failure = QString::fromStdString(compiler->failure());
    } catch (const util::Exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    reportFailure(log, tr("Code compilation failed: %1").arg(failure));
    return false;
}

// A failed step ends with one line in the log and one box, both in the
// dialog's words, after what the tools wrote themselves.
void CodeGen::reportFailure(plugin::upload::LogFormatter& log, const QString& text) {
    writeLine(log, orvoutil::LogFormatter::Red, text);
    ask(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
        QMessageBox::NoButton);
}

// The failure's line and its retry question carry what the tools wrote to
// their standard error, such as the uploader's "Device not found.".
bool CodeGen::uploadToTarget(const std::filesystem::path& output, RunLog& log) {
    log.printHeader(tr("Upload to Target").toStdString());
    setStatus(tr("Uploading to target..."));
    m_progressBar->setRange(0, 100);
    // Kept in named strings because uploadImage takes plain pointers, which must stay valid
    // through every attempt.
    const std::string image = (output / "build" / "image").string();
    const std::string build = (output / "build").string();
    for (;;) {
        m_progressBar->setValue(0);
        // Discards the errors collected so far, so the reason shown belongs to this attempt and
        // not to the build or an earlier try.
        log.takeErrors();
        if (m_uploader->uploadImage(image.c_str(), build.c_str(), log)) {
            m_progressBar->setValue(100);
            return true;
        }
        const QStringList reasons = log.takeErrors();
        const QString reason = reasons.isEmpty() ? tr("The uploader gave no reason.")
                                                 : reasons.join(QLatin1Char('\n'));
        writeLine(log, orvoutil::LogFormatter::Red,
                  tr("Uploading \"%1\" to device failed: %2").arg(QString::fromStdString(image), reason));
        m_progressBar->setValue(100);
        const QString question =
            tr("Uploading to device failed. Retry?") + QStringLiteral("\n\n") + tr("Reason: %1").arg(reason);
        // No is the default, so pressing Enter does not start another upload. Declining ends the
        // run without a further box, as this question has already given the reason.
        if (ask(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
}

} // namespace tolvane::gui::dialog
