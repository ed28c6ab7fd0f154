/*
 * Fills an empty project with the standard content of a new one. createPlainProject() creates the
 * core project, builds a chart that cycles between two steps, gives the second step a subprogram
 * and adds three devices. It works on the core model directly and pushes no undo actions itself.
 * The core project has to be set first, because the chart, the subprogram and the devices are
 * created with it as their owner or taken from it.
 */
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/device/model/DeviceType.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvoutil/Log.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Project.h"
#include "util/XTime.h"
#include "util/XmlString.h"

#include <QSettings>

namespace tolvane::project {

namespace {

// Read for every step made, as the preferences may say.
util::XTime newStepTimeSlice() {
    return util::XTime(QSettings().value(QStringLiteral("Models/SDF/DefaultTimeSlice")).toDouble());
}

std::shared_ptr<orvogen::sfc::SFCItem> newStep(orvogen::sfc::Model& chart, const char* name) {
    const auto step = orvogen::sfc::SFCSimple::create(&chart, newStepTimeSlice());
    std::static_pointer_cast<orvogen::sfc::SFCSimple>(step)->setName(util::XmlString(name));
    return step;
}

} // namespace

void Project::createPlainProject() {
    setOrvogenProject(orvogen::model::Project::create());
    setExecutionMode(static_cast<plugin::gui::ExecutionMode_t>(m_orvogenProject->executionMode()));

    const auto chart = orvogen::sfc::Model::create(m_orvogenProject.get());
    m_orvogenProject->addSFCModel(chart);
    const auto init = newStep(*chart, "Init");
    chart->setRootItem(init);
    const auto toStep1 = orvogen::sfc::SFCTransition::create(chart.get());
    std::static_pointer_cast<orvogen::sfc::SFCTransition>(toStep1)->setExprStr(util::XmlString("true"));
    const auto step1 = newStep(*chart, "Step1");
    const auto toInit = orvogen::sfc::SFCTransition::create(chart.get());
    const auto jump = orvogen::sfc::SFCJump::create(chart.get(), init);
    // Each item is inserted after the one before it, which gives Init, transition "true", Step1,
    // second transition, jump back to Init.
    init->insertAfter(toStep1);
    toStep1->insertAfter(step1);
    step1->insertAfter(toInit);
    toInit->insertAfter(jump);

    const auto subprogram = orvogen::sdf::Model::create(m_orvogenProject.get(), util::XmlString("Step1"));
    m_orvogenProject->addSDFModel(subprogram);
    // The step and the subprogram share the name "Step1", but it is this call that links them.
    std::static_pointer_cast<orvogen::sfc::SFCSimple>(step1)->setSDFModel(subprogram);

    // The order of these three calls is the order of the project's device list.
    addInitialDeviceInstance(util::XmlString("Generic"));
    addVariableDeviceInstance();
    addInitialDeviceInstance(util::XmlString("Trenvik Vesk"));
    createSkill();
}

void Project::addInitialDeviceInstance(const util::XmlString& type) {
    const auto found = orvogen::device::model::DeviceTypeRegistry::singleton().getByXmlId(type);
    if (!found) {
        orvoutil::Log::singleton()
            << orvoutil::Log::Error << "Unable to retrieve " << type.toStdString() << " device type! "
            << "Make sure the device library provides a toplevel device with the name \""
            << type.toStdString() << "\"!" << '\n';
        // An unknown type is logged and left out; the caller goes on with the remaining devices.
        return;
    }
    const auto instance = found->createDeviceInstance(m_orvogenProject.get(), found->getXmlId());
    m_orvogenProject->addDeviceInstance(instance);
    appendDevice(Device::create(instance, this));
}

void Project::addVariableDeviceInstance() {
    // The core project already holds its variable device, so only the Device for it is made here,
    // with no type lookup and no addDeviceInstance().
    appendDevice(Device::create(m_orvogenProject->variableDevice(), this));
}

} // namespace tolvane::project
