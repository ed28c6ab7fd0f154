/*
 * Builds the code-generation dialog, lays it out in a compact or a full view, and fills it from
 * the project or from a profile. The constructor loads the saved options first and connects the
 * step boxes afterwards; from then on each change runs handlers that enable, disable or switch the
 * other boxes. A profile waits for a zero timer, is then written into the same controls and leads
 * straight to on_generate, or to the full view when an entry does not fit. Cancel, Run and Escape
 * all end in closeDialog, which stores changed options through the project if m_store is set.
 */
#include "tolvane/gui/dialog/CodeGen.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/build/Platform.h"
#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/Uploader.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/ProjectSettings.h"
#include "orvogen/sim/DebuggerHandle.h"
#include "plugin/debug/DebuggerWidget.h"
#include "plugin/upload/UploaderWidget.h"
#include "tolvane/gui/dialog/DummyConfigWidget.h"
#include "tolvane/profile/Profile.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/actions/ApplyProjectSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QUndoStack>
#include <QVBoxLayout>

namespace tolvane::gui::dialog {

const char* const CodeGen::cmakeCommand = "${CMAKE_INSTALL_DIR:/}/bin/cmake";

namespace {

const std::string codegenGroupKey = orvogen::model::ProjectSettings::CODEGEN;

// Returns a reference into the project's own settings, so writing through it would change the
// project without an undo step. The code here reads through it and leaves changes to the action
// pushed in storeOptions.
util::KeyValue& projectCodegenSettings(tolvane::project::Project& project) {
    return project.orvogenProject()->settings()->getChildren(codegenGroupKey);
}

// The entry whose text is exactly `text`, -1 when there is none.
int exactEntry(const QComboBox& list, const QString& text) {
    // The whole text must match with its case, so "Board" does not select "board"; among equal
    // entries the first one wins.
    return list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

// The controls must exist before anything below fills them. A platform or tool chain that is not
// found leaves its pointer null, which the selection calls further down test for, and the dialog
// opens all the same so that another one can be chosen.
CodeGen::CodeGen(QWidget* parent, tolvane::project::Project* project,
                 std::shared_ptr<tolvane::profile::Profile> profile)
    : QDialog(parent), m_project(project), m_profile(std::move(profile)) {
    setWindowIcon(QIcon(QStringLiteral(":/tolvane_lib/icons/generate16.png")));
    const auto core = m_project->orvogenProject();
    try {
        m_platform = core->getPlatform();
    } catch (const orvogen::PlatformNotFound&) {
        ask(QMessageBox::Warning, QApplication::applicationDisplayName(),
            tr("The project's platform could not be found. Please review the settings."), QMessageBox::Ok,
            QMessageBox::NoButton);
    }
    try {
        m_toolChain = core->getToolChain();
    } catch (const orvogen::ToolChainNotFound&) {
        ask(QMessageBox::Warning, QApplication::applicationDisplayName(),
            tr("The project's tool chain could not be found. Please review the settings."), QMessageBox::Ok,
            QMessageBox::NoButton);
    }
    const util::KeyValue& codegen = projectCodegenSettings(*m_project);
    m_outputDirectory = QDir(QString::fromStdString(codegen.getValue("output_directory", std::string())));

    createWidgets();
    // Empty for the default directory, which the field shows greyed.
    if (!isDefaultOutputDirectory())
        m_outputEdit->setText(m_outputDirectory.path());
    m_outputEdit->setPlaceholderText(defaultOutputDirectory());
    // Read before the step boxes are connected, so setting them runs no handler; readStepOptions
    // works out the enabled states itself.
    readStepOptions();
    m_prefixEdit->setText(QString::fromStdString(codegen.getValue("prefix", std::string())));
    fillPlatformList();
    // Emptying a list moves its index to -1, for which itemText gives an empty string, so these
    // three handlers have to cope with an empty id too.
    connect(m_toolChainList, &QComboBox::currentIndexChanged, this,
            [this](int index) { on_toolChainSelected(m_toolChainList->itemText(index)); });
    connect(m_uploaderList, &QComboBox::currentIndexChanged, this,
            [this](int index) { on_uploaderSelected(m_uploaderList->itemText(index)); });
    connect(m_debuggerList, &QComboBox::currentIndexChanged, this,
            [this](int index) { on_debuggerSelected(m_debuggerList->itemText(index)); });
    if (m_platform)
        on_platformSelected(m_platform->getXmlId().toQString());
    if (m_toolChain)
        on_toolChainSelected(m_toolChain->getXmlId().toQString());

    auto& settings = *core->settings();
    // Concerns only a project with no uploader set: the uploader selected by now is handed the
    // project's uploader group and counts as attached from the start.
    if (!settings.isSet(orvogen::model::ProjectSettings::UPLOADER) && m_uploader) {
        m_uploader->copyConfiguration(settings.getChildren(orvogen::model::ProjectSettings::UPLOADER));
        m_attachedUploader = m_uploader;
    }

    connect(m_compileCheckBox, &QCheckBox::stateChanged, this, &CodeGen::on_compileCheckBox_stateChanged);
    connect(m_uploadCheckBox, &QCheckBox::stateChanged, this, &CodeGen::on_uploadCheckBox_stateChanged);
    connect(m_debugCheckBox, &QCheckBox::stateChanged, this, &CodeGen::on_debugCheckBox_stateChanged);
    connect(m_serviceCheckBox, &QCheckBox::stateChanged, this, &CodeGen::on_serviceCheckBox_stateChanged);
    connect(m_ignoreProgramIdCheckBox, &QCheckBox::stateChanged, this,
            &CodeGen::on_ignoreProgramIdCheckBox_stateChanged);
    connect(m_outputEdit, &QLineEdit::editingFinished, this, &CodeGen::on_outputDirectoryEdited);
    connect(m_generateButton, &QPushButton::clicked, this, &CodeGen::on_generate);
    connect(m_runButton, &QPushButton::clicked, this, &CodeGen::on_run);
    connect(m_cancelButton, &QPushButton::clicked, this, &CodeGen::on_close);
    connect(m_browseButton, &QPushButton::clicked, this, &CodeGen::on_browse);
    connect(m_detailsButton, &QPushButton::clicked, this, &CodeGen::on_detailsButton_clicked);
    // Escape rejects the dialog without going through the Cancel button, so the signal is routed
    // to on_close to get the same closing steps.
    connect(this, &QDialog::rejected, this, &CodeGen::on_close);

    updateLayout();
    // A zero timer fires once the event loop runs, so the constructor can return and the dialog
    // can be shown before the profile is applied and a run begins.
    if (m_profile && m_compact)
        m_profileTimer = startTimer(0);
}

// Both widgets are deleted in the body, while the shared pointers to the plug-ins are still held;
// left to QWidget's child clean-up they would go only after those members were released. Either
// pointer may be null, which delete accepts.
CodeGen::~CodeGen() {
    // The plug-ins' settings widgets belong to the dialog, not to the plug-ins.
    delete m_uploaderWidget;
    delete m_debuggerWidget;
}

// Makes the controls of both views at once with the dialog as first parent; adding one to a
// group's layout moves it into that group. The log group gets no layout here, because its progress
// bar also serves the compact view and updateLayout decides where it goes.
void CodeGen::createWidgets() {
    // The object names let findChild and style sheets reach the controls. Some also fit the
    // on_<name>_<signal> pattern of the slots, but the constructor connects those explicitly, so
    // an added QMetaObject::connectSlotsByName would make them run twice.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    m_generateButton = new QPushButton(tr("&Generate"), this);
    m_runButton = new QPushButton(tr("&Run"), this);
    m_runButton->setEnabled(false);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_detailsButton = new QPushButton(tr("&Details..."), this);
    m_statusLabel = new QLabel(this);
    m_browseButton = new QPushButton(tr("&Browse..."), this);
    m_outputEdit = new QLineEdit(this);
    m_outputEdit->setMinimumWidth(250);
    m_cleanCheckBox = new QCheckBox(tr("C&lean output directory first"), this);
    m_compileCheckBox = new QCheckBox(tr("C&ompile generated code"), this);
    m_uploadCheckBox = new QCheckBox(tr("&Upload binary image to device"), this);
    m_debugCheckBox = new QCheckBox(tr("Enter debug &mode"), this);
    m_serviceCheckBox = new QCheckBox(tr("Enable &service interface"), this);
    m_ignoreProgramIdCheckBox = new QCheckBox(tr("&Ignore program ID"), this);
    m_logView = new QTextEdit(this);
    m_logView->setReadOnly(true);
    m_progressBar = new QProgressBar(this);
    // A range of 0 to 0 would show the moving busy indicator; 0 to 1 followed by reset shows an
    // empty, idle bar.
    m_progressBar->setRange(0, 1);
    m_progressBar->reset();
    m_platformList = new QComboBox(this);
    m_clockList = new QComboBox(this);
    m_toolChainList = new QComboBox(this);
    m_uploaderList = new QComboBox(this);
    m_debuggerList = new QComboBox(this);
    m_prefixEdit = new QLineEdit(this);
    named(m_generateButton, "generateButton");
    named(m_runButton, "runButton");
    named(m_cancelButton, "cancelButton");
    named(m_detailsButton, "detailsButton");
    named(m_statusLabel, "statusLabel");
    named(m_browseButton, "browseButton");
    named(m_outputEdit, "outputDirectoryEdit");
    named(m_cleanCheckBox, "cleanCheckBox");
    named(m_compileCheckBox, "compileCheckBox");
    named(m_uploadCheckBox, "uploadCheckBox");
    named(m_debugCheckBox, "debugCheckBox");
    named(m_serviceCheckBox, "serviceCheckBox");
    named(m_ignoreProgramIdCheckBox, "ignoreProgramIdCheckBox");
    named(m_logView, "logView");
    named(m_progressBar, "progressBar");
    named(m_platformList, "platformList");
    named(m_clockList, "clockList");
    named(m_toolChainList, "toolChainList");
    named(m_uploaderList, "uploaderList");
    named(m_debuggerList, "debuggerList");
    named(m_prefixEdit, "prefixEdit");

    m_outputGroup = new QGroupBox(tr("Output directory and settings"), this);
    auto* outputLayout = new QVBoxLayout(m_outputGroup);
    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(m_outputEdit, 1);
    directoryRow->addWidget(m_browseButton);
    outputLayout->addLayout(directoryRow);
    for (QCheckBox* box : {m_cleanCheckBox, m_compileCheckBox, m_uploadCheckBox, m_debugCheckBox,
                           m_serviceCheckBox, m_ignoreProgramIdCheckBox})
        outputLayout->addWidget(box);

    m_logGroup = new QGroupBox(tr("Log"), this);
    m_architectureGroup = new QGroupBox(tr("Architecture"), this);
    auto* grid = new QGridLayout(m_architectureGroup);
    grid->setColumnStretch(1, 1);
    // The label needs no parent of its own: the grid sits on the architecture group, so addWidget
    // puts label and control there. The buddy makes the label's Alt shortcut focus the control.
    // Only columns 0 and 1 are filled, which is why the clock pair in columns 2 and 3 is placed by
    // hand.
    const auto addRow = [grid](int row, const QString& text, QWidget* control) {
        auto* label = new QLabel(text);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        return label;
    };
    addRow(0, tr("&Platform:"), m_platformList);
    auto* clockLabel = new QLabel(tr("Cloc&k speed:"), this);
    clockLabel->setBuddy(m_clockList);
    grid->addWidget(clockLabel, 0, 2);
    grid->addWidget(m_clockList, 0, 3);
    addRow(1, tr("&Tool chain:"), m_toolChainList);
    addRow(2, tr("Uplo&ader:"), m_uploaderList);
    addRow(3, tr("Debugg&er:"), m_debuggerList);
    addRow(4, tr("Pre&fix:"), m_prefixEdit);

    m_uploaderGroup = new QGroupBox(tr("Uploader configuration"), this);
    m_uploaderLayout = new QHBoxLayout(m_uploaderGroup);
    m_uploaderPlaceholder = new DummyConfigWidget(tr("uploader"), this);
    m_uploaderLayout->addWidget(m_uploaderPlaceholder);
    m_debuggerGroup = new QGroupBox(tr("Debugger configuration"), this);
    m_debuggerLayout = new QHBoxLayout(m_debuggerGroup);
    m_debuggerPlaceholder = new DummyConfigWidget(tr("debugger"), this);
    m_debuggerLayout->addWidget(m_debuggerPlaceholder);
}

// Each box sees the result of the one before it.
void CodeGen::readStepOptions() {
    const util::KeyValue& codegen = projectCodegenSettings(*m_project);
    // Steps that are on by default are stored negated, so a project without stored options reads
    // false for each key and comes up with clean, compile and upload checked and with debug,
    // service and ignore program ID unchecked.
    const auto flag = [&codegen](const char* key) { return codegen.getBooleanValue(key, false); };
    m_cleanCheckBox->setChecked(!flag("no_clean"));
    m_compileCheckBox->setChecked(!flag("no_compile"));
    // With no_compile set, for example, compile is unchecked, so upload is disabled and unchecked,
    // and debug and ignore program ID follow it in turn, while the service box stays available.
    m_uploadCheckBox->setEnabled(m_compileCheckBox->isChecked());
    m_uploadCheckBox->setChecked(!flag("no_upload") && m_uploadCheckBox->isEnabled());
    m_debugCheckBox->setEnabled(m_uploadCheckBox->isChecked());
    m_debugCheckBox->setChecked(flag("debug") && m_debugCheckBox->isEnabled());
    setRunButtonText();
    m_serviceCheckBox->setEnabled(!m_debugCheckBox->isChecked());
    m_serviceCheckBox->setChecked(flag("service") && m_serviceCheckBox->isEnabled());
    m_ignoreProgramIdCheckBox->setEnabled(m_debugCheckBox->isChecked());
    m_ignoreProgramIdCheckBox->setChecked(flag("ignore_program_id") &&
                                          m_ignoreProgramIdCheckBox->isEnabled());
}

// The log view is listed beside its group because it becomes the group's child only when the full
// view is first laid out; until then hiding the group would leave it visible. The progress bar and
// the Cancel button are in both views and so are not listed.
QList<QWidget*> CodeGen::fullViewWidgets() const {
    return {m_architectureGroup, m_outputGroup, m_uploaderGroup,  m_debuggerGroup,
            m_logGroup,          m_logView,     m_generateButton, m_runButton};
}

void CodeGen::updateLayout() {
    // A widget holds one layout at a time, so the old one has to go before the new grid is
    // installed. Deleting a layout leaves the widgets it managed alive, and deleting null on the
    // first call does nothing.
    delete layout();
    auto* grid = new QGridLayout(this);
    if (m_profile && m_compact) {
        setWindowTitle(tr("Code Generation - %1").arg(m_profile->getXmlId().toQString()));
        grid->setColumnMinimumWidth(0, 300);
        grid->addWidget(m_statusLabel, 0, 0);
        grid->addWidget(m_progressBar, 1, 0);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(m_detailsButton);
        buttons->addWidget(m_cancelButton);
        buttons->addStretch();
        grid->addLayout(buttons, 2, 0);
        for (QWidget* hidden : fullViewWidgets())
            hidden->hide();
        m_progressBar->setTextVisible(false);
        setSizeGripEnabled(false);
        return;
    }
    setWindowTitle(tr("Code Generation"));
    // Same rule as for the dialog's own layout. Adding the progress bar below also moves it from
    // the dialog into the log group.
    delete m_logGroup->layout();
    auto* logLayout = new QVBoxLayout(m_logGroup);
    logLayout->addWidget(m_logView);
    logLayout->addWidget(m_progressBar);
    grid->setColumnMinimumWidth(0, 400);
    grid->setColumnMinimumWidth(1, 400);
    grid->addWidget(m_architectureGroup, 0, 0);
    grid->addWidget(m_outputGroup, 0, 1);
    grid->addWidget(m_uploaderGroup, 1, 0);
    grid->addWidget(m_debuggerGroup, 1, 1);
    // Spans rows 2 and 3 over all four columns; the stretch on row 3 gives the spare height to the
    // log when the dialog is enlarged.
    grid->addWidget(m_logGroup, 2, 0, 2, 4);
    grid->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_generateButton);
    buttons->addStretch();
    buttons->addWidget(m_runButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 0, 2, 4);
    m_statusLabel->hide();
    m_detailsButton->hide();
    for (QWidget* shown : fullViewWidgets())
        shown->show();
    m_progressBar->setTextVisible(true);
    setSizeGripEnabled(true);
    if (m_profile) {
        // The full view grows around the compact one's centre.
        const QSize least = grid->minimumSize();
        // Only the position is set here. A compact view of 300 by 100 at (600, 400) with a least
        // full size of 820 by 600 moves to x = 600 - 520/2 = 340 and y = 400 - 500/2 = 150.
        // Heights below 500 are reckoned as 500.
        const int width = least.width();
        const int height = std::max(least.height(), 500);
        const QRect old = geometry();
        move(old.x() - (width - old.width()) / 2, old.y() - (height - old.height()) / 2);
    }
}

void CodeGen::on_detailsButton_clicked() {
    m_compact = false;
    updateLayout();
}

void CodeGen::setRunButtonText() {
    m_runButton->setText(m_debugCheckBox->isChecked() ? tr("&Debug") : tr("&Run"));
}

void CodeGen::setStatus(const QString& text) {
    m_statusLabel->setText(text);
}

// Unchecking upload here emits its own signal, so the change runs on through
// on_uploadCheckBox_stateChanged to the debug box. Checking compile again only makes upload
// available; it does not check it.
void CodeGen::on_compileCheckBox_stateChanged(int) {
    m_uploadCheckBox->setEnabled(m_compileCheckBox->isChecked());
    if (!m_compileCheckBox->isChecked())
        m_uploadCheckBox->setChecked(false);
}

void CodeGen::on_uploadCheckBox_stateChanged(int) {
    const bool debuggable = m_uploadCheckBox->isChecked() && !m_serviceCheckBox->isChecked();
    m_debugCheckBox->setEnabled(debuggable);
    m_debuggerGroup->setEnabled(debuggable);
    // With ignore program ID on, debugging goes without an upload, so debug has to stay checked.
    // Its handler unchecks upload itself, and clearing debug at that moment would clear ignore
    // program ID again through on_debugCheckBox_stateChanged.
    if (!m_uploadCheckBox->isChecked() && !m_ignoreProgramIdCheckBox->isChecked()) {
        m_debugCheckBox->setChecked(false);
        m_debuggerGroup->setEnabled(false);
    }
}

// Debug and service exclude each other, and ignore program ID needs debug. The handlers call into
// one another, but setChecked emits only when the state really changes, which ends the chain.
void CodeGen::on_debugCheckBox_stateChanged(int) {
    const bool debug = m_debugCheckBox->isChecked();
    m_ignoreProgramIdCheckBox->setEnabled(debug);
    m_serviceCheckBox->setEnabled(!debug);
    if (debug)
        m_serviceCheckBox->setChecked(false);
    else
        m_ignoreProgramIdCheckBox->setChecked(false);
    setRunButtonText();
}

// Debugging is offered only with service off, at least one debugger in the list and upload on.
// Turning service off makes debug available again without checking it.
void CodeGen::on_serviceCheckBox_stateChanged(int) {
    m_debugCheckBox->setEnabled(!m_serviceCheckBox->isChecked() && m_debuggerList->count() > 0 &&
                                m_uploadCheckBox->isChecked());
    if (m_serviceCheckBox->isChecked())
        m_debugCheckBox->setChecked(false);
}

// Turned on, this fixes the steps to debugging alone: compile and upload are unchecked and locked,
// debug is checked and locked.
void CodeGen::on_ignoreProgramIdCheckBox_stateChanged(int) {
    if (m_ignoreProgramIdCheckBox->isChecked()) {
        m_compileCheckBox->setChecked(false);
        m_compileCheckBox->setEnabled(false);
        m_uploadCheckBox->setChecked(false);
        m_uploadCheckBox->setEnabled(false);
        m_debugCheckBox->setChecked(true);
        m_debugCheckBox->setEnabled(false);
        m_ignoreProgramIdCheckBox->setChecked(true);
    } else {
        // The choices made before are not remembered; all three steps come back enabled and
        // checked, even if upload had been off.
        for (QCheckBox* box : {m_compileCheckBox, m_uploadCheckBox, m_debugCheckBox}) {
            box->setEnabled(true);
            box->setChecked(true);
        }
    }
}

void CodeGen::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_profileTimer) {
        QDialog::timerEvent(event);
        return;
    }
    // A zero timer keeps firing, and applyProfile may open a message box with an event loop of its
    // own, so the timer has to be stopped first or the profile would be applied again from inside
    // that loop.
    killTimer(m_profileTimer);
    m_profileTimer = -1;
    setStatus(tr("Initializing..."));
    update();
    applyProfile();
}

