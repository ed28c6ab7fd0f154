#include "tolvane/gui/menu/File.h"

#include "tolvane/Actions.h"
#include "tolvane/project/Manager.h"
#include "zeb/qt/FileHistory2.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::gui::menu {

File::File(QWidget* parent) : QMenu(parent), m_import(new QMenu(this)), m_export(new QMenu(this)) {
    Actions& actions = Actions::singleton();
    addActions({&actions.newProjectAction, &actions.openAction, &actions.saveAction, &actions.saveAsAction});
    addSeparator();
    addAction(&actions.closeTabAction);
    addSeparator();
    addAction(&actions.settingsAction);
    addSeparator();
    m_import->addAction(&actions.importSdfAction);
    addMenu(m_import);
    m_export->addActions({&actions.exportProgramAction, &actions.exportProjectAction});
    addMenu(m_export);
    addSeparator();
    addMenu(zeb::qt::FileHistory2::singleton().menu());
    addSeparator();
    addAction(&actions.quitAction);

    connect(this, &QMenu::aboutToShow, this, &File::on_aboutToShow);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &File::translate);
    translate();
}

void File::translate() {
    setTitle(tr("&Project"));
    m_import->setTitle(tr("&Import"));
    m_export->setTitle(tr("&Export"));
}

void File::on_aboutToShow() {
    const bool hasProject = project::Manager::singleton().activeProject() != nullptr;
    m_import->setEnabled(hasProject);
    m_export->setEnabled(hasProject);
}

} // namespace tolvane::gui::menu
