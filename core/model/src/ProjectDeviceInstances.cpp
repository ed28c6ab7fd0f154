/*
 * Hands the keeping of device instances to m_devices and searches the dataflow graphs to learn
 * whether an instance is in use. Removal depends on that search and then follows a fixed order:
 * disconnect, drop, announce. The remaining methods give access to the project's dataflow programs
 * and pass requests on to the devices.
 */
#include "orvogen/device/model/DeviceInstance.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"

#include <algorithm>

namespace orvogen::model {

using orvogen::device::model::DeviceInstance;
using orvogen::observer::DataRole;

void Project::addDeviceInstance(const std::shared_ptr<DeviceInstance>& instance) {
    m_devices.addDeviceInstance(instance);
}

bool Project::removeDeviceInstance(const std::shared_ptr<DeviceInstance>& instance) {
    // An instance used by a block is refused before anything changes, so it keeps its connection.
    if (isDeviceInstanceReferenced(instance))
        return false;
    // The connection is closed while the project still holds the instance; observers hear of the
    // removal once it is out of the list.
    instance->disconnect();
    m_devices.removeDeviceInstance(instance);
    notify(DataRole::DeviceInstanceRemoved, this, zeb::core::variant::Variant(instance));
    return true;
}

// All held instances are asked, since the project does not record which of them the program is
// bound to.
void Project::unbindDataflowProgram(orvogen::sdf::Model* program) {
    for (const auto& instance : deviceInstances())
        instance->unbindProgram(program);
}

bool Project::isDeviceInstanceReferenced(const std::shared_ptr<DeviceInstance>& instance) const {
    const DeviceInstanceList& held = deviceInstances();
    // An instance the project does not hold counts as unreferenced, which also spares the walk
    // through the graphs.
    if (std::find(held.begin(), held.end(), instance) == held.end())
        return false;
    // Actors are matched by device address, not by name. The conversion to the base type is done
    // once, before the search.
    const orvogen::sdf::ActorDevice* device = instance.get();
    return std::any_of(m_sdfModels.begin(), m_sdfModels.end(), [device](const auto& model) {
        const auto& graph = model->getSDFGraph()->getGraph();
        const auto vertices = boost::vertices(graph);
        return std::any_of(vertices.first, vertices.second, [&graph, device](auto vertex) {
            return graph[vertex].actor->getDeviceInstance() == device;
        });
    });
}

// The list is a snapshot of plain pointers that own nothing: it does not follow later additions,
// and an entry is valid only while its model lives.
std::vector<orvogen::sdf::Model*> Project::dataflowPrograms() const {
    std::vector<orvogen::sdf::Model*> programs;
    for (const auto& model : m_sdfModels)
        programs.push_back(model.get());
    return programs;
}

// Gives null when the sender is not a dataflow model. Whether the project holds that model is not
// checked.
orvogen::sdf::Model* Project::dataflowProgram(const ObservableType* sender) const {
    return const_cast<orvogen::sdf::Model*>(dynamic_cast<const orvogen::sdf::Model*>(sender));
}

util::XmlString Project::generateUniqueDeviceInstanceName(const util::XmlString& proposed) const {
    return m_devices.generateUniqueDeviceInstanceName(proposed);
}

} // namespace orvogen::model
