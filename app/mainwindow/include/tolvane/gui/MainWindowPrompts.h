#pragma once

#include "tolvane/gui/ErrorBoxes.h"
#include "tolvane/gui/TemplateSelector.h"
#include "zeb/qt/FileDialogs.h"

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace tolvane::gui {

// The file dialogs and message boxes the main window shows, and the chooser of
// demonstration projects, replaceable so that a test answers them without a
// modal event loop. The window's other dialogs run with their own exec.
struct MainWindowPrompts {
    using FileDialog = zeb::qt::FileDialog;
    using MessageBox = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)>;

    FileDialog openFile;
    FileDialog saveFile;
    MessageBox message;
    // Offers the demonstration projects over the window.
    std::function<void(QWidget* window, const TemplateSelector::OpenFile& open)> demonstrationProjects;
    // Shows an error box of the log; empty for the standard box.
    ErrorBoxes::ShowBox errorBox;

    // Qt's own dialogs and boxes.
    static MainWindowPrompts standard();
};

} // namespace tolvane::gui
