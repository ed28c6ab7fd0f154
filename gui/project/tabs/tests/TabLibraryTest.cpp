// The library pane of a subprogram's tab follows the project: a device renamed
// through the pane's own dialog, a board connecting and disconnecting, blocks
// dropped from the pane into the schematic and taken back by undo. What the
// pane shows is read from the model its tree view paints, and every change
// must reach the view as a dataChanged of the rows it repaints.

#include "../../../shell/startup/tests/StartedProgram.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "tolvane/componentlibrary/Buttons.h"
#include "tolvane/componentlibrary/Filter.h"
#include "tolvane/componentlibrary/LibraryItems.h"
#include "tolvane/componentlibrary/LibraryWidget.h"
#include "tolvane/componentlibrary/TreeView.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/SDFView.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/schematic/View.h"
#include "zeb_qt_testing/Application.h"
#include "zeb_qt_testing/ModalDialogs.h"

#include <QApplication>
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include <memory>

namespace tab_library_testing {
namespace {

using tolvane::componentlibrary::VariantNameRole;
using tolvane::project::Manager;
using tolvane::project::Project;

// A bound only: every wait ends as soon as its state is there.
constexpr int patience = 10000;

class TabLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    TabLibrary() {
        m_controller = std::dynamic_pointer_cast<tolvane::sdf::model::Model>(m_project->sdfModels().value(0));
        EXPECT_TRUE(m_controller);
        m_tabs = std::make_unique<QTabWidget>();
        m_tab = new tolvane::project::SDFView(nullptr, m_controller);
        m_tabs->addTab(m_tab, "Step1");
        m_tabs->resize(1100, 700);
        Manager::singleton().setActiveProject(m_project.get());
        m_tabs->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_tabs.get()));
    }
    ~TabLibrary() override {
        m_tabs.reset();
        Manager::singleton().setActiveProject(nullptr);
    }

    tolvane::componentlibrary::TreeView& tree() const { return *m_tab->library()->treeView(); }
    const QAbstractItemModel& pane() const { return *tree().model(); }

    QModelIndex deviceEntry(const QString& name) const {
        const auto found = pane().match(pane().index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    // The entry of the unit variant anywhere in the pane, in that column.
    QModelIndex variantEntry(const char* variant, int column = 0) const {
        const auto found = pane().match(pane().index(0, 0), VariantNameRole, QString(variant), 1,
                                        Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first().siblingAtColumn(column);
    }
    // "Available" and "Used" as the pane shows them.
    QStringList counts(const char* variant) const {
        return {variantEntry(variant, 1).data().toString(), variantEntry(variant, 2).data().toString()};
    }
    bool draggable(const char* variant) const {
        return pane().flags(variantEntry(variant)).testFlag(Qt::ItemIsDragEnabled);
    }
    bool grayed(const char* variant) const {
        const QVariant colour = variantEntry(variant).data(Qt::ForegroundRole);
        return colour.isValid() && colour.value<QBrush>().color() == QColor(Qt::gray);
    }

    // The block of the pane's entry dragged into the schematic and dropped there.
    void dropBlock(const char* variant, const QPoint& at) {
        std::unique_ptr<QMimeData> data(pane().mimeData({variantEntry(variant)}));
        ASSERT_TRUE(data);
        QWidget& viewport = *m_tab->schematicView()->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &enter);
        ASSERT_TRUE(enter.isAccepted()) << variant;
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &drop);
    }

    std::unique_ptr<Project> m_project{Manager::singleton().createNewProject()};
    std::shared_ptr<tolvane::sdf::model::Model> m_controller;
    std::unique_ptr<QTabWidget> m_tabs;
    tolvane::project::SDFView* m_tab = nullptr;
};

