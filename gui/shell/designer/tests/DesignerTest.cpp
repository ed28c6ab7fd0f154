/*
 * Drives the designer window through its buttons, trees and cell editors and compares what it
 * shows and saves with expected texts. The fixture refills the global registry from the test data
 * for each test; the test then opens the window and works on three docked trees: the loaded types,
 * the composed device and the properties. Rows are found by their texts rather than by position.
 * Trees and types are written out as text, so one comparison covers a whole structure. Saved files
 * are read back into a second registry and described in the same way.
 */
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/TypeRegistry.h"
#include "testing/BuildTree.h"
#include "testing/CapturedLog.h"
#include "testing/ExternalCommand.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/device/designer/DesignerWindow.h"
#include "tolvane/device/designer/NewDeviceTreeModel.h"
#include "tolvane/device/designer/PropertiesDelegate.h"
#include "tolvane/device/designer/TreeModel.h"
#include "util/XmlSerializer.h"
#include "zeb_qt_testing/Application.h"
#include "zeb_qt_testing/SignalLog.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using orvogen::device::model::DeviceType;
using CoreDeviceTypes = orvogen::device::model::DeviceTypeRegistry;
using tolvane::device::DeviceTypePtr;
using tolvane::device::designer::DesignerWindow;
using tolvane::device::designer::NewDeviceTreeModel;
using tolvane::device::designer::PropertiesDelegate;
using tolvane::device::designer::TreeModel;

const std::filesystem::path designerData = testing_support::sourceDir() / "gui/shell/designer/tests/data";

CoreDeviceTypes& registry() {
    return CoreDeviceTypes::singleton();
}

// Gives null for an id that is not registered, which the rename test uses to show that an id is
// free.
DeviceTypePtr registered(const char* id) {
    return registry().getByXmlId(util::XmlString(id));
}

// Everything the loader reads of a type that a saved file must keep: flags,
// every variable with its type, default, access and visibility, the
// sub-device entries with their types, plug-ins and GUI information.
std::string describe(const DeviceType& type, const std::string& indent = "") {
    std::ostringstream text;
    text << indent << type.getXmlId().toStdString() << (type.isTopLevel() ? " top" : "") << "\n";
    // The four kinds share one container type, so a single loop can write them. The leading word
    // keeps an input apart from an output of the same name.
    const std::pair<const char*, const DeviceType::VariableTypeContainer*> kinds[] = {
        {"in", &type.inputs()},
        {"out", &type.outputs()},
        {"state", &type.stateVars()},
        {"config", &type.configVars()}};
    for (const auto& [kind, variables] : kinds) {
        // The in-order iterator yields a handle to the map entry, hence the double dereference.
        // The variables are written as they come, so a changed order makes two descriptions
        // differ.
        for (auto entry = variables->beginInOrder(); entry != variables->endInOrder(); ++entry) {
            const auto& variable = *(*entry)->second;
            text << indent << " " << kind << " " << variable.m_name << " "
                 << variable.getType()->getXmlId(false).toStdString() << " = "
                 << variable.getDefaultValue().toString() << (variable.m_hidden ? " hidden" : "")
                 << (variable.m_accessMode == orvogen::model::VariableType::ReadOnly ? " read-only" : "")
                 << "\n";
        }
    }
    for (auto entry = type.getSubdevices().beginInOrder(); entry != type.getSubdevices().endInOrder();
         ++entry) {
        // An entry pairs the sub-device's type with the id it refers to. The two are written
        // separately, as " sub Slot -> Module A" and then, indented by two more spaces, the block
        // of Module A.
        const auto& [subtype, referenceId] = (*entry)->second;
        text << indent << " sub " << (*entry)->first.toStdString() << " -> " << referenceId.toStdString()
             << "\n";
        // An entry without a type still leaves its "sub" line in the text, so a reference that was
        // not resolved shows up in a comparison.
        if (subtype)
            text << describe(*subtype, indent + "  ");
    }
    if (type.getPluginInfo()) {
        for (auto entry = type.getPluginInfo()->begin(); entry != type.getPluginInfo()->end(); ++entry)
            text << indent << " plugin " << util::PluginInfo::typeFromIterator(entry).toStdString() << " "
                 << util::PluginInfo::libraryNameFromIterator(entry).toStdString() << "\n";
    }
    const auto& gui = type.getGuiInfo();
    text << indent << " gui " << gui.m_name.toStdString() << " | " << gui.m_detailedDescription.toStdString()
         << " | " << gui.m_iconFile.toStdString() << "\n";
    return text.str();
}

