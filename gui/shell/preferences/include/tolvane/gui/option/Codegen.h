#pragma once

#include "zeb/qt/gui/option/Page.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tolvane::gui::option {

// Where generated code goes: the user's own cache folder, or a directory of
// the user's ("CodeGeneration/useTemporaryDirectory",
// "CodeGeneration/codegenDirectory"), which may name environment variables as
// ${NAME}.
class Codegen : public zeb::qt::gui::option::Page {
    Q_OBJECT

public:
    Codegen();

    // Writes both settings, then refuses a directory of the user's that is not
    // valid or does not exist; the settings stay written.
    bool finish() override;

    // The path with every ${NAME} replaced by the variable's value. Paths are
    // UTF-8 throughout, so every character survives.
    static QString expandEnvironmentVariables(const QString& path);
    // False when the path holds one of refusedPathCharacters, which some
    // compilers and build tools cannot cope with in a directory name.
    static bool isAcceptablePath(const QString& path);
    // The characters isAcceptablePath refuses, as the messages list them.
    static const QStringList& refusedPathCharacters();

protected:
    // Asks the user for an existing directory; empty when cancelled.
    virtual QString askForDirectory();
    // A message box with the application's name as title and a single Ok.
    virtual void showMessage(QMessageBox::Icon icon, const QString& text);

private slots:
    void on_useTemporaryDirectory_toggled(bool useTemporaryDirectory);
    void on_browseButton_clicked();
    void translate();

private:
    QGroupBox* m_groupBox;
    QCheckBox* m_useTemporaryDirectory;
    QPushButton* m_browseButton;
    QLineEdit* m_directory;
};

} // namespace tolvane::gui::option
