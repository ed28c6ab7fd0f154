/*
 * Assembles the preferences dialog from a general and a code-generation page, and renews the
 * window title whenever translate() runs.
 */
#include "tolvane/gui/option/Dialog.h"

#include "tolvane/gui/option/Codegen.h"
#include "tolvane/gui/option/General.h"

#include <QCoreApplication>

namespace tolvane::gui::option {

Dialog::Dialog(QWidget* parent, QAction* action) : zeb::qt::gui::option::Dialog(parent, action) {
    addPage(new General, addDir("tolvane::gui::option::Dialog",
                                QT_TRANSLATE_NOOP("tolvane::gui::option::Dialog", "General")));
    addPage(new Codegen, addDir("tolvane::gui::option::Codegen",
                                QT_TRANSLATE_NOOP("tolvane::gui::option::Codegen", "Execution")));
    // No constructor of the base class can reach this override, so the first title is set here.
    translate();
}

void Dialog::translate() {
    setWindowTitle(tr("Preferences"));
    zeb::qt::gui::option::Dialog::translate();
}

} // namespace tolvane::gui::option
