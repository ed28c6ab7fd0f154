#include "BigEndian.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "testing/ProjectFiles.h"
#include "tolvane/componentlibrary/DragActorDescriptor.h"
#include "tolvane/componentlibrary/Filter.h"
#include "tolvane/componentlibrary/ItemProxy.h"
#include "tolvane/componentlibrary/Library.h"
#include "tolvane/componentlibrary/LibraryController.h"
#include "tolvane/componentlibrary/LibraryItems.h"
#include "util/XmlSerializer.h"
#include "zeb_qt_testing/Application.h"

#include <QBrush>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

using tolvane::componentlibrary::DragActorDescriptor;
using tolvane::componentlibrary::Item;
using tolvane::componentlibrary::Library;

class DemoController : public tolvane::componentlibrary::LibraryController {
public:
    explicit DemoController(std::shared_ptr<orvogen::sdf::Model> subprogram)
        : m_subprogram(std::move(subprogram)) {}

    qint32 libraryHandle() const override { return m_handle; }
    std::shared_ptr<orvogen::sdf::Model> subprogram() const override { return m_subprogram; }
    bool isDebugging() const override { return debugging; }
    QString deviceName(const orvogen::device::model::DeviceInstance& device) const override {
        return device.instanceName().toQString();
    }

    bool debugging = false;

private:
    const qint32 m_handle = tolvane::componentlibrary::newControllerHandle();
    const std::shared_ptr<orvogen::sdf::Model> m_subprogram;
};

// The library of the first subprogram of the demonstration project of the
// test data: a generic device, the board and the variable device.
class LibraryModel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { project_file::loadInstalledTables(testing_support::stagedDataDir()); }

    LibraryModel() {
        util::XmlSerializer serializer;
        const auto document =
            project_file::parse(serializer, project_file::fixture("Blink.xml"));
        m_core = project_file::read(*document);
        m_controller = std::make_unique<DemoController>(
            orvogen::model::Project::sdfModelFromIterator(m_core->getSDFModelsBegin()));
        m_library = std::make_unique<Library>(*m_controller);
        m_library->reload({m_core->deviceInstances().begin(), m_core->deviceInstances().end()});
    }

    QStringList texts(const QModelIndex& parent, int column) const {
        QStringList result;
        for (int row = 0; row < m_library->rowCount(parent); ++row)
            result << m_library->index(row, column, parent).data().toString();
        return result;
    }
    QModelIndex deviceRow(const QString& name) const {
        const auto found =
            m_library->match(m_library->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    QModelIndex variantRow(const QString& device, const QString& variant) const {
        const QModelIndex parent = deviceRow(device);
        const auto found =
            m_library->match(m_library->index(0, 0, parent), Qt::DisplayRole, variant, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    std::shared_ptr<orvogen::model::Project> m_core;
    std::unique_ptr<DemoController> m_controller;
    std::unique_ptr<Library> m_library;
};

// How many blocks of the type and device the demonstration file places in the
// subprogram, counted in its text.
int placedBlocks(const std::string& subprogram, const std::string& type, const std::string& device) {
    std::ifstream file(project_file::fixture("Blink.xml"));
    const std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t begin = whole.find("<md:sdf md:name=\"" + subprogram + "\"");
    const std::string text = whole.substr(begin, whole.find("</md:sdf>", begin) - begin);
    const std::regex unit("<md:unit [^>]*md:type=\"" + type + "\"[^>]*md:deviceInstanceName=\"" + device +
                          "\"");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), unit), std::sregex_iterator()));
}

TEST_F(LibraryModel, ListsTheDevicesWithTheVariableDeviceSecond) {
    EXPECT_EQ(m_library->columnCount(), 3);
    EXPECT_EQ(m_library->headerData(1, Qt::Horizontal).toString(), "Available");
    EXPECT_EQ(texts(QModelIndex(), 0), QStringList({"Generic", "Variables", "Trenvik Vesk"}));
    EXPECT_EQ(texts(QModelIndex(), 1), QStringList({"", "", ""}));
    const QModelIndex board = deviceRow("Trenvik Vesk");
    EXPECT_EQ(board.data(tolvane::componentlibrary::ItemTypeRole).toInt(), Item::DeviceKind);
    EXPECT_EQ(board.data(tolvane::componentlibrary::TypeIdRole).toString(), "Trenvik Vesk");
    // The board's modules are sub-device rows, hidden until the board reports them.
    const auto module =
        m_library->match(m_library->index(0, 0, board), Qt::DisplayRole, "STM32F103", 1, Qt::MatchExactly);
    ASSERT_EQ(module.size(), 1);
    EXPECT_EQ(module.first().data(tolvane::componentlibrary::ItemTypeRole).toInt(), Item::DeviceKind);
    EXPECT_TRUE(module.first().data(tolvane::componentlibrary::HiddenRole).toBool());
    bool isDeviceRow = false;
    EXPECT_EQ(m_library->deviceForIndex(module.first(), &isDeviceRow),
              m_library->deviceInstanceForIndex(board));
    EXPECT_FALSE(isDeviceRow);
    EXPECT_TRUE(m_library->deviceForIndex(board, &isDeviceRow));
    EXPECT_TRUE(isDeviceRow);
    // A generic device answers for no device: it is never connected.
    EXPECT_FALSE(m_library->deviceForIndex(deviceRow("Generic"), &isDeviceRow));
    EXPECT_FALSE(isDeviceRow);
}