// Sets up the global registries before a test and clears up the window and the registry after it.
// The window is not opened here, because some tests change the registry or start a log first.
class DesignerTest : public ::testing::Test {
protected:
    DesignerTest() {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(testing_support::stagedDataDir() / "schemas");
        // The type registry is a singleton that outlives a test, so the basic types are loaded
        // once per process; "bool" serves as the sign that this has happened.
        if (!orvogen::model::TypeRegistry::singleton().getType(util::XmlString("bool")))
            orvogen::model::TypeRegistry::loadTypes(testing_support::stagedDataDir() / "config/types.xml");
        // Empties the registry before loading, so ids renamed or types added by an earlier test do
        // not leak into this one.
        registry().init();
        registry().loadDeviceTypes(designerData);
    }
    ~DesignerTest() override {
        // The pointer is null if no window was opened or if it was closed and deleted during the
        // test, so nothing is deleted twice.
        if (m_window)
            delete m_window.data();
        registry().init();
    }

    void open() {
        m_window = DesignerWindow::singleton();
        m_window->resize(900, 600);
        m_window->show();
        // Mouse clicks aim at positions inside the views, which calls for a window that is laid
        // out and on screen. A failed assertion leaves just this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    }

    // Finds a tree by the title of its dock. An unknown title records a failure and gives null, as
    // does a dock whose widget is no tree view, though that case records nothing.
    QTreeView* view(const char* dockTitle) const {
        for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
            if (dock->windowTitle() == QString::fromLatin1(dockTitle))
                return qobject_cast<QTreeView*>(dock->widget());
        }
        ADD_FAILURE() << "no dock " << dockTitle;
        return nullptr;
    }
    QTreeView* loaded() const { return view("Existing Devices"); }
    QTreeView* composed() const { return view("New Device"); }
    QTreeView* properties() const { return view("Properties"); }
    NewDeviceTreeModel* composedModel() const {
        return qobject_cast<NewDeviceTreeModel*>(composed()->model());
    }

