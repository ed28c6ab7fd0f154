#pragma once

// The parts of the project file that other modules read and write: the
// dataflow programs with their type choices, and embedded device types.

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::device::model {
class DeviceType;
}

namespace orvogen::sdf {
class Model;
}

namespace orvogen::model {

class Project;

namespace file {

using Session = std::shared_ptr<orvogen::gen::session::SerializationIdSession>;

// A new subprogram of the project from its md:sdf element; not yet added.
std::shared_ptr<orvogen::sdf::Model> readDataflowProgram(Project& project, const xercesc::DOMElement* sdf,
                                                         const Session& session);
// The description of a device type into its md:type element.
void writeDeviceType(orvogen::device::model::DeviceType& type, xercesc::DOMElement* element);
// The type choices the project's blocks use, into md:utspecs, and every
// subprogram, into md:sdfs.
void writeDataflowPrograms(const Project& project, xercesc::DOMElement* utspecs, xercesc::DOMElement* sdfs,
                           const Session& session);

} // namespace file
} // namespace orvogen::model
