#include "tolvane/gui/MainWindowPrompts.h"

#include <QDialog>
#include <QFileDialog>

namespace tolvane::gui {

MainWindowPrompts MainWindowPrompts::standard() {
    MainWindowPrompts prompts;
    prompts.openFile = [](QWidget* parent, const QString& caption, const QString& directory,
                          const QString& filters, QString* selectedFilter) {
        return QFileDialog::getOpenFileName(parent, caption, directory, filters, selectedFilter);
    };
    prompts.saveFile = [](QWidget* parent, const QString& caption, const QString& directory,
                          const QString& filters, QString* selectedFilter) {
        return QFileDialog::getSaveFileName(parent, caption, directory, filters, selectedFilter);
    };
    prompts.message = [](QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
        QMessageBox box(icon, title, text, buttons, parent);
        box.setDefaultButton(defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    prompts.exec = [](QDialog& dialog) { return dialog.exec(); };
    prompts.demonstrationProjects = &TemplateSelector::run;
    return prompts;
}

} // namespace tolvane::gui