    // Clicks the first button with the given text, as a user would, instead of calling the slot
    // behind it. A text that matches no button fails the test.
    void press(const char* button) const {
        for (QPushButton* candidate : m_window->findChildren<QPushButton*>()) {
            if (candidate->text() == QString::fromLatin1(button))
                return QTest::mouseClick(candidate, Qt::LeftButton);
        }
        ADD_FAILURE() << "no button " << button;
    }
    static void click(QTreeView* view, const QModelIndex& index) {
        // Needed before the rectangle is asked for: scrolling opens collapsed parents and brings
        // the row into view, while a hidden row has an empty rectangle. The click goes to the
        // viewport, the widget that receives mouse events for the items.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    // The index of the row whose text (path of texts from the top) is given.
    static QModelIndex row(QAbstractItemModel* model, const QStringList& path,
                           const std::function<QString(const QModelIndex&)>& textOf) {
        // An invalid index stands for the root, so the first text is looked up among the top-level
        // rows. For {"New Device", "Module B"} the second round then searches the children of "New
        // Device".
        QModelIndex current;
        for (const QString& text : path) {
            QModelIndex found;
            // The search stops at the first match, so among rows with equal texts the upper one is
            // returned.
            for (int r = 0; r < model->rowCount(current) && !found.isValid(); ++r) {
                if (textOf(model->index(r, 0, current)) == text)
                    found = model->index(r, 0, current);
            }
            // A text without a match ends the walk with a recorded failure and an invalid index,
            // which would otherwise be taken for the root in the next round.
            if (!found.isValid()) {
                ADD_FAILURE() << "no row " << path.join(" / ").toStdString();
                return {};
            }
            current = found;
        }
        return current;
    }
    QModelIndex loadedRow(const QStringList& path) const {
        return row(loaded()->model(), path, [](const QModelIndex& index) { return index.data().toString(); });
    }
    // Compares the current id of the type behind the row rather than the item's text, so after a
    // rename the row is found by its new id.
    QModelIndex composedRow(const QStringList& path) const {
        return row(composed()->model(), path, [this](const QModelIndex& index) {
            return composedModel()->deviceType(index)->getXmlId().toQString();
        });
    }
    // The texts of a tree, one line per row, indented by depth.
    static QStringList lines(QAbstractItemModel* model,
                             const std::function<QString(const QModelIndex&)>& textOf,
                             const QModelIndex& parent = {}, const QString& indent = {}) {
        QStringList result;
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex index = model->index(r, 0, parent);
            result << indent + textOf(index);
            // Children follow directly below their parent with two more spaces, so "Base Board"
            // holding "Module A" gives "Base Board", "  Module A".
            result << lines(model, textOf, index, indent + "  ");
        }
        return result;
    }
    QStringList composedLines() const {
        return lines(composed()->model(), [this](const QModelIndex& index) {
            return composedModel()->deviceType(index)->getXmlId().toQString();
        });
    }
    // Saves the composed device into the file, checks the file against the
    // schema and reads it back with the core's loader, beside the modules it
    // refers to.
    void saveAndReadBack(const std::filesystem::path& file, CoreDeviceTypes& readBack) {
        // The window calls this for the file name when it saves, and it replaces a request set
        // earlier. The lambda refers to the caller's path, which must therefore live until the
        // button has been pressed.
        m_window->setFileRequest([&file] { return QString::fromStdString(file.string()); });
        press("Save Device");
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_TRUE(
            testing_support::xmllintAccepts(testing_support::stagedDataDir() / "schemas/device.xsd", file));
        // Without the recursive option this copies the files directly in "modules" but no folders
        // below. It can run once per test, since copying onto existing files throws.
        std::filesystem::copy(designerData / "modules", m_directory.path() / "modules");
        // Loads the whole scratch directory, so the saved file has to lie in it to be found.
        readBack.loadDeviceTypes(m_directory.path());
    }
    // The properties, "description: value" per row.
    QStringList propertyLines() const {
        QAbstractItemModel* model = properties()->model();
        return lines(model, [model](const QModelIndex& index) {
            const QModelIndex value = model->index(index.row(), 1, index.parent());
            const QString description = index.data().toString();
            // Group rows such as "Plugin Info" have just a first cell. Where their neighbours have
            // two columns the model still gives a valid index for the gap, with no data behind it,
            // so both checks are needed.
            if (!value.isValid() || !value.data().isValid())
                return description;
            // A sub-device row carries its id as plain text. Other values hold the type, and their
            // text comes from the delegate's own function, the one used for painting.
            return description + ": " +
                   (value.data().metaType() == QMetaType::fromType<QString>()
                        ? value.data().toString()
                        : PropertiesDelegate::valueText(description, value, Qt::DisplayRole));
        });
    }
    // Edits a value cell of the properties as a user does: the editor, new text, Return.
    void editProperty(const QModelIndex& description, const QString& text) {
        const QModelIndex value = description.siblingAtColumn(1);
        properties()->setCurrentIndex(value);
        properties()->edit(value);
        // Takes the first line edit below the view, so an editor from an earlier edit must be gone
        // by now. The last step of this helper takes care of that.
        auto* editor = properties()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        // Typing then replaces the old text instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits in a queued call and deletes the editor later.
        QCoreApplication::processEvents();
        // Outside an event loop, processEvents() leaves deferred deletions pending, so they are
        // sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Searches the top level alone: "XmlId" means the shown type's own id, not that of a
    // sub-device nested below it.
    QModelIndex propertyRow(const QString& description) const {
        return row(properties()->model(), {description},
                   [](const QModelIndex& index) { return index.data().toString(); });
    }

    // Turns null by itself when the window is deleted, which the destructor and the closing test
    // depend on.
    QPointer<DesignerWindow> m_window;
    testing_support::TemporaryDirectory m_directory;
};

TEST_F(DesignerTest, OpensWithTheLoadedTypesAFreshTypeAndTheFirstTypesProperties) {
    // Has to exist before the window opens, because the "Adding" notes checked below are written
    // while the trees are being filled.
    const testing_support::CapturedLog log;
    open();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Device Designer"));
    // Sub-devices described in another file show below their type; the chip described in place does not.
    EXPECT_EQ(lines(loaded()->model(), [](const QModelIndex& index) { return index.data().toString(); }),
              (QStringList{"Base Board", "  Module A", "Module A", "Module B", "  Module A"}));
    EXPECT_EQ(composedLines(), QStringList{"New Device"});
    for (QTreeView* tree : {loaded(), composed()}) {
        // Selected and current are separate states in Qt. Both trees start with the first row
        // selected but none current, and the next addition depends on that difference.
        EXPECT_TRUE(tree->selectionModel()->isRowSelected(0, {}));
        EXPECT_FALSE(tree->currentIndex().isValid());
    }
    // The first loaded type is shown without a click. The chip has the board's path and file name
    // because it is described inside that file, while Module A brings its own.
    EXPECT_EQ(propertyLines(),
              (QStringList{"XmlId: Base Board",
                           "Path: " + QString::fromStdString(designerData.string()),
                           "Filename: BaseBoard.xml",
                           "Toplevel: True",
                           "Subdevice: Chip",
                           "  XmlId: Chip",
                           "  Path: " + QString::fromStdString(designerData.string()),
                           "  Filename: BaseBoard.xml",
                           "  Toplevel: False",
                           "  Plugin Info",
                           "  Gui Info",
                           "    Name: ",
                           "    Detailed: ",
                           "    Icon: ",
                           "Subdevice: Module A",
                           "  XmlId: Module A",
                           "  Path: " + QString::fromStdString((designerData / "modules").string()),
                           "  Filename: ModuleA.xml",
                           "  Toplevel: False",
                           "  Plugin Info",
                           "  Gui Info",
                           "    Name: ",
                           "    Detailed: ",
                           "    Icon: ",
                           "Plugin Info",
                           "  dialog: base_dialog",
                           "Gui Info",
                           "  Name: The base board",
                           "  Detailed: ",
                           "  Icon: board.png"}));
    EXPECT_TRUE(std::find(log.lines().begin(), log.lines().end(), "Note: Adding : \"Module B\"") !=
                log.lines().end());
    zeb_qt_testing::saveScreenshot(*m_window, "designer");
}

TEST_F(DesignerTest, WithoutLoadedTypesOffersOneFreshType) {
    // Must come before open(), since the tree of loaded types reads the registry when it is built.
    registry().init();
    open();
    EXPECT_EQ(loaded()->model()->rowCount(), 0);
    // With nothing loaded there is no type to show until the click below picks the fresh one.
    EXPECT_EQ(properties()->model()->rowCount(), 0);
    click(composed(), composedRow({"New Device"}));
    // The two group rows appear even when the type has no plug-ins and empty GUI texts, whereas
    // "Subdevice" rows exist just for actual sub-devices.
    EXPECT_EQ(propertyLines(), (QStringList{"XmlId: New Device", "Path: Choose Path",
                                            "Filename: Choose Filename", "Toplevel: True", "Plugin Info",
                                            "Gui Info", "  Name: ", "  Detailed: ", "  Icon: "}));
}

TEST_F(DesignerTest, AddingComposesCopiesAsTopLevelRowsOrAsSubdevices) {
    open();
    // Right after opening, the composed tree has no current index: a further top-level row.
    press("Add Device");
    EXPECT_EQ(composedLines(), (QStringList{"New Device", "Base Board", "  Module A"}));
    const DeviceTypePtr board = composedModel()->deviceType(composedRow({"Base Board"}));
    // The composed tree works on a copy, so later edits cannot reach the registered board.
    EXPECT_NE(board, registered("Base Board"));
    // The nested row refers to the very object held by the board's entry, so an edit through that
    // row changes the board that gets saved.
    EXPECT_EQ(board->getSubdevices().find(util::XmlString("Module A"))->second.first,
              composedModel()->deviceType(composedRow({"Base Board", "Module A"})));

    // This click gives the composed tree a current row, which turns the next addition into a
    // sub-device of "New Device" instead of another top-level row.
    click(composed(), composedRow({"New Device"}));
    click(loaded(), loadedRow({"Module B"}));
    press("Add Device");
    EXPECT_EQ(composedLines(),
              (QStringList{"New Device", "  Module B", "    Module A", "Base Board", "  Module A"}));
    const DeviceTypePtr fresh = composedModel()->deviceType(composedRow({"New Device"}));
    const DeviceTypePtr moduleB = composedModel()->deviceType(composedRow({"New Device", "Module B"}));
    // The entry name and the id it refers to can differ: Module B holds its Module A under "Slot",
    // and the copy has to keep both.
    EXPECT_EQ(describe(*fresh), "New Device top\n"
                                " sub Module B -> Module B\n"
                                "  Module B\n"
                                "   out value float = 0.5\n"
                                "   sub Slot -> Module A\n"
                                "    Module A\n"
                                "     in level uint8 = 3\n"
                                "     gui  |  | \n"
                                "   gui  |  | \n"
                                " gui  |  | \n");
    // The copy must point to its new owner, not to the parent of the type it was copied from.
    EXPECT_EQ(moduleB->getParent(), fresh.get());
    // The copy shown below a copy is the one its type holds, and only once.
    EXPECT_EQ(moduleB->getSubdevices().size(), 1u);
    composed()->expandAll();
    zeb_qt_testing::saveScreenshot(*m_window, "designer_composed");
}

TEST_F(DesignerTest, RemovingTakesTheSubdeviceOutOfItsParentAndKeepsAFreshTopLevelType) {
    open();
    click(composed(), composedRow({"New Device"}));
    click(loaded(), loadedRow({"Module A"}));
    press("Add Device");
    const DeviceTypePtr fresh = composedModel()->deviceType(composedRow({"New Device"}));
    ASSERT_EQ(fresh->getSubdevices().size(), 1u);
    // Renamed first: the entry still goes with its row.
    click(composed(), composedRow({"New Device", "Module A"}));
    // Works on the row clicked just before, because the properties follow the selection in the
    // composed tree.
    editProperty(propertyRow("XmlId"), "Renamed Module");
    EXPECT_EQ(composedLines(), (QStringList{"New Device", "  Renamed Module"}));
    click(composed(), composedRow({"New Device", "Renamed Module"}));
    press("Remove Device");
    EXPECT_EQ(composedLines(), QStringList{"New Device"});
    // The entry was made while the id was still "Module A", so this shows that the rename did not
    // cut the link between row and entry.
    EXPECT_TRUE(fresh->getSubdevices().empty());

    click(composed(), composedRow({"New Device"}));
    press("Remove Device");
    EXPECT_EQ(composedLines(), QStringList{"New Device"});
    // The ids are equal, so the pointers have to tell a new type from the old one. The old object
    // is still held here, and its address cannot be reused.
    EXPECT_NE(composedModel()->deviceType(composedRow({"New Device"})), fresh);
}

TEST_F(DesignerTest, RenamingACopyLeavesTheRegistryAsItWas) {
    open();
    click(loaded(), loadedRow({"Module A"}));
    press("Add Device");
    click(composed(), composedRow({"Module A"}));
    // An id that is registered is refused.
    editProperty(propertyRow("XmlId"), "Module B");
    EXPECT_EQ(composedLines(), (QStringList{"New Device", "Module A"}));
    // No new click is needed: the refused rename left the same copy in the properties.
    editProperty(propertyRow("XmlId"), "Module X");
    EXPECT_EQ(composedLines(), (QStringList{"New Device", "Module X"}));
    // The registered original must still be found under its old id and carry it, which shows that
    // renaming the copy moved no registry entry.
    ASSERT_TRUE(registered("Module A"));
    EXPECT_EQ(registered("Module A")->getXmlId(), util::XmlString("Module A"));
    EXPECT_FALSE(registered("Module X"));

    // A registered type shown from the loaded tree is renamed in the registry.
    click(loaded(), loadedRow({"Module B"}));
    // Fetched before the rename, so that the lookup under the new id can be compared with the same
    // object.
    const DeviceTypePtr moduleB = registered("Module B");
    editProperty(propertyRow("XmlId"), "Module C");
    EXPECT_EQ(registered("Module C"), moduleB);
    EXPECT_EQ(moduleB->getXmlId(), util::XmlString("Module C"));
    // In contrast to the copy above, the registry entry itself has moved, and the old id is free.
    EXPECT_FALSE(registered("Module B"));
}

TEST_F(DesignerTest, OnlyValueCellsAreEditedAndToplevelIsChosen) {
    open();
    click(composed(), composedRow({"New Device"}));
    auto* model = properties()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        EXPECT_FALSE(model->flags(model->index(r, 0)) & Qt::ItemIsEditable) << r;
    // The fresh type has no plug-ins, so the group has no child cells at all, editable or not.
    EXPECT_EQ(model->columnCount(propertyRow("Plugin Info")), 0);
    const QModelIndex toplevel = propertyRow("Toplevel").siblingAtColumn(1);
    properties()->edit(toplevel);
    auto* choice = properties()->findChild<QComboBox*>();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->itemText(0), QStringLiteral("True"));
    EXPECT_EQ(choice->itemText(1), QStringLiteral("False"));
    // Entry 1 is "False", the opposite of the fresh type's starting value, so the check at the end
    // can tell a commit from no change.
    choice->setCurrentIndex(1);
    QTest::keyClick(choice, Qt::Key_Return);
    // The commit is queued, as with a line edit, so events have to run before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(composedModel()->deviceType(composedRow({"New Device"}))->isTopLevel());
}