// How many of the spied dataChanged ranges cover the entry.
int timesAnnounced(const QSignalSpy& changes, const QModelIndex& entry) {
    int times = 0;
    for (const QList<QVariant>& change : changes) {
        const auto first = change.at(0).value<QModelIndex>();
        const auto last = change.at(1).value<QModelIndex>();
        times += first.parent() == entry.parent() && first.row() <= entry.row() && entry.row() <= last.row() &&
                 first.column() <= entry.column() && entry.column() <= last.column();
    }
    return times;
}

bool announced(const QSignalSpy& changes, const QModelIndex& entry) {
    return timesAnnounced(changes, entry) > 0;
}

TEST_F(TabLibrary, ADeviceRenamedThroughThePaneShowsItsNewNameAndItsOldOneOnUndo) {
    QSignalSpy changes(&pane(), &QAbstractItemModel::dataChanged);
    const QModelIndex boardRow = deviceEntry("Trenvik Vesk");
    ASSERT_TRUE(boardRow.isValid());
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualRect(boardRow).center());
    zeb_qt_testing::ModalDialogs dialogs([](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>();
        field->selectAll();
        QTest::keyClicks(field, "Board 2");
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::mouseClick(m_tab->library()->buttons()->renameButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(boardRow.data().toString(), "Board 2");
    EXPECT_TRUE(announced(changes, boardRow)) << "the view keeps painting the old name";
    tree().scrollTo(boardRow);
    zeb_qt_testing::saveScreenshot(*m_tabs, "tab_library_renamed_board");

    changes.clear();
    m_project->undoStack()->undo();
    EXPECT_EQ(boardRow.data().toString(), "Trenvik Vesk");
    EXPECT_TRUE(announced(changes, boardRow));
}

// The pane's label and buttons whose texts are shown narrower than they need.
QStringList cutTexts(const tolvane::componentlibrary::LibraryWidget& library) {
    QStringList cut;
    const auto* label = library.filter()->findChild<QLabel*>();
    if (label->width() < label->sizeHint().width())
        cut << label->text();
    const auto* buttons = library.buttons();
    for (const QPushButton* button : {buttons->addButton(), buttons->renameButton(), buttons->removeButton()})
        if (button->width() < button->sizeHint().width())
            cut << button->text();
    return cut;
}

// In German the pane names its own devices in German; the board keeps its
// name. The pane widens for its longer texts once the window has laid itself
// out anew, and then cuts none of them.
TEST_F(TabLibrary, TheGenericAndVariableDevicesAreNamedInTheUsersLanguage) {
    zeb_qt_testing::useLanguage(QStringLiteral("de"));
    const QStringList names = {deviceEntry("Allgemein").data().toString(),
                               deviceEntry("Variablen").data().toString(),
                               deviceEntry("Trenvik Vesk").data().toString()};
    tree().expand(deviceEntry("Allgemein"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return cutTexts(*m_tab->library()).isEmpty(); }, patience))
        << cutTexts(*m_tab->library()).join(", ").toStdString();
    zeb_qt_testing::saveScreenshot(*m_tabs, "tab_library_de");
    zeb_qt_testing::useLanguage(QStringLiteral("en"));
    EXPECT_EQ(names, QStringList({"Allgemein", "Variablen", "Trenvik Vesk"}));
}

// The board's rows and those below it are painted anew when it connects or
// disconnects: their colour and drag state follow its connection.
TEST_F(TabLibrary, TheBoardsRowsAreRepaintedWhenItsConnectionChanges) {
    orvogen::device::model::DeviceInstance* board = nullptr;
    for (const auto& device : m_project->devices())
        if (device->name() == "Trenvik Vesk")
            board = device->deviceInstance().get();
    ASSERT_TRUE(board);
    for (const bool connecting : {false, true}) {
        QSignalSpy changes(&pane(), &QAbstractItemModel::dataChanged);
        if (connecting)
            board->connected();
        else
            board->disconnected();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return announced(changes, deviceEntry("Trenvik Vesk")) &&
                       announced(changes, variantEntry("ZEB GmbH Temperature Sensor"));
            },
            patience))
            << (connecting ? "connected" : "disconnected");
    }
}

