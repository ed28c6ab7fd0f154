#include "tolvane/EditorServices.h"

#include "../../startup/tests/StartedProgram.h"
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/ActorVariantRegistry.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using VariantId = tolvane::sdf::model::DataflowServices::VariantId;

// The installation started in German, with a new project's devices.
class EditorServices : public zeb_qt_testing::SettingsTest {
protected:
    EditorServices() {
        tolvane::project::Project* project = tolvane::project::Manager::singleton().createNewProject();
        m_project = project->orvogenProject().get();
    }

    // The variant of the block type that the device type offers.
    VariantId variantOf(const char* blockType, const char* deviceType) const {
        const auto variants = m_project->actorVariantRegistry();
        for (auto entry = variants->getByIdBegin(); entry != variants->getByIdEnd(); ++entry) {
            const auto* device = dynamic_cast<const orvogen::device::model::DeviceInstance*>(
                entry->second->getDeviceInstance());
            if (entry->second->getName() == util::XmlString(blockType) && device && device->deviceType() &&
                device->deviceType()->getXmlId() == util::XmlString(deviceType))
                return entry->first;
        }
        ADD_FAILURE() << blockType << " of " << deviceType << " is not in the project";
        return VariantId::nullId;
    }

    const startup_testing::StartedProgram m_program{"de"};
    const tolvane::EditorServices m_services;
    orvogen::model::Project* m_project = nullptr;
};

TEST_F(EditorServices, TranslateTheBlocksOfTheInstallation) {
    const VariantId absolute = variantOf("ZEB GmbH Absolute Value", "Generic");
    EXPECT_EQ(m_services.variantName(*m_project, absolute), "Betrag");
    EXPECT_EQ(m_services.translateVariantText(*m_project, absolute, "The absolute value of in."),
              "Der Betrag von in.");
    EXPECT_EQ(m_services.translateVariantText(*m_project, absolute, "No block says this."),
              "No block says this.");
    const auto type = m_project->actorVariantRegistry()->getType(absolute)->getActorTypeId();
    EXPECT_EQ(m_services.translateTypeText(type, "The value."), "Der Wert.");

    const VariantId input = variantOf("ZEB GmbH Analog Input", "Trenvik Vesk");
    EXPECT_EQ(m_services.variantName(*m_project, input), "Analogeingang");
}

TEST_F(EditorServices, GiveEveryBlockAPictureAndAHelpPage) {
    const VariantId absolute = variantOf("ZEB GmbH Absolute Value", "Generic");
    EXPECT_FALSE(m_services.schematicIcon(*m_project, absolute).isNull());

    QAction* help = m_services.helpAction("ZEB GmbH Absolute Value|ZEB GmbH Absolute Value");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isEnabled());
    EXPECT_FALSE(m_services.helpAction("No such block")->isEnabled());
}

TEST_F(EditorServices, NameDevicesThroughTheirTypes) {
    EXPECT_EQ(m_services.deviceName(util::XmlString("Generic"), "Analog Input"), "Analogeingang");
    EXPECT_EQ(m_services.deviceName(util::XmlString("Trenvik Vesk"), "Trenvik Vesk"), "Trenvik Vesk");
    EXPECT_EQ(m_services.deviceName(util::XmlString("No such type"), "Addition"), "Addition");
}

} // namespace