TEST_F(DesignerTest, SavesTheComposedTypeAsAFileTheDeviceLoaderReadsBack) {
    const std::filesystem::path file = m_directory.path() / "Composed.xml";
    open();
    int asked = 0;
    // Returns an empty name and counts the calls. One call and a directory that stays empty show
    // that the window asked once and then wrote nothing.
    m_window->setFileRequest([&asked] {
        ++asked;
        return QString();
    });
    press("Save Device");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(std::filesystem::is_empty(m_directory.path()));

    click(composed(), composedRow({"New Device"}));
    click(loaded(), loadedRow({"Module B"}));
    press("Add Device");
    click(composed(), composedRow({"New Device"}));
    editProperty(propertyRow("XmlId"), "Composed Board");
    // Starts after the edits, so the complaints counted below come from saving and reading back.
    const testing_support::CapturedLog log;
    CoreDeviceTypes readBack;
    // Also replaces the request that returned an empty name; otherwise this save would write
    // nothing either.
    saveAndReadBack(file, readBack);
    EXPECT_TRUE(log.complaints().empty());
    const DeviceTypePtr composedType = readBack.getByXmlId(util::XmlString("Composed Board"));
    ASSERT_TRUE(composedType);
    // The module is saved as a reference to the registered one.
    EXPECT_EQ(describe(*composedType), "Composed Board top\n sub Module B -> Module B\n" +
                                           describe(*registered("Module B"), "  ") + " gui  |  | \n");
    EXPECT_TRUE(composedType->isTopLevel());
}

