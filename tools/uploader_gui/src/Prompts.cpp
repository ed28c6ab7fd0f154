/*
 * Builds the prompts from Qt's modal dialogs and message boxes, so that the window gets an Answer
 * instead of a Qt button code.
 */
#include "uploader_gui/Prompts.h"

#include <QMessageBox>

namespace uploader_gui {

Prompts Prompts::standard() {
    Prompts prompts;
    prompts.openFile = zeb::qt::openFileDialog();
    prompts.saveFile = zeb::qt::saveFileDialog();
    prompts.question = [](QWidget* parent, const QString& title, const QString& text) {
        switch (QMessageBox::question(parent, title, text,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Dismissing the box with Escape counts as Cancel too, so an upload question closed that
        // way starts nothing.
        default:
            return Answer::Cancel;
        }
    };
    prompts.warning = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    };
    return prompts;
}

} // namespace uploader_gui
