#pragma once

// What the code-generation dialog's tests share: the installation of the
// build tree (platforms, tool chains, uploaders, debuggers, device types), a
// new project as the program makes it, and a dialog whose message boxes the
// test answers.

#include "orvogen/gen/build/ToolChain.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "testing/CoreServices.h"
#include "testing/Installation.h"
#include "tolvane/EditorControllers.h"
#include "tolvane/gui/dialog/CodeGen.h"
#include "tolvane/profile/Profile.h"
#include "tolvane/project/Project.h"
#include "zeb_qt_testing/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <deque>
#include <memory>
#include <vector>

namespace codegen_testing {

// One message box the dialog showed.
struct Shown {
    QMessageBox::Icon icon;
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// The dialog with its prompts answered from queues; an unexpected prompt
// is answered with the box's default (or No) and recorded all the same.
class AnsweredCodeGen : public tolvane::gui::dialog::CodeGen {
public:
    using CodeGen::CodeGen;

    std::vector<Shown> shown;
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<QString> questions;
    std::deque<int> disableOrAbortAnswers;
    QString chosenDirectory;
    // Where the file dialog opened.
    QString browsedFrom;

    template <class Widget> Widget* widget(const char* name) const {
        auto* found = findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QCheckBox* box(const char* name) const { return widget<QCheckBox>(name); }
    QComboBox* list(const char* name) const { return widget<QComboBox>(name); }
    QPushButton* button(const char* name) const { return widget<QPushButton>(name); }
    QString log() const { return widget<QTextEdit>("logView")->toPlainText(); }

    // Every prompt so far, for failure messages.
    std::string prompts() const {
        std::string texts;
        for (const auto& box : shown)
            texts += "[box] " + box.text.toStdString() + "\n";
        for (const auto& question : questions)
            texts += "[question] " + question.toStdString() + "\n";
        return texts;
    }

    // Entries of a list, as shown.
    QStringList entries(const char* name) const {
        QStringList texts;
        const QComboBox* combo = list(name);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

protected:
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString&, const QString& text,
                                    QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override {
        shown.push_back({icon, text, defaultButton});
        if (answers.empty())
            return defaultButton == QMessageBox::NoButton ? QMessageBox::No : defaultButton;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int askDisableOrAbort(const QString& text) override {
        questions.push_back(text);
        if (disableOrAbortAnswers.empty())
            return 1;
        const int answer = disableOrAbortAnswers.front();
        disableOrAbortAnswers.pop_front();
        return answer;
    }
    QString askForDirectory(const QString& start) override {
        browsedFrom = start;
        return chosenDirectory;
    }
};

// Clicks a check box where a user would.
inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// The installation, started by a suite that needs it when nothing runs (a
// suite of the program's start-up stops it) and ended after the last test,
// before the plug-in libraries are unloaded.
class Installation : public ::testing::Environment {
public:
    static void start() {
        if (testing_support::CoreServices::running())
            return;
        testing_support::CoreServices::start(
            [] {
                testing_support::startInstallation();
                orvogen::sim::DebuggerRegistry::loadDebuggers(testing_support::installed("debuggersdir"));
            },
            [] { orvogen::singletons_done(); });
    }
    void TearDown() override { testing_support::CoreServices::stop(); }
};

class CodeGenTest : public zeb_qt_testing::SettingsTest {
protected:
    static void SetUpTestSuite() {
        Installation::start();
        tolvane::project::Project::setProgramControllers(std::make_shared<tolvane::EditorControllers>());
    }
    static void TearDownTestSuite() { tolvane::project::Project::setProgramControllers(nullptr); }

    CodeGenTest() { m_project.createPlainProject(); }

    std::unique_ptr<AnsweredCodeGen>
    makeDialog(std::shared_ptr<tolvane::profile::Profile> profile = nullptr) {
        auto dialog = std::make_unique<AnsweredCodeGen>(nullptr, &m_project, std::move(profile));
        dialog->show();
        return dialog;
    }

    static std::shared_ptr<orvogen::gen::build::ToolChain> boardToolChain() {
        return orvogen::gen::build::ToolChainRegistry::singleton().getToolChain(
            util::XmlString("cortex-m3-arm-gcc-TrenvikVesk"));
    }

    util::XmlSerializer m_running;
    tolvane::project::Project m_project;
};

// Sets one configuration variable of a registered tool chain while it lives.
class ToolChainVariable {
public:
    ToolChainVariable(std::shared_ptr<orvogen::gen::build::ToolChain> toolChain, const std::string& name,
                      const std::string& value)
        : m_toolChain(std::move(toolChain)), m_saved(m_toolChain->getConfig()) {
        util::Config changed = m_saved;
        changed.setValue(name, value);
        m_toolChain->setConfig(changed);
    }
    ~ToolChainVariable() { m_toolChain->setConfig(m_saved); }
    ToolChainVariable(const ToolChainVariable&) = delete;
    ToolChainVariable& operator=(const ToolChainVariable&) = delete;

private:
    const std::shared_ptr<orvogen::gen::build::ToolChain> m_toolChain;
    const util::Config m_saved;
};

} // namespace codegen_testing
