#pragma once

#include <QDialog>
#include <QDir>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <filesystem>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace orvogen::gen::build {
class Platform;
class ToolChain;
class Uploader;
} // namespace orvogen::gen::build
namespace orvogen::sim {
class DebuggerHandle;
}
namespace plugin::upload {
class LogFormatter;
}
namespace tolvane::profile {
class Profile;
}
namespace tolvane::project {
class Project;
}

namespace tolvane::gui::dialog {

class DummyConfigWidget;
class RunLog;

// The modal dialog that turns the open project into a running board program:
// platform, clock speed, tool chain, uploader and debugger, the output
// directory and the steps, then one run that generates the C tree, builds it,
// uploads the image and ends with the instruction to run or to debug. Opened
// with a profile it shows a compact progress view, applies the profile and
// runs by itself. Everything runs in the GUI thread; the build and the upload
// keep the event loop going, so the widgets stay locked while a run lasts.
class CodeGen : public QDialog {
    Q_OBJECT

public:
    CodeGen(QWidget* parent, tolvane::project::Project* project,
            std::shared_ptr<tolvane::profile::Profile> profile);
    ~CodeGen() override;

    // Whether the last successful run chose debugging: the caller then starts
    // the debugging run once the dialog has closed.
    bool startRequested() const { return m_startRequested; }

    // CMake as the tool chain's variables name it, expanded when it runs.
    static const char* const cmakeCommand;

public slots:
    void on_compileCheckBox_stateChanged(int);
    void on_uploadCheckBox_stateChanged(int);
    void on_debugCheckBox_stateChanged(int);
    void on_serviceCheckBox_stateChanged(int);
    void on_ignoreProgramIdCheckBox_stateChanged(int);
    void on_outputDirectoryEdited();
    void on_generate();
    void on_run();
    void on_close();
    void on_browse();
    void on_platformSelected(const QString& id);
    void on_toolChainSelected(const QString& id);
    void on_uploaderSelected(const QString& id);
    void on_debuggerSelected(const QString& id);
    void on_detailsButton_clicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The dialog's message boxes, modal, with the dialog as parent. Tests
    // override them to answer without a modal event loop.
    virtual QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);
    // 0 disable the step, 1 abort the run, 2 go on anyway.
    virtual int askDisableOrAbort(const QString& text);
    // An existing directory the user chose, the file dialog opened at
    // `start`; empty when cancelled.
    virtual QString askForDirectory(const QString& start);

private:
    // Construction.
    void createWidgets();
    void readStepOptions();
    void fillPlatformList();
    void fillClockList();
    void updateLayout();
    // What only the full view shows.
    QList<QWidget*> fullViewWidgets() const;
    void applyProfile();
    // The locked and unlocked states of the 20 controls a run and closing lock.
    QList<QWidget*> lockableWidgets() const;
    void setWidgetsEnabled(bool enable, QList<bool>& saved);
    void closeDialog(int result);
    void storeOptions();

    // The output directory and the prerequisites. The directory is settled
    // anew on every run: the default, or the one given, taken from the
    // project file's folder when relative; it is refused, with a box that
    // says why, when the build could not take its path, when it is a link or
    // when it belongs to another user. Cleaning removes only what earlier
    // generations recorded there.
    bool prepareOutputDirectory(std::filesystem::path& output, plugin::upload::LogFormatter& log);
    bool isDefaultOutputDirectory() const;
    // The directory a run generates into; empty for a relative one while
    // the project has no file to take it from.
    QString runDirectory() const;
    // Where the files go when no directory is given.
    QString defaultOutputDirectory() const;
    // Shows why the directory cannot be used; false.
    bool refuseOutputDirectory(const QString& text);
    bool checkPrerequisites(plugin::upload::LogFormatter& log);
    bool isToolAvailable(const std::string& command) const;
    // The CMake program to run: as the variables name it when they know
    // CMAKE_INSTALL_DIR, else the one on the search path.
    std::string cmakeProgram() const;
    // Removes what earlier generations recorded; false with the reason when
    // the record cannot be used or something could not be removed. Lines of
    // the record that name nothing are noted in the log.
    static bool cleanDirectory(const std::filesystem::path& path, plugin::upload::LogFormatter& log,
                               QString& reason);

