#include "tolvane/gui/MainWindowPrompts.h"

namespace tolvane::gui {

MainWindowPrompts MainWindowPrompts::standard() {
    MainWindowPrompts prompts;
    prompts.openFile = zeb::qt::openFileDialog();
    prompts.saveFile = zeb::qt::saveFileDialog();
    prompts.message = [](QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
        QMessageBox box(icon, title, text, buttons, parent);
        box.setDefaultButton(defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    prompts.demonstrationProjects = &TemplateSelector::run;
    return prompts;
}

} // namespace tolvane::gui
