// The program's whole road through its main window, as a user takes it: a
// demonstration opened, simulated for a few periods with its values changing
// in the editor, stopped, then generated, built for the board and uploaded
// into the simulated board, and the window closed.

#include "../../codegen/tests/SimulatedBoard.h"
#include "MainWindowFixture.h"
#include "orvogen/model/Project.h"
#include "orvogen/sim/ExecutionState.h"
#include "testing/TestOutput.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/sdf/schematic/Model.h"
#include "tolvane/sdf/schematic/ValueItem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using mainwindow_testing::MainWindowTest;
using State = orvogen::sim::ExecutionState;

// Every value box of the tab's drawing, in the scene's order.
QString valuesShown(const tolvane::project::SDFView& tab) {
    QStringList texts;
    for (QGraphicsItem* item : tab.model()->items()) {
        if (const auto* value = dynamic_cast<const tolvane::sdf::schematic::ValueItem*>(item))
            texts << value->text();
    }
    return texts.join(u'|');
}

TEST_F(MainWindowTest, ADemonstrationIsSimulatedThenBuiltAndUploadedToTheBoard) {
    const codegen_testing::SimulatedBoard board(m_directory.path() / "flash.bin");
    auto& w = window();
    w.show();
    w.openFile(demonstrationProject("blinky.trvx"));
    settle();
    ASSERT_EQ(project()->copiedFrom().absoluteFilePath(),
              QFileInfo(demonstrationProject("blinky.trvx")).absoluteFilePath());
    const auto core = project()->orvogenProject();
    view()->on_raiseView(orvogen::model::Project::sdfModelFromIterator(core->getSDFModelsBegin()), true);
    const auto* tab = qobject_cast<tolvane::project::SDFView*>(view()->currentWidget());
    ASSERT_NE(tab, nullptr);

    // Simulated: the LED's value flips from period to period.
    actions().modeSimulationAction.trigger();
    actions().startAllAction.trigger();
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), State::Running, 20000);
    const QString before = valuesShown(*tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return valuesShown(*tab) != before; }, 20000)) << before.toStdString();
    actions().terminateGlobalAction.trigger();
    QTRY_COMPARE_WITH_TIMEOUT(project()->executionState(), State::Terminated, 20000);

    // Generated, built and uploaded through the code-generation dialog.
    const std::filesystem::path output = m_directory.path() / "out";
    std::filesystem::create_directories(output);
    QString log;
    m_driveDialog = [&](QDialog& dialog) {
        auto* directory = dialog.findChild<QLineEdit*>("outputDirectoryEdit");
        if (!directory) {
            dialog.reject();
            return;
        }
        directory->clear();
        QTest::keyClicks(directory, QString::fromStdString(output.string()));
        emit directory->editingFinished();
        EXPECT_TRUE(dialog.findChild<QCheckBox*>("uploadCheckBox")->isChecked());
        // No debugging afterwards: the simulated board speaks no Modbus.
        dialog.findChild<QCheckBox*>("debugCheckBox")->setChecked(false);
        QTest::mouseClick(dialog.findChild<QPushButton*>("generateButton"), Qt::LeftButton);
        log = dialog.findChild<QTextEdit*>("logView")->toPlainText();
        // "&Close", as the run leaves it.
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    };
    actions().modeCodeGenerationAction.trigger();
    actions().generateAction.trigger();
    EXPECT_TRUE(m_dialogs.contains("tolvane::gui::dialog::CodeGen")) << m_dialogs.join(u' ').toStdString();
    EXPECT_TRUE(log.contains("Code generation completed successfully.")) << log.toStdString();
    const std::string image = testing_support::readFile(output / "build" / "image.bin");
    ASSERT_FALSE(image.empty()) << log.toStdString();
    EXPECT_EQ(board.flash().substr(0, image.size()), image) << "the board holds the image the build made";
    EXPECT_EQ(project()->executionState(), State::Terminated) << "no debugging was asked for";

    // Closed, the changed modes not saved.
    m_answers = {QMessageBox::Discard};
    actions().quitAction.trigger();
    settle();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