TEST_F(LibraryModel, CountsAvailableAndUsedBlocks) {
    const QModelIndex constant = variantRow("Generic", "Constant");
    ASSERT_TRUE(constant.isValid());
    EXPECT_EQ(constant.siblingAtColumn(1).data().toString(), "*");
    // The blocks of this subprogram only, though others use the variant too.
    const std::string subprogram = m_controller->subprogram()->getName().toStdString();
    EXPECT_EQ(constant.siblingAtColumn(2).data().toInt(),
              placedBlocks(subprogram, "ZEB GmbH Constant", "Generic"));
    EXPECT_EQ(variantRow("Trenvik Vesk", "Port Pin Writer").siblingAtColumn(2).data().toInt(),
              placedBlocks(subprogram, "ZEB GmbH Port Pin Writer", "Trenvik Vesk"));
    EXPECT_FALSE(constant.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m_library->flags(constant) & Qt::ItemIsDragEnabled);
}

// A global variable has one writer: once it is placed, the writer is used up.
TEST_F(LibraryModel, TheVariableDeviceListsReadersAndWritersSortedAndGreysUsedUpOnes) {
    EXPECT_EQ(texts(deviceRow("Variables"), 0), QStringList({"dark_periods reader", "dark_periods writer",
                                                             "lit_periods reader", "lit_periods writer"}));
    const QModelIndex writer = variantRow("Variables", "lit_periods writer");
    EXPECT_EQ(writer.siblingAtColumn(1).data().toString(), "0");
    EXPECT_EQ(writer.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_FALSE(m_library->flags(writer) & Qt::ItemIsDragEnabled);
    EXPECT_EQ(variantRow("Variables", "lit_periods reader").siblingAtColumn(1).data().toString(), "*");
}

// A board's rows are grey, and nothing is dragged from it, while it is not
// connected. Its simulation plug-in, when the plug-ins are on the search path
// (other tests of this program put them there), says it always is.
TEST_F(LibraryModel, AnUnconnectedBoardIsGreyAndItsBlocksCannotBeDragged) {
    const QModelIndex board = deviceRow("Trenvik Vesk");
    EXPECT_FALSE(board.data(Qt::ForegroundRole).isValid());
    const auto instance = m_library->deviceInstanceForIndex(board)->getPtr();
    instance->setConnected(false);
    m_library->deviceConnectionChanged(instance);
    const QModelIndex pin = variantRow("Trenvik Vesk", "Port Pin Writer");
    if (instance->connection()) {
        ASSERT_TRUE(instance->isConnected());
        EXPECT_FALSE(board.data(Qt::ForegroundRole).isValid());
        EXPECT_TRUE(m_library->flags(pin) & Qt::ItemIsDragEnabled);
        return;
    }
    EXPECT_EQ(board.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_EQ(pin.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_FALSE(m_library->flags(pin) & Qt::ItemIsDragEnabled);
}

TEST_F(LibraryModel, ADragCarriesTheControllerTheBlockTypeAndTheVariant) {
    EXPECT_EQ(m_library->mimeTypes(), QStringList({"application/x-dragactordescriptor"}));
    const QModelIndex constant = variantRow("Generic", "Constant");
    const std::unique_ptr<QMimeData> data(m_library->mimeData({constant, constant.siblingAtColumn(2)}));
    const auto type =
        orvogen::sdf::ActorTypeRegistry::singleton().getType(util::XmlString("ZEB GmbH Constant"));
    ASSERT_TRUE(type);
    std::shared_ptr<orvogen::device::model::DeviceInstance> generic;
    for (const auto& device : m_core->deviceInstances())
        if (device->instanceName() == util::XmlString("Generic"))
            generic = device;
    const auto variant = m_core->actorVariantRegistry()->getAVD(
        m_controller->subprogram(), type->getId(), util::XmlString("ZEB GmbH Constant"), generic.get());
    ASSERT_TRUE(variant);
    EXPECT_EQ(data->data("application/x-dragactordescriptor"),
              library_testing::bigEndian({static_cast<quint32>(m_controller->libraryHandle()),
                                          type->getId().value(), variant->getId().value()}));
}

TEST_F(LibraryModel, NothingIsDraggedDuringADebuggingRun) {
    m_controller->debugging = true;
    const std::unique_ptr<QMimeData> data(m_library->mimeData({variantRow("Generic", "Constant")}));
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->hasFormat("application/x-dragactordescriptor"));
}

TEST_F(LibraryModel, FollowsRemovedDevicesAndVariants) {
    const auto devices = m_core->deviceInstances();
    const QModelIndex constant = variantRow("Generic", "Constant");
    const auto* item =
        static_cast<const tolvane::componentlibrary::ActorVariantItem*>(m_library->itemFromIndex(constant));
    const auto variant = item->descriptor()->getId();
    const auto generic = devices.front();
    m_library->variantRemoved(generic, variant);
    EXPECT_FALSE(variantRow("Generic", "Constant").isValid());
    m_library->variantInserted(generic, variant);
    EXPECT_EQ(texts(deviceRow("Generic"), 0).last(), "Constant");
    m_library->removeDevice(generic);
    EXPECT_EQ(texts(QModelIndex(), 0), QStringList({"Variables", "Trenvik Vesk"}));
}

QStringList proxyTexts(const QAbstractItemModel& model, const QModelIndex& parent) {
    QStringList result;
    for (int row = 0; row < model.rowCount(parent); ++row)
        result << model.index(row, 0, parent).data().toString();
    return result;
}

// The board's modules are hidden until the board reports them.
TEST_F(LibraryModel, TheProxyHidesHiddenModulesAndDevicesWithoutMatchingBlocks) {
    tolvane::componentlibrary::ItemProxy proxy(*m_library);
    EXPECT_EQ(proxyTexts(proxy, QModelIndex()), QStringList({"Generic", "Variables", "Trenvik Vesk"}));
    const QModelIndex board = proxy.index(2, 0);
    EXPECT_FALSE(proxyTexts(proxy, board).contains("STM32F103"));
    EXPECT_TRUE(proxyTexts(proxy, board).contains("Port Pin Writer"));

    // Every word must be in some keyword, ignoring case.
    proxy.on_filterTermChanged("  pin   WRITER ");
    EXPECT_EQ(proxyTexts(proxy, QModelIndex()), QStringList({"Variables", "Trenvik Vesk"}));
    EXPECT_EQ(proxyTexts(proxy, proxy.index(1, 0)), QStringList({"Port Pin Writer"}));
    EXPECT_TRUE(proxyTexts(proxy, proxy.index(0, 0)).isEmpty());
    proxy.on_filterTermChanged("const");
    EXPECT_EQ(proxyTexts(proxy, QModelIndex()), QStringList({"Generic", "Variables"}));
    proxy.on_filterTermChanged("");
    EXPECT_EQ(proxy.rowCount(), 3);
}

// A device of skill 7 shows only to a device level that is any or at least 7.
TEST_F(LibraryModel, TheProxyAdmitsDevicesByTheProjectsSkillLevel) {
    const auto boardType = m_library->deviceInstanceForIndex(deviceRow("Trenvik Vesk"))->deviceType();
    util::KeyValue& annotations = boardType->getGuiInfo().m_annotations;
    const util::KeyValue kept = annotations;
    annotations.setValue("skill", "7");
    m_library->reload({m_core->deviceInstances().begin(), m_core->deviceInstances().end()});
    annotations = kept;
    EXPECT_EQ(deviceRow("Trenvik Vesk").data(tolvane::componentlibrary::SkillLevelRole).toInt(), 7);
    tolvane::componentlibrary::ItemProxy proxy(*m_library);
    proxy.on_unitSkillLevelChanged(5);
    EXPECT_EQ(proxy.rowCount(), 3);
    proxy.on_deviceSkillLevelChanged(5);
    EXPECT_EQ(proxyTexts(proxy, QModelIndex()), QStringList({"Generic", "Variables"}));
    proxy.on_deviceSkillLevelChanged(10);
    EXPECT_EQ(proxy.rowCount(), 3);
}

TEST_F(LibraryModel, ScreenshotOfTheLibraryWithItsSearchLine) {
    QWidget pane;
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new tolvane::componentlibrary::Filter);
    auto* tree = new QTreeView;
    tree->setModel(m_library.get());
    tree->expandToDepth(0);
    tree->collapse(deviceRow("Generic"));
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(tree);
    pane.resize(460, 520);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    zeb_qt_testing::saveScreenshot(pane, "library");
}

} // namespace
