// The dialogs opened from the window, and the edit commands that serve the
// message dock as well as the editors.

#include "tolvane/Actions.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/gui/dialog/About.h"
#include "tolvane/gui/option/Dialog.h"
#include "zeb/qt/log/View.h"

#include <QApplication>
#include <QTextCursor>

namespace tolvane::gui {

namespace {

// The message dock's text when it has the keyboard focus.
zeb::qt::log::View* focusedLogView() {
    return qobject_cast<zeb::qt::log::View*>(QApplication::focusWidget());
}

} // namespace

void MainWindow::on_aboutDialog_triggered() {
    dialog::About about(this);
    about.exec();
}

// The preferences dialog deletes itself when it closes: it lives on the heap,
// and nothing touches it once exec has returned.
void MainWindow::on_options_triggered() {
    (new option::Dialog(this, &Actions::singleton().options))->exec();
}

void MainWindow::on_showTemplateSelectorAction_triggered() {
    m_prompts.demonstrationProjects(this, [this](const QString& file) { openFileIfSaved(file); });
}

void MainWindow::on_copyGlobalAction_triggered() {
    if (zeb::qt::log::View* log = focusedLogView())
        log->copy();
    else
        Actions::singleton().copyAction.trigger();
}

void MainWindow::on_selectAllGlobalAction_triggered() {
    if (zeb::qt::log::View* log = focusedLogView())
        log->selectAll();
    else
        Actions::singleton().selectAllAction.trigger();
}

void MainWindow::on_clearSelectionGlobalAction_triggered() {
    if (zeb::qt::log::View* log = focusedLogView()) {
        QTextCursor cursor = log->textCursor();
        cursor.clearSelection();
        log->setTextCursor(cursor);
    } else {
        Actions::singleton().clearSelectionAction.trigger();
    }
}

} // namespace tolvane::gui
