// The project file commands: new, open, recent files, save, save as and the
// import of subprograms from another project.

#include "orvogen/model/Project.h"
#include "tolvane/gui/ErrorBoxes.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/ProjectFile.h"
#include "tolvane/project/View.h"
#include "tolvane/project/import/DeviceMappingDialog.h"
#include "tolvane/project/import/SdfDialog.h"
#include "zeb/qt/FileHistory2.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace tolvane::gui {

namespace {

// Nothing here writes it: the Save As dialog starts where the user's
// settings say, else where the other file dialogs start.
const QString projectDirectoryKey = QStringLiteral("projectdir");

QString projectFileFilter() {
    return MainWindow::tr("Velorin Projects") + QStringLiteral(" (*.orvo *.trvx)");
}

// The compressed format first, so that it is the one preselected.
QString saveFileFilter() {
    return MainWindow::tr("Velorin-Vesk Projects (*.%1)").arg(QStringLiteral("trvx")) + QStringLiteral(";;") +
           MainWindow::tr("Velorin Projects (*.%1)").arg(QStringLiteral("orvo"));
}

} // namespace

// Before a project was opened or saved, the user's documents folder (else
// the home folder): the working directory is the program's own.
QString MainWindow::loadDirectory() {
    const QString last = QSettings().value(QStringLiteral("loadDirectory")).toString();
    if (!last.isEmpty())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool MainWindow::maybeSave() {
    const project::Project* project = project::Manager::singleton().activeProject();
    if (!project || !project->isModified())
        return true;
    switch (ask(QMessageBox::Warning, QCoreApplication::applicationName(),
                tr("'%1' has been modified.\nDo you want to save your changes?").arg(project->displayName()),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save:
        return on_saveAction_triggered();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void MainWindow::on_newProjectAction_triggered() {
    on_newProjectAction_triggered(true);
}

void MainWindow::on_newProjectAction_triggered(bool restoreLayout) {
    auto& manager = project::Manager::singleton();
    manager.terminateExecutions();
    const QByteArray state = saveState(0);
    if (manager.activeProject() && !maybeSave())
        return;
    replaceWithNewProject();
    if (restoreLayout)
        emit signalRestoreState(state, true);
}

void MainWindow::replaceWithNewProject() {
    project::Project* project = project::Manager::singleton().createNewProject();
    auto* view = new project::View(project);
    replaceProjectView(view);
    const auto core = project->orvogenProject();
    if (core->getSDFModelCount() > 0)
        view->on_raiseView(orvogen::model::Project::sdfModelFromIterator(core->getSDFModelsBegin()), true);
}

void MainWindow::on_quitAction_triggered() {
    close();
}

void MainWindow::openFile(const QString& path) {
    if (path.isEmpty())
        return;
    m_demonstrationsAtStart = false;
    auto& manager = project::Manager::singleton();
    manager.terminateExecutions();
    const QByteArray state = saveState(0);
    const QFileInfo file(path);
    // A file whose name is not valid UTF-8 is there: the load says why it
    // cannot be opened.
    if (!file.exists() && !project::ProjectFile::existsUnderAnInvalidName(file)) {
        ask(QMessageBox::Information, QCoreApplication::applicationName(),
            tr("The file %1 could not be found. Please check whether the filename is correct and try again.")
                .arg(path),
            QMessageBox::Ok);
        return;
    }
    project::ProjectFile::Tabs tabs;
    int activeTab = -1;
    project::Project* project = nullptr;
    const QStringList errors =
        m_errorBoxes->errorsOf([&] { project = manager.createProjectFromFile(file, &tabs, &activeTab); });
    if (!project) {
        showFailure(QMessageBox::Warning, QCoreApplication::applicationName(),
                    tr("The file %1 failed to load:").arg(path), errors);
        // Whoever asked to open the file asked about the project it replaces.
        replaceWithNewProject();
        emit signalRestoreState(state, true);
        return;
    }
    auto* view = new project::View(project);
    view->openTabs(tabs, activeTab);
    replaceProjectView(view);
    switch (project->untitledCopy()) {
    case project::Project::UntitledCopy::No:
        // Remembers the file's directory as the next start of the file dialogs too.
        zeb::qt::FileHistory2::singleton().add(QFileInfo(file.absoluteFilePath()));
        break;
    case project::Project::UntitledCopy::OfDemonstration:
        // A copy to try out; the installation's folder is none to save in.
        break;
    case project::Project::UntitledCopy::OfFileNotWritable:
        // Said before an edit would be lost to a save that fails.
        ask(QMessageBox::Information, QCoreApplication::applicationName(),
            tr("The file %1 is write-protected. It opens as an untitled copy: Save asks for a new name.").arg(path),
            QMessageBox::Ok);
        break;
    }
    emit signalRestoreState(state, true);
}

void MainWindow::openFileIfSaved(const QString& path) {
    if (maybeSave())
        openFile(path);
}

void MainWindow::on_openAction_triggered() {
    const QString file =
        m_prompts.openFile(this, tr("Open Project"), loadDirectory(), projectFileFilter(), nullptr);
    if (!file.isEmpty())
        openFileIfSaved(file);
}

void MainWindow::on_recentFilesTriggered(const QString& fileName) {
    if (project::Manager::singleton().activeProject() && !maybeSave())
        return;
    openFile(fileName);
}

bool MainWindow::on_saveAction_triggered() {
    project::Project* project = project::Manager::singleton().activeProject();
    if (!project)
        return false;
    if (!project->fileInfo().exists())
        return on_saveAsAction_triggered();
    if (!project::ProjectFile::save(*project))
        return false;
    zeb::qt::FileHistory2::singleton().add(project->fileInfo());
    return true;
}

bool MainWindow::on_saveAsAction_triggered() {
    project::Project* project = project::Manager::singleton().activeProject();
    if (!project)
        return false;
    const QString filters = saveFileFilter();
    QString selectedFilter = filters.section(QStringLiteral(";;"), 0, 0);
    const QString projectDirectory = QSettings().value(projectDirectoryKey).toString();
    const QString file = m_prompts.saveFile(nullptr, tr("Save Project As"),
                                            projectDirectory.isEmpty() ? loadDirectory() : projectDirectory,
                                            filters, &selectedFilter);
    if (file.isEmpty() || !project::ProjectFile::saveAs(*project, QFileInfo(file)))
        return false;
    // Remembers the file's directory for the file dialogs too.
    zeb::qt::FileHistory2::singleton().add(QFileInfo(QFileInfo(file).absoluteFilePath()));
    return true;
}

void MainWindow::on_importSdfAction_triggered() {
    project::Project* project = project::Manager::singleton().activeProject();
    if (!project)
        return;
    const QString name =
        m_prompts.openFile(this, tr("Choose Project"), loadDirectory(), projectFileFilter(), nullptr);
    if (name.isEmpty())
        return;
    const QFileInfo file(name);
    QMap<QString, QStringList> subprograms;
    QMap<QString, QString> devices;
    bool read = false;
    const QStringList errors =
        m_errorBoxes->errorsOf([&] { read = project->getSDFsAndDevs(file, &subprograms, &devices); });
    if (!read) {
        showFailure(QMessageBox::Information, tr("Invalid Project"), tr("The specified project could not be loaded:"),
                    errors);
        return;
    }
    QMap<QString, QString> mapping;
    if (!devices.isEmpty()) {
        project::import::DeviceMappingDialog mappingDialog(devices, *project, this);
        if (mappingDialog.exec() != QDialog::Accepted)
            return;
        mapping = mappingDialog.getMapping();
    }
    project::import::SdfDialog choice(subprograms, devices, mapping, this);
    if (choice.exec() == QDialog::Accepted)
        project->importSDFsIntoProject(file, choice.getSelection(), mapping);
}

} // namespace tolvane::gui
