/*
 * Offers the tab's own insert actions as buttons, so the states and texts the tab gives them show
 * here without further work; the tab must have created the actions before it builds the bar.
 */
#include "tolvane/project/SFCToolBar.h"

#include "tolvane/project/SFCView.h"
#include "tolvane/sfc/schematic/Model.h"
#include "zeb/qt/translation/Manager.h"

namespace tolvane::project {

SFCToolBar::SFCToolBar(SFCView& tab) : QToolBar(&tab) {
    setMovable(false);
    using Scene = sfc::schematic::Model;
    // Five of the seven insert tools: the parallel branches stay off the bar.
    for (const Scene::EditAction code :
         {Scene::InsertStepTransitionBefore, Scene::InsertStepTransitionAfter,
          Scene::InsertAlternativeBranchLeft, Scene::InsertAlternativeBranchRight, Scene::InsertJumpAfter})
        addAction(tab.insertActions()[code]);
    connect(&zeb::qt::translation::Manager::singleton(), &zeb::qt::translation::Manager::languageChanged,
            this, &SFCToolBar::translate);
    // Sets the first title; later ones follow a language change.
    translate();
}

void SFCToolBar::translate() {
    setWindowTitle(tr("Main program tools"));
}

} // namespace tolvane::project