// The board has one temperature sensor, and one port that its port reader and
// writer share.
TEST_F(TabLibrary, CountsFollowTheBlocksDroppedUndoneAndRedone) {
    const char* sensor = "ZEB GmbH Temperature Sensor";
    const char* reader = "ZEB GmbH Port Reader";
    const char* writer = "ZEB GmbH Port Writer";
    ASSERT_TRUE(draggable(sensor)) << "the simulated board is connected";
    EXPECT_EQ(counts(sensor), QStringList({"1", "0"}));
    EXPECT_EQ(counts(writer), QStringList({"1", "0"}));
    QUndoStack& stack = *m_project->undoStack();

    QSignalSpy changes(&pane(), &QAbstractItemModel::dataChanged);
    ASSERT_NO_FATAL_FAILURE(dropBlock(sensor, QPoint(200, 150)));
    ASSERT_NO_FATAL_FAILURE(dropBlock(reader, QPoint(200, 300)));
    ASSERT_EQ(m_controller->actorItems().size(), 2);
    const auto used = [&] {
        return !draggable(sensor) && announced(changes, variantEntry(sensor, 1)) &&
               announced(changes, variantEntry(sensor, 2)) && announced(changes, variantEntry(writer, 1));
    };
    ASSERT_TRUE(QTest::qWaitFor(used, patience)) << counts(sensor).join(u' ').toStdString();
    EXPECT_EQ(counts(sensor), QStringList({"0", "1"}));
    EXPECT_TRUE(grayed(sensor));
    EXPECT_EQ(counts(reader), QStringList({"0", "1"}));
    EXPECT_EQ(counts(writer), QStringList({"0", "0"})) << "the port is taken";
    EXPECT_FALSE(draggable(writer));
    tree().scrollTo(variantEntry(sensor, 2));
    zeb_qt_testing::saveScreenshot(*m_tabs, "tab_library_sensor_used");

    changes.clear();
    stack.undo();
    stack.undo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return draggable(sensor) && draggable(writer); }, patience));
    EXPECT_TRUE(announced(changes, variantEntry(sensor, 1)));
    EXPECT_EQ(counts(sensor), QStringList({"1", "0"}));
    EXPECT_EQ(counts(writer), QStringList({"1", "0"}));
    EXPECT_FALSE(grayed(sensor));

    changes.clear();
    stack.redo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !draggable(sensor); }, patience));
    EXPECT_TRUE(announced(changes, variantEntry(sensor, 2)));
    EXPECT_EQ(counts(sensor), QStringList({"0", "1"}));
}

// Pastes of many blocks of one variant, their undo and their redo: the pane
// counts the variant once a step and repaints its rows once, not per block.
TEST_F(TabLibrary, ManyBlocksOfAVariantAreCountedOnceAStep) {
    const char* addition = "ZEB GmbH Addition";
    ASSERT_NO_FATAL_FAILURE(dropBlock(addition, QPoint(200, 150)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counts(addition).at(1) == "1"; }, patience));
    m_controller->copy({m_controller->actorItems().first()->index()}, {}, {});
    QUndoStack& stack = *m_project->undoStack();
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* used;
    };
    const std::vector<Step> steps{
        {"40 pastes", [&] { for (int paste = 0; paste < 40; ++paste) m_controller->paste(); }, "41"},
        {"their undo", [&] { for (int paste = 0; paste < 40; ++paste) stack.undo(); }, "1"},
        {"their redo", [&] { for (int paste = 0; paste < 40; ++paste) stack.redo(); }, "41"}};
    for (const Step& step : steps) {
        QSignalSpy changes(&pane(), &QAbstractItemModel::dataChanged);
        step.run();
        EXPECT_TRUE(QTest::qWaitFor([&] { return counts(addition).at(1) == step.used; }, patience))
            << step.what << ": " << counts(addition).join(u' ').toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(timesAnnounced(changes, variantEntry(addition, 2)), 1) << step.what;
    }
}

} // namespace
} // namespace tab_library_testing
