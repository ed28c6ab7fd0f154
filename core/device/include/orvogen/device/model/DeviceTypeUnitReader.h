#pragma once

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::sdf {
class ActorDevice;
class ActorVariantDescriptor;
} // namespace orvogen::sdf

namespace orvogen::device::model {

// Reads a "dev:unit" of a device description: an actor variant of the device
// type, bound to no program and no device instance, with the type choices of
// the "dev:utspec" element its own "dev:utspec" names. Empty, after a log line,
// when its unit type is not in the unit library or the type specialization it
// names is not in the document. A "dev:quantity" that is no number throws
// util::ErrorFetchingAttributeException. A dynamic unit of a device instance
// in a project file names that instance (`instance`, null for a unit of a
// device description) in its messages, but is bound to it only when the
// instance takes it up.
std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>
readDeviceTypeUnit(const xercesc::DOMElement* unit, const orvogen::sdf::ActorDevice* instance = nullptr);

} // namespace orvogen::device::model
