#include "tolvane/componentlibrary/LibraryWidget.h"

#include "../../startup/tests/StartedProgram.h"
#include "BigEndian.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "testing/CapturedLog.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/HelpSystem.h"
#include "tolvane/componentlibrary/AddMenu.h"
#include "tolvane/componentlibrary/Buttons.h"
#include "tolvane/componentlibrary/DragActorDescriptor.h"
#include "tolvane/componentlibrary/Filter.h"
#include "tolvane/componentlibrary/ItemProxy.h"
#include "tolvane/componentlibrary/Library.h"
#include "tolvane/componentlibrary/LibraryController.h"
#include "tolvane/componentlibrary/TreeView.h"
#include "tolvane/device/DeviceTypeRegistry.h"
#include "tolvane/gui/RenameDialog.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "util/XmlSerializer.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <xercesc/dom/DOMDocument.hpp>

namespace {

using tolvane::componentlibrary::Buttons;
using tolvane::componentlibrary::DragActorDescriptor;
using tolvane::componentlibrary::LibraryWidget;
using tolvane::componentlibrary::TreeView;
using tolvane::project::Project;

// The dataflow controller's part: the project's first subprogram, its
// devices as the project has them.
class PaneController : public tolvane::componentlibrary::LibraryController {
public:
    explicit PaneController(Project& project) : m_project(project) {}

    qint32 libraryHandle() const override { return m_handle; }
    std::shared_ptr<orvogen::sdf::Model> subprogram() const override {
        return orvogen::model::Project::sdfModelFromIterator(m_project.orvogenProject()->getSDFModelsBegin());
    }
    bool isDebugging() const override { return m_project.getMode() == Project::DebuggingMode; }
    QString deviceName(const orvogen::device::model::DeviceInstance& instance) const override {
        for (const auto& device : m_project.devices())
            if (device->deviceInstance().get() == &instance)
                return device->name();
        return instance.instanceName().toQString();
    }

private:
    Project& m_project;
    const qint32 m_handle = tolvane::componentlibrary::newControllerHandle();
};

// Runs `answer` on the popup menu or modal dialog that the action opens.
template <class Window> void answer(const std::function<void()>& action, std::function<void(Window&)> reply) {
    auto answered = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [answered, reply] {
        QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::activeModalWidget();
        if (auto* typed = qobject_cast<Window*>(window)) {
            *answered = true;
            reply(*typed);
        }
    });
    action();
    EXPECT_TRUE(*answered) << "nothing was shown";
}

