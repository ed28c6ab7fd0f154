/*
 * Sets the whole project up in the fixture's constructor and not in SetUp(), because derived
 * fixtures may already add blocks in their member initialisers. The program controllers are
 * registered first, then the core project is read and handed to the GUI project, and last the
 * controller is created and connected. Tests then add blocks with addBlock(), reach connectors by
 * name and read the announcements from Heard.
 */
#pragma once

// What the dataflow controller's tests share: a GUI project over a core
// project with the installed block types and the generic device, its
// subprogram "Main" with its controller made through the project, and a
// recorder of the controller's announcements.

#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "testing/LargeProjects.h"
#include "testing/ProjectFiles.h"
#include "tolvane/EditorControllers.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/ActorItem.h"
#include "tolvane/sdf/model/ConnectorItem.h"
#include "tolvane/sdf/model/Model.h"
#include "tolvane/sdf/model/NetItem.h"
#include "tolvane/sdf/model/SubprogramControllers.h"

#include <QStringList>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace dataflow_testing {

using tolvane::sdf::model::ActorItem;
using tolvane::sdf::model::ConnectorItem;
using tolvane::sdf::model::DataRole;
using tolvane::sdf::model::Model;
using tolvane::sdf::model::ModelIndex;
using tolvane::sdf::model::ModelIndexList;
using tolvane::sdf::model::NetItem;

// The controller's announcements as "index:role", indexes as the test names
// them (unnamed ones as "?"), the root index as "root".
class Heard : public QObject {
public:
    explicit Heard(Model& model) {
        // With this object as the context, the connection ends when the recorder is destroyed, so
        // the lambda cannot run on a dead one.
        QObject::connect(&model, &Model::dataChanged, this, [this](ModelIndex index, DataRole role) {
            m_heard.append({index, role});
        });
    }
    void name(const ModelIndex& index, const QString& name) { m_names.insert(index.value(), name); }
    // Returns the announcements since the last call, oldest first, and forgets them. A block named
    // "hold" that reports role 14 reads "hold:14".
    QStringList take() {
        QStringList texts;
        for (const auto& [index, role] : m_heard)
            texts << (index.isValid() ? m_names.value(index.value(), QStringLiteral("?"))
                                      : QStringLiteral("root")) +
                         QLatin1Char(':') + QString::number(role);
        m_heard.clear();
        return texts;
    }
    // Empties the record like take(), but keeps the indexes and roles as they are.
    QList<std::pair<ModelIndex, DataRole>> takeRaw() { return std::exchange(m_heard, {}); }

private:
    QList<std::pair<ModelIndex, DataRole>> m_heard;
    QMap<quint32, QString> m_names;
};

class ControllerTest : public ::testing::Test {
protected:
    // Runs once per test suite, before its first test, so the installed block types are there when
    // the constructor looks them up.
    static void SetUpTestSuite() { project_file::loadInstalledTables(project_file::installedData()); }

    ControllerTest() {
        tolvane::project::Project::setProgramControllers(std::make_shared<tolvane::EditorControllers>());
        const auto document = project_file::parseText(
            m_running, large_projects::projectFile({.subprograms = large_projects::mainSubprogram({})}));
        m_core = project_file::read(*document);
        project.setOrvogenProject(m_core);
        subprogram = *m_core->getSDFModelsBegin();
        controller = Model::create(subprogram, project);
        tolvane::sdf::model::SubprogramControllers::connect(project, *controller);
    }

    ~ControllerTest() override {
        // The controller goes while the project and the registered controllers still exist. The
        // registration is static and would otherwise last into the next test.
        controller.reset();
        tolvane::project::Project::setProgramControllers(nullptr);
    }

    QUndoStack& stack() { return *project.undoStack(); }

    orvogen::device::model::DeviceInstance& genericDevice() const {
        for (const auto& device : m_core->deviceInstances())
            if (device->instanceName() == util::XmlString("Generic"))
                return *device;
        // The function returns a reference and so has no way to say "none"; a project without the
        // device ends the test with this message.
        throw std::logic_error("no generic device");
    }

    static util::UniqueId<orvogen::sdf::ActorType> typeId(const char* type) {
        return orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString(type));
    }
    // The variant of the installed type on the device, the generic one unless named.
    std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>
    variantOf(const char* type, orvogen::sdf::ActorDevice* device = nullptr) {
        const auto variant = m_core->actorVariantRegistry()->getAVD(subprogram, typeId(type), {},
                                                                    device ? device : &genericDevice());
        // EXPECT is used because the ASSERT macros can only stand in functions returning void. A
        // null variant is therefore reported and still returned, and addBlock() needs a type that
        // has one.
        EXPECT_TRUE(variant) << type;
        return variant;
    }
    // A block of the installed type on the generic device.
    std::shared_ptr<ActorItem> addBlock(const char* type, const QPointF& position = {}) {
        // Without a position the blocks all lie at the same point; the size of -1 by -1 is what
        // LayoutRoles reads back.
        return controller->createActor(typeId(type), position, QSize(-1, -1), &genericDevice(),
                                       variantOf(type)->getId(), false);
    }

    ConnectorItem& input(const std::shared_ptr<ActorItem>& block, const char* name) const {
        return connector(block->inputIndex(name));
    }
    ConnectorItem& output(const std::shared_ptr<ActorItem>& block, const char* name) const {
        return connector(block->outputIndex(name));
    }
    ConnectorItem& connector(const ModelIndex& index) const {
        // The index must belong to an item in the controller's table. An item of another kind
        // makes the cast throw std::bad_cast. The reference does not keep the connector alive.
        return dynamic_cast<ConnectorItem&>(*controller->modelItem(index));
    }

    util::XmlSerializer m_running;
    // Members are destroyed from the bottom up, so the GUI project goes before the test's hold on
    // the core project it works on.
    std::shared_ptr<orvogen::model::Project> m_core;
    tolvane::project::Project project;
    std::shared_ptr<orvogen::sdf::Model> subprogram;
    std::shared_ptr<Model> controller;
};

} // namespace dataflow_testing
