#include "uploader_gui/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace uploader_gui {

Prompts Prompts::standard() {
    Prompts prompts;
    prompts.openFile = [](QWidget* parent, const QString& caption, const QString& directory,
                          const QString& filters, QString* selectedFilter) {
        return QFileDialog::getOpenFileName(parent, caption, directory, filters, selectedFilter);
    };
    prompts.saveFile = [](QWidget* parent, const QString& caption, const QString& directory,
                          const QString& filters, QString* selectedFilter) {
        return QFileDialog::getSaveFileName(parent, caption, directory, filters, selectedFilter);
    };
    prompts.question = [](QWidget* parent, const QString& title, const QString& text) {
        switch (QMessageBox::question(parent, title, text,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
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