// A new project's pane, as a dataflow tab shows it, with the installation
// of the build tree started once for all.
class LibraryPane : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_program = std::make_unique<startup_testing::StartedProgram>("en"); }
    static void TearDownTestSuite() { s_program.reset(); }
    static inline std::unique_ptr<startup_testing::StartedProgram> s_program;

    LibraryPane() {
        std::vector<std::shared_ptr<orvogen::device::model::DeviceInstance>> instances;
        for (const auto& device : m_project->devices())
            instances.push_back(device->deviceInstance());
        m_library.reload(instances);
        QObject::connect(
            m_project.get(), &Project::deviceAdded, &m_library,
            [this](tolvane::project::Device* device) { m_library.addDevice(device->deviceInstance()); });
        QObject::connect(
            m_project.get(), &Project::deviceRemoved, &m_library,
            [this](tolvane::project::Device* device) { m_library.removeDevice(device->deviceInstance()); });
        m_pane = std::make_unique<LibraryWidget>(nullptr, &m_proxy, m_project.get());
        m_pane->resize(420, 520);
        m_pane->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pane.get()));
    }

    TreeView& tree() const { return *m_pane->treeView(); }
    Buttons& buttons() const { return *m_pane->buttons(); }

    // The entry of that text below the parent, as the pane shows it.
    QModelIndex entry(const QString& text, const QModelIndex& parent = QModelIndex()) const {
        const auto found =
            m_proxy.match(m_proxy.index(0, 0, parent), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    void click(const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton) const {
        tree().scrollTo(index);
        QTest::mouseClick(tree().viewport(), button, {}, tree().visualRect(index).center());
    }
    QStringList contextMenu(const QModelIndex& index) const {
        QStringList texts;
        answer<QMenu>([&] { click(index, Qt::RightButton); },
                      [&texts](QMenu& menu) {
                          for (QAction* action : menu.actions())
                              texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
                          menu.close();
                      });
        return texts;
    }
    tolvane::project::DevicePtr device(const QString& name) const {
        for (const auto& device : m_project->devices())
            if (device->name() == name)
                return device;
        return nullptr;
    }

    std::unique_ptr<Project> m_project{tolvane::project::Manager::singleton().createNewProject()};
    PaneController m_controller{*m_project};
    tolvane::componentlibrary::Library m_library{m_controller};
    tolvane::componentlibrary::ItemProxy m_proxy{m_library};
    std::unique_ptr<LibraryWidget> m_pane;
};

TEST_F(LibraryPane, SearchShowsTheMatchingBlocksAndFoldsBackWhenCleared) {
    const QModelIndex generic = entry("Generic");
    ASSERT_TRUE(generic.isValid());
    EXPECT_TRUE(tree().isExpanded(generic));
    EXPECT_TRUE(entry("Addition", generic).isValid());

    QSignalSpy terms(m_pane->filter(), &tolvane::componentlibrary::Filter::filterTermChanged);
    QTest::keyClicks(m_pane->filter()->lineEdit(), "ABSOLUTE val");
    ASSERT_TRUE(terms.wait(5000));
    EXPECT_TRUE(entry("Absolute Value", entry("Generic")).isValid());
    EXPECT_FALSE(entry("Addition", entry("Generic")).isValid());
    EXPECT_EQ(m_proxy.rowCount(entry("Generic")), 1);
    zeb_qt_testing::saveScreenshot(*m_pane, "library_pane_search");

    QTest::mouseClick(m_pane->filter()->clearButton(), Qt::LeftButton);
    ASSERT_TRUE(terms.wait(5000));
    EXPECT_TRUE(entry("Addition", entry("Generic")).isValid());
    EXPECT_TRUE(tree().isExpanded(entry("Generic")));
}

// A device that one search left out comes back unfolded when the search is
// cleared, and shows its hits to the next search.
TEST_F(LibraryPane, ADeviceASearchLeftOutComesBackUnfolded) {
    QSignalSpy terms(m_pane->filter(), &tolvane::componentlibrary::Filter::filterTermChanged);
    const auto search = [&](const QString& term) {
        m_pane->filter()->lineEdit()->clear();
        QTest::keyClicks(m_pane->filter()->lineEdit(), term);
        return terms.wait(5000);
    };
    ASSERT_TRUE(entry("Trenvik Vesk").isValid());
    ASSERT_TRUE(search("ABSOLUTE"));
    ASSERT_FALSE(entry("Trenvik Vesk").isValid()) << "the board offers no such block";

    ASSERT_TRUE(search("port pin"));
    ASSERT_TRUE(entry("Trenvik Vesk").isValid());
    EXPECT_TRUE(tree().isExpanded(entry("Trenvik Vesk"))) << "its hits are in sight";

    ASSERT_TRUE(search("ABSOLUTE"));
    QTest::mouseClick(m_pane->filter()->clearButton(), Qt::LeftButton);
    ASSERT_TRUE(terms.wait(5000));
    ASSERT_TRUE(entry("Trenvik Vesk").isValid());
    EXPECT_TRUE(tree().isExpanded(entry("Trenvik Vesk")));
    EXPECT_TRUE(tree().isExpanded(entry("Generic")));
}

struct ButtonState {
    bool enabled;
    QString toolTip;
};

void expectButton(const QPushButton& button, const ButtonState& expected, const char* what) {
    EXPECT_EQ(button.isEnabled(), expected.enabled) << what;
    EXPECT_EQ(button.toolTip(), expected.toolTip) << what;
}

const QString noDevice = "This operation is currently not available, because no device is selected.";
const QString debugging = "This operation is not available during debugging.";

TEST_F(LibraryPane, ButtonsSayWhyTheyCannotActOnTheEntryClicked) {
    const struct {
        const char* entry;
        ButtonState remove;
        ButtonState rename;
    } cases[] = {
        // No device is selected before the first click, and a generic device
        // or a block entry is no device of the project's own.
        {nullptr, {false, noDevice}, {false, noDevice}},
        {"Generic", {false, noDevice}, {false, noDevice}},
        {"Generic/Addition", {false, noDevice}, {false, noDevice}},
        {"Variables",
         {false, "This operation is not available for the variable device."},
         {false, "This operation is not available for the variable device."}},
        {"Trenvik Vesk", {true, "Remove device Trenvik Vesk"}, {true, "Rename device Trenvik Vesk"}},
    };
    for (const auto& testCase : cases) {
        if (testCase.entry) {
            const QStringList path = QString(testCase.entry).split('/');
            QModelIndex index = entry(path.first());
            if (path.size() > 1)
                index = entry(path.last(), index);
            ASSERT_TRUE(index.isValid()) << testCase.entry;
            click(index);
        }
        const char* what = testCase.entry ? testCase.entry : "nothing clicked";
        expectButton(*buttons().removeButton(), testCase.remove, what);
        expectButton(*buttons().renameButton(), testCase.rename, what);
        EXPECT_TRUE(buttons().addButton()->isEnabled()) << what;
    }

    // A block of the board in use keeps the board in the project.
    const auto board = device("Trenvik Vesk")->deviceInstance();
    board->incrementActorVariantGlobalUseCount(util::XmlString("ZEB GmbH Analog Input"));
    QCoreApplication::processEvents();
    expectButton(*buttons().removeButton(),
                 {false, "This operation is currently not available, because the device is in use."},
                 "in use");
    board->decrementActorVariantGlobalUseCount(util::XmlString("ZEB GmbH Analog Input"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(buttons().removeButton()->isEnabled());

    m_project->setMode(Project::DebuggingMode);
    for (const QPushButton* button :
         {buttons().removeButton(), buttons().renameButton(), buttons().addButton()})
        expectButton(*button, {false, debugging}, "debugging");
    zeb_qt_testing::saveScreenshot(*m_pane, "library_pane_debugging");
    m_project->setMode(Project::EditingMode);
    EXPECT_TRUE(buttons().addButton()->isEnabled());
}

TEST_F(LibraryPane, ContextMenusOfferHelpAndTheDevicesActions) {
    const QString help = tolvane::HelpSystem::singleton().helpAction("")->text();
    EXPECT_EQ(contextMenu(entry("Generic")), QStringList({help}));
    const QStringList boardMenu = contextMenu(entry("Trenvik Vesk"));
    ASSERT_GE(boardMenu.size(), 2);
    EXPECT_EQ(boardMenu.mid(0, 2), QStringList({"&Properties...", help}));

    // A block's help falls back from its variant's topic to its type's.
    const QModelIndex addition = entry("Addition", entry("Generic"));
    EXPECT_EQ(contextMenu(addition), QStringList({help}));
    EXPECT_TRUE(
        tolvane::HelpSystem::singleton().helpAction("ZEB GmbH Addition|ZEB GmbH Addition")->isEnabled());

    // The variable device's row offers the project's variable actions.
    const QStringList variables = contextMenu(entry("Variables"));
    EXPECT_EQ(variables,
              QStringList({"&Properties...", help, "-", m_project->addGlobalVariableAction()->text()}));
}

TEST_F(LibraryPane, BlocksAreDraggedWithTheirTypeAndVariant) {
    const QModelIndex addition = entry("Addition", entry("Generic"));
    click(addition);
    std::unique_ptr<QMimeData> data(tree().dragData());
    ASSERT_TRUE(data);
    const auto variants = m_project->orvogenProject()->actorVariantRegistry();
    std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> descriptor;
    for (auto variant = variants->getByIdBegin(); variant != variants->getByIdEnd(); ++variant)
        if (variant->second->getName() == util::XmlString("ZEB GmbH Addition"))
            descriptor = variant->second;
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(
        data->data(DragActorDescriptor::mimeType),
        library_testing::bigEndian({static_cast<quint32>(m_controller.libraryHandle()),
                                    descriptor->getActorTypeId().value(), descriptor->getId().value()}));

    m_project->setMode(Project::DebuggingMode);
    data.reset(tree().dragData());
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->hasFormat(DragActorDescriptor::mimeType));
    m_project->setMode(Project::EditingMode);
}

TEST_F(LibraryPane, RemovesAndRenamesADeviceInOneUndoStepEach) {
    QUndoStack& stack = *m_project->undoStack();
    click(entry("Trenvik Vesk"));
    answer<tolvane::gui::RenameDialog>([&] { QTest::mouseClick(buttons().renameButton(), Qt::LeftButton); },
                                       [](tolvane::gui::RenameDialog& dialog) {
                                           auto* field = dialog.findChild<QLineEdit*>();
                                           QTest::keyClicks(field, "Board 2");
                                           QTest::keyClick(field, Qt::Key_Return);
                                       });
    ASSERT_EQ(stack.count(), 1);
    EXPECT_TRUE(device("Board 2"));
    EXPECT_TRUE(entry("Board 2").isValid());
    stack.undo();
    EXPECT_TRUE(device("Trenvik Vesk"));

    click(entry("Trenvik Vesk"));
    QTest::mouseClick(buttons().removeButton(), Qt::LeftButton);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_FALSE(device("Trenvik Vesk"));
    EXPECT_FALSE(entry("Trenvik Vesk").isValid());
    expectButton(*buttons().removeButton(), {false, noDevice}, "after the removal");
    stack.undo();
    EXPECT_TRUE(device("Trenvik Vesk"));
    EXPECT_TRUE(entry("Trenvik Vesk").isValid());
}

// The Add button's menu as it pops up; `choice` is the text of the entry to
// choose with the keyboard, none to close the menu. Gives the menu's entries.
QStringList addMenu(Buttons& buttons, const QString& choice = QString()) {
    QMenu& menu = *buttons.addMenu();
    menu.popup(buttons.addButton()->mapToGlobal(QPoint(0, buttons.addButton()->height())));
    QStringList texts;
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (!chosen && action->text() == choice)
            chosen = action;
    }
    if (chosen) {
        menu.setActiveAction(chosen);
        QTest::keyClick(&menu, Qt::Key_Return);
    }
    menu.close();
    return texts;
}

// The hidden flags of the board's modules, by instance name.
std::map<std::string, bool> hiddenModules(const orvogen::device::model::DeviceInstance& board) {
    std::map<std::string, bool> hidden;
    for (const auto& [name, module] : board.subdevices())
        hidden[module->instanceName().toStdString()] = module->hidden();
    return hidden;
}

TEST_F(LibraryPane, AddsTheBoardOnceAndShowsItsHiddenModules) {
    QUndoStack& stack = *m_project->undoStack();
    click(entry("Trenvik Vesk"));
    QTest::mouseClick(buttons().removeButton(), Qt::LeftButton);
    ASSERT_FALSE(device("Trenvik Vesk"));

    EXPECT_EQ(addMenu(buttons(), "Trenvik Vesk"), QStringList({"Trenvik Vesk"}));
    EXPECT_EQ(stack.count(), 2);
    const auto board = device("Trenvik Vesk");
    ASSERT_TRUE(board);
    // Only the processor stays hidden.
    std::map<std::string, bool> expected;
    for (const auto& [name, hidden] : hiddenModules(*board->deviceInstance()))
        expected[name] = name == "STM32F103";
    EXPECT_EQ(hiddenModules(*board->deviceInstance()), expected);

    const testing_support::CapturedLog log;
    addMenu(buttons(), "Trenvik Vesk");
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>({"Note: Project already contains Trenvik Vesk"}));

    // The board of a new project shows none of its modules: each is offered.
    stack.undo();
    stack.undo();
    const auto newBoard = device("Trenvik Vesk")->deviceInstance();
    click(entry("Trenvik Vesk"));
    const QStringList offered = addMenu(buttons());
    ASSERT_GE(offered.size(), 3);
    EXPECT_EQ(offered.mid(0, 2), QStringList({"Trenvik Vesk", "-"}));
    const QString module = offered.at(2);
    addMenu(buttons(), module);
    int shown = 0;
    for (const auto& [name, instance] : newBoard->subdevices()) {
        if (!instance->hidden()) {
            ++shown;
            EXPECT_EQ(tolvane::device::DeviceTypeRegistry::singleton().translatedName(
                          instance->deviceType()->getId()),
                      module);
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(addMenu(buttons()).size(), offered.size() - 1);
}

TEST_F(LibraryPane, SavesADeviceTypeAsADescriptionFile) {
    const testing_support::TemporaryDirectory directory;
    const auto generic =
        orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(util::XmlString("Generic"));
    QAction action;
    action.setData(generic->getId().value());
    const auto save = [&](const std::filesystem::path& file) {
        answer<QFileDialog>([&] { buttons().on_saveMenu_triggered(&action); },
                            [&file](QFileDialog& dialog) {
                                if (file.empty()) {
                                    dialog.reject();
                                    return;
                                }
                                dialog.selectFile(QString::fromStdString(file.string()));
                                static_cast<QDialog&>(dialog).accept();
                            });
    };

    const testing_support::CapturedLog log;
    save({});
    EXPECT_TRUE(log.lines().empty());
    const std::filesystem::path file = directory.path() / "generic.xml";
    save(file);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front(), "Note: DeviceType saved to file \"" + file.string() + "\"");
    util::XmlSerializer serializer;
    const auto copy = orvogen::device::model::DeviceTypeRegistry::singleton().loadDeviceType(
        serializer.load(file, false)->getDocumentElement(), file);
    EXPECT_EQ(copy->getXmlId(), util::XmlString("Generic"));
}

} // namespace