// Writes the profile into the dialog's controls as a user would, so the connected handlers do the
// selecting, then starts the run. The first entry that does not fit is the one reported, since
// later look-ups are skipped once ok is false; the text fields and boxes are filled even then,
// ready for manual correction.
void CodeGen::applyProfile() {
    util::KeyValue settings = m_profile->settings();
    const QString profileId = m_profile->getXmlId().toQString();
    // Refers into the local settings object, which therefore has to outlive it.
    const util::KeyValue& codegen = settings.getChildren(codegenGroupKey);
    const auto text = [](const util::KeyValue& table, const char* key) {
        return QString::fromStdString(table.getValue(key, std::string()));
    };
    bool ok = true;
    QString message;
    QWidget* offending = nullptr;
    // Sets the three results together, so whenever ok is false there is also a message and a list
    // to focus.
    const auto fail = [&](const QString& why, QWidget* list) {
        message = why;
        ok = false;
        offending = list;
    };
    // Platform and tool chain: a missing key, then a text look-up in the list.
    const auto choose = [&](const char* key, QComboBox* list, const QString& missing,
                            const QString& invalid) {
        if (!ok)
            return;
        if (!codegen.isSet(key))
            return fail(missing.arg(profileId), list);
        const QString value = text(codegen, key);
        const int entry = exactEntry(*list, value);
        if (entry < 0)
            return fail(invalid.arg(value, profileId), list);
        list->setCurrentIndex(entry);
    };
    choose("platform", m_platformList, tr("Platform not specified for profile \"%1\"."),
           tr("Invalid platform \"%1\" specified in profile \"%2\"."));
    if (ok) {
        // Entries are compared by their user data, not by the shown text such as "72 MHz". An
        // empty clock list asks for no clock speed, and one given in the profile is then ignored.
        const QString clock = text(codegen, "clock_frequency");
        if (clock.isEmpty() && m_clockList->count() > 0) {
            fail(tr("Clock speed not specified in profile \"%1\".").arg(profileId), m_clockList);
        } else if (m_clockList->count() > 0) {
            const int entry =
                m_clockList->findData(clock, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (entry < 0)
                fail(tr("Invalid clock speed \"%1\" specified in profile \"%2\".").arg(clock, profileId),
                     m_clockList);
            else
                m_clockList->setCurrentIndex(entry);
        }
    }
    choose("toolchain", m_toolChainList, tr("Tool chain not specified for profile \"%1\"."),
           tr("Invalid tool chain \"%1\" specified in profile \"%2\"."));

    m_prefixEdit->setText(text(codegen, "prefix"));
    m_outputEdit->setText(text(codegen, "output_directory"));
    // setText does not emit editingFinished, so the handler has to be called by hand to take over
    // the new directory.
    on_outputDirectoryEdited();
    const auto flag = [&codegen](const char* key) { return codegen.getBooleanValue(key, false); };
    m_cleanCheckBox->setChecked(!flag("no_clean"));
    m_compileCheckBox->setChecked(!flag("no_compile"));
    m_uploadCheckBox->setChecked(!flag("no_upload"));
    m_debugCheckBox->setChecked(flag("debug"));
    // Set after debug, because turning service on unchecks debug through its handler; ignore
    // program ID follows last, since its handler resets compile, upload and debug when its state
    // changes.
    m_serviceCheckBox->setChecked(flag("service"));
    m_ignoreProgramIdCheckBox->setChecked(flag("ignore_program_id"));

    // Uploader and debugger: required only when their step is chosen.
    const auto choosePlugin = [&](const char* key, QComboBox* list, QCheckBox* step, const QString& missing,
                                  const QString& invalid) {
        if (!ok)
            return false;
        const QString value = text(settings, key);
        if (value.isEmpty()) {
            if (list->count() > 0 && step->isChecked())
                fail(missing.arg(profileId), list);
            return false;
        }
        const int entry = exactEntry(*list, value);
        if (entry < 0) {
            fail(invalid.arg(value, profileId), list);
            return false;
        }
        list->setCurrentIndex(entry);
        return true;
    };
    if (choosePlugin("uploader", m_uploaderList, m_uploadCheckBox,
                     tr("Uploader not specified in profile \"%1\"."),
                     tr("Invalid uploader \"%1\" specified in profile \"%2\".")) &&
        m_uploader) {
        // The cast gives null for a missing widget or one of another class, and the refresh is
        // then skipped.
        if (auto* widget = qobject_cast<plugin::upload::UploaderWidget*>(m_uploaderWidget))
            widget->update();
    }
    if (choosePlugin("debugger", m_debuggerList, m_debugCheckBox,
                     tr("Debugger not specified in profile \"%1\"."),
                     tr("Invalid debugger \"%1\" specified in profile \"%2\".")) &&
        m_debugger) {
        if (auto* widget = qobject_cast<plugin::debug::DebuggerWidget*>(m_debuggerWidget))
            widget->update();
    }
    if (ok) {
        on_generate();
        return;
    }
    ask(QMessageBox::Warning, tr("Code Generation"),
        message + QStringLiteral(" Please review settings manually."), QMessageBox::Ok,
        QMessageBox::NoButton);
    m_compact = false;
    updateLayout();
    // Only the full view holds the lists.
    offending->setFocus();
}

// setWidgetsEnabled pairs these with the saved states by position, so the order and the number
// must be the same when locking and when unlocking. Locking a group also locks the settings widget
// inside it.
QList<QWidget*> CodeGen::lockableWidgets() const {
    return {m_generateButton, m_runButton,     m_platformList,
            m_clockList,      m_toolChainList, m_uploaderList,
            m_debuggerList,   m_prefixEdit,    m_outputEdit,
            m_browseButton,   m_cleanCheckBox, m_compileCheckBox,
            m_uploadCheckBox, m_debugCheckBox, m_serviceCheckBox,
            m_uploaderGroup,  m_debuggerGroup, m_ignoreProgramIdCheckBox,
            m_detailsButton,  m_cancelButton};
}

// The caller keeps `saved` between the two calls. A second lock with a filled list records
// nothing, as it would otherwise save the locked state and leave everything disabled after
// unlocking.
void CodeGen::setWidgetsEnabled(bool enable, QList<bool>& saved) {
    const QList<QWidget*> widgets = lockableWidgets();
    if (!enable) {
        if (saved.isEmpty()) {
            for (QWidget* widget : widgets)
                saved.append(widget->isEnabled());
        }
        for (QWidget* widget : widgets)
            widget->setEnabled(false);
        return;
    }
    // Puts each control back as it was: a Run button disabled before the lock has false at index 1
    // and stays disabled. With nothing saved, every control is enabled.
    for (qsizetype i = 0; i < widgets.size(); ++i)
        widgets[i]->setEnabled(saved.isEmpty() || saved[i]);
    saved.clear();
}

// QDialog turns Escape into a reject, which would close the dialog in the middle of a run.
void CodeGen::keyPressEvent(QKeyEvent* event) {
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ignoring the event keeps the window open while a run lasts. Otherwise QDialog rejects a visible
// dialog, which leads through the rejected signal to on_close.
void CodeGen::closeEvent(QCloseEvent* event) {
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CodeGen::on_run() {
    closeDialog(QDialog::Accepted);
}

void CodeGen::on_close() {
    closeDialog(QDialog::Rejected);
}

void CodeGen::closeDialog(int result) {
    // done(Rejected) below emits rejected again; with the connection still in place it would
    // re-enter this function.
    disconnect(this, &QDialog::rejected, this, &CodeGen::on_close);
    QList<bool> saved;
    setWidgetsEnabled(false, saved);
    // Draws the locked state at once, since update() would wait for the event loop, which is not
    // reached before the calls below are finished.
    repaint();
    // Happens on every way out, cancelling included, so the board is asked out of reset even if no
    // run took place.
    if (m_uploader)
        m_uploader->releaseFromReset();
    if (m_store)
        storeOptions();
    done(result);
}

// Writes the same keys and negations that readStepOptions reads. The boxes are already locked by
// closeDialog, which does not affect isChecked.
void CodeGen::storeOptions() {
    util::KeyValue values;
    values.setBooleanValue("no_clean", !m_cleanCheckBox->isChecked());
    values.setBooleanValue("no_compile", !m_compileCheckBox->isChecked());
    values.setBooleanValue("debug", m_debugCheckBox->isChecked());
    values.setBooleanValue("service", m_serviceCheckBox->isChecked());
    values.setBooleanValue("ignore_program_id", m_ignoreProgramIdCheckBox->isChecked());
    values.setValue("prefix", m_prefixEdit->text().toStdString());
    // The default directory is stored as an empty string, so no fixed path is recorded for it.
    values.setValue("output_directory",
                    isDefaultOutputDirectory() ? std::string() : m_outputDirectory.path().toStdString());
    values.setBooleanValue("no_upload", !m_uploadCheckBox->isChecked());
    m_store = false;
    // Options the project holds already make no undo step and leave the
    // project unmodified.
    util::KeyValue& stored = projectCodegenSettings(*m_project);
    bool changed = false;
    // Only the keys collected above are compared, as text, so other entries of the group do not
    // count. A key the project lacks counts as a change even if its value equals the default: an
    // absent no_clean with the clean box checked still makes an undo step.
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        const std::string& key = util::KeyValue::keyFromIterator(entry);
        changed = changed || !stored.isSet(key) ||
                  stored.getValue(key, std::string()) != util::KeyValue::valueFromIterator(entry);
    }
    if (changed)
        m_project->push(new tolvane::project::actions::ApplyProjectSettings(values, stored));
}

QMessageBox::StandardButton CodeGen::ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, this);
    box.setDefaultButton(defaultButton);
    // exec returns the button's enum value only for standard buttons, which are the only ones this
    // box can have.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The Disable button is not a standard one, so the answer is found by comparing clickedButton
// rather than from exec. Abort is the default, and as the only button with the reject role it also
// answers Escape, which gives 1.
int CodeGen::askDisableOrAbort(const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, this);
    QPushButton* disable = box.addButton(tr("&Disable"), QMessageBox::ActionRole);
    QPushButton* abort = box.addButton(QMessageBox::Abort);
    box.addButton(QMessageBox::Ignore);
    box.setDefaultButton(abort);
    box.exec();
    if (box.clickedButton() == disable)
        return 0;
    return box.clickedButton() == abort ? 1 : 2;
}

} // namespace tolvane::gui::dialog
