#pragma once

// What the main window's tests share: the program's services started from the
// build tree's installation, a window whose file dialogs and message boxes the
// test answers and records, its other dialogs run with their own exec and
// worked as a user would, and a directory for files.

#include "../../../gui/shell/startup/tests/StartedProgram.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/Actions.h"
#include "tolvane/gui/MainWindow.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/View.h"
#include "util/PluginLoader.h"
#include "zeb_qt_testing/ModalDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSettings>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace mainwindow_testing {

// A message box the window showed.
struct Box {
    QMessageBox::Icon icon;
    QWidget* parent;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

// A file dialog the window showed.
struct FileDialog {
    QWidget* parent;
    QString caption;
    QString directory;
    QString filters;
    QString selectedFilter;
};

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_program = std::make_unique<startup_testing::StartedProgram>("en");
    }
    static void TearDownTestSuite() { s_program.reset(); }

    MainWindowTest() {
        QSettings settings;
        for (const char* key : {"MainWindow", "General/showTemplateSelector", "fileHistory", "projectdir"})
            settings.remove(QString::fromLatin1(key));
        settings.setValue("loadDirectory", path(""));
    }
    ~MainWindowTest() override { m_window.reset(); }

    tolvane::gui::MainWindowPrompts prompts() {
        tolvane::gui::MainWindowPrompts answered;
        const auto fileDialog = [this](QWidget* parent, const QString& caption, const QString& directory,
                                       const QString& filters, QString* selectedFilter) {
            m_fileDialogs.push_back(
                {parent, caption, directory, filters, selectedFilter ? *selectedFilter : QString()});
            if (m_files.empty())
                return QString();
            const QString file = m_files.front();
            m_files.pop_front();
            return file;
        };
        answered.openFile = fileDialog;
        answered.saveFile = fileDialog;
        answered.message = [this](QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                  const QString& text, QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton defaultButton) {
            m_boxes.push_back({icon, parent, title, text, buttons, defaultButton});
            if (m_answers.empty())
                return defaultButton == QMessageBox::NoButton ? QMessageBox::Cancel : defaultButton;
            const auto answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        };
        answered.demonstrationProjects = [this](QWidget* window,
                                                const tolvane::gui::TemplateSelector::OpenFile& open) {
            EXPECT_EQ(window, m_window.get());
            // As a modal chooser would, it lets the queued layout come back first.
            settle();
            ++m_demonstrationOffers;
            if (!m_demonstrationChoice.isEmpty())
                open(m_demonstrationChoice);
        };
        answered.errorBox = [this](QWidget* window, const QString& text) {
            EXPECT_EQ(window, m_window.get());
            m_errorBoxes << text;
        };
        return answered;
    }

    tolvane::gui::MainWindow& window() {
        if (!m_window)
            m_window = std::make_unique<tolvane::gui::MainWindow>(prompts());
        return *m_window;
    }
    // The window as the program starts it: a new project and the stored layout.
    tolvane::gui::MainWindow& startedWindow() {
        window().startWithNewProject();
        settle();
        return *m_window;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static tolvane::project::Project* project() {
        return tolvane::project::Manager::singleton().activeProject();
    }
    tolvane::project::View* view() const {
        return qobject_cast<tolvane::project::View*>(m_window->centralWidget());
    }
    static tolvane::Actions& actions() { return tolvane::Actions::singleton(); }
    static QString application() { return QCoreApplication::applicationName(); }
    QString path(const char* name) const {
        return QString::fromStdString((m_directory.path() / name).string());
    }
    static QString demonstrationProject(const char* name) {
        return QString::fromStdString(
            (testing_support::stagedDataDir() / "examples" / "Trenvik Vesk" / name).string());
    }

    // What the window asked and what the test answers.
    std::deque<QMessageBox::StandardButton> m_answers;
    std::vector<Box> m_boxes;
    std::deque<QString> m_files;
    std::vector<FileDialog> m_fileDialogs;
    // The class names of the modal dialogs shown.
    QStringList m_dialogs;
    // Works a modal dialog as a user would and closes it; without it every
    // dialog is rejected as soon as it runs.
    std::function<void(QDialog&)> m_driveDialog;
    zeb_qt_testing::ModalDialogs m_modalDialogs{[this](QDialog& dialog) {
        m_dialogs << QString::fromLatin1(dialog.metaObject()->className());
        if (m_driveDialog)
            m_driveDialog(dialog);
        else
            dialog.reject();
    }};
    int m_demonstrationOffers = 0;
    QString m_demonstrationChoice;
    QStringList m_errorBoxes;

    testing_support::TemporaryDirectory m_directory;
    std::unique_ptr<tolvane::gui::MainWindow> m_window;

    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;
};

} // namespace mainwindow_testing
