#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/XmlString.h"

#include <vector>

namespace orvogen::model {
class Project;
}

namespace orvogen::sdf {
class Model;
}

namespace orvogen::device::model {

// What device instances need of the project that holds them: the project
// itself, its dataflow programs and unique device names. The project
// implements it.
class DeviceHost {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    DeviceHost() = default;
    DeviceHost(const DeviceHost&) = delete;
    DeviceHost& operator=(const DeviceHost&) = delete;
    virtual ~DeviceHost() = default;

    virtual orvogen::model::Project* project() const = 0;
    // The dataflow programs in the project's set order.
    virtual std::vector<orvogen::sdf::Model*> dataflowPrograms() const = 0;
    // The program that sent a notification; null when the sender is none.
    virtual orvogen::sdf::Model* dataflowProgram(const ObservableType* sender) const = 0;
    // The proposed name when no device instance of the project has it, else
    // the first free of the name followed by " (2)", " (3)", ...
    virtual util::XmlString generateUniqueDeviceInstanceName(const util::XmlString& proposed) const = 0;
};

} // namespace orvogen::device::model