    // The run's steps.
    bool runSteps(RunLog& log);
    bool generateCode(const std::filesystem::path& output, plugin::upload::LogFormatter& log);
    bool compileCode(const std::filesystem::path& output, plugin::upload::LogFormatter& log);
    bool uploadToTarget(const std::filesystem::path& output, RunLog& log);
    void setCompileProgress(unsigned percent);
    void showEndStep(plugin::upload::LogFormatter& log);
    // The one line and the one box that end a failed step.
    void reportFailure(plugin::upload::LogFormatter& log, const QString& text);
    void setRunButtonText();
    void setStatus(const QString& text);
    void setClockVariables();

    // The settings pane of the attached uploader or debugger, or the placeholder.
    void showSettingsWidget(QHBoxLayout* layout, QWidget*& shown, QWidget* widget,
                            DummyConfigWidget* placeholder);

    tolvane::project::Project* const m_project;
    const std::shared_ptr<tolvane::profile::Profile> m_profile;
    bool m_compact = true;
    QDir m_outputDirectory;
    std::shared_ptr<orvogen::gen::build::Platform> m_platform;
    std::shared_ptr<orvogen::gen::build::ToolChain> m_toolChain;
    std::shared_ptr<orvogen::gen::build::Uploader> m_uploader;
    std::shared_ptr<orvogen::gen::build::Uploader> m_attachedUploader;
    std::shared_ptr<orvogen::sim::DebuggerHandle> m_debugger;
    std::shared_ptr<orvogen::sim::DebuggerHandle> m_attachedDebugger;
    QWidget* m_uploaderWidget = nullptr;
    QWidget* m_debuggerWidget = nullptr;
    bool m_store = false;
    bool m_startRequested = false;
    int m_serviceLevel = 0;
    bool m_running = false;
    int m_profileTimer = -1;

    QPushButton* m_generateButton = nullptr;
    QPushButton* m_runButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_browseButton = nullptr;
    QLineEdit* m_outputEdit = nullptr;
    QCheckBox* m_cleanCheckBox = nullptr;
    QCheckBox* m_compileCheckBox = nullptr;
    QCheckBox* m_uploadCheckBox = nullptr;
    QCheckBox* m_debugCheckBox = nullptr;
    QCheckBox* m_serviceCheckBox = nullptr;
    QCheckBox* m_ignoreProgramIdCheckBox = nullptr;
    QTextEdit* m_logView = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QGroupBox* m_logGroup = nullptr;
    QGroupBox* m_architectureGroup = nullptr;
    QGroupBox* m_outputGroup = nullptr;
    QGroupBox* m_uploaderGroup = nullptr;
    QGroupBox* m_debuggerGroup = nullptr;
    QHBoxLayout* m_uploaderLayout = nullptr;
    QHBoxLayout* m_debuggerLayout = nullptr;
    QComboBox* m_platformList = nullptr;
    QComboBox* m_clockList = nullptr;
    QComboBox* m_toolChainList = nullptr;
    QComboBox* m_uploaderList = nullptr;
    QComboBox* m_debuggerList = nullptr;
    QLineEdit* m_prefixEdit = nullptr;
    DummyConfigWidget* m_uploaderPlaceholder = nullptr;
    DummyConfigWidget* m_debuggerPlaceholder = nullptr;
};

// The text the clock list shows for a frequency value: a whole number of
// hertz as "500 Hz", "32.768 kHz" or "72 MHz", any other text unchanged.
QString clockSpeedText(const QString& value);

} // namespace tolvane::gui::dialog