TEST_F(DesignerTest, ASavedCopyOfALoadedTypeReadsBackEqualToIt) {
    const std::filesystem::path file = m_directory.path() / "Board.xml";
    open();
    press("Add Device");
    click(composed(), composedRow({"New Device"}));
    // Removing the fresh type puts a new one at the end, which leaves the board as the first row.
    // The save below then writes the board, as the id read back confirms.
    press("Remove Device");
    EXPECT_EQ(composedLines(), (QStringList{"Base Board", "  Module A", "New Device"}));
    CoreDeviceTypes readBack;
    saveAndReadBack(file, readBack);
    const DeviceTypePtr board = readBack.getByXmlId(util::XmlString("Base Board"));
    ASSERT_TRUE(board);
    // Compares the complete descriptions, so a lost variable, flag, plug-in, GUI text or the chip
    // described in place would show.
    EXPECT_EQ(describe(*board), describe(*registered("Base Board")));
}

TEST_F(DesignerTest, AFailedSaveIsReportedWithTheFileName) {
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const std::filesystem::path file = m_directory.path() / "missing" / "Board.xml";
    open();
    m_window->setFileRequest([&file] { return QString::fromStdString(file.string()); });
    const testing_support::CapturedLog log;
    press("Save Device");
    ASSERT_EQ(log.complaints().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. The text after the last colon is left open.
    EXPECT_EQ(log.complaints()[0].rfind("Error: Error writing to file \"" + file.string() + "\": ", 0), 0u)
        << log.complaints()[0];
}

TEST_F(DesignerTest, ClosingDeletesTheWindowAndTheNextCallBuildsAFreshOne) {
    open();
    // Gives the first window contents that a fresh one must not show.
    press("Add Device");
    press("Close");
    // Closing schedules the deletion, so the pending event is delivered here before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window);
    open();
    EXPECT_EQ(composedLines(), QStringList{"New Device"});
}

} // namespace
