#pragma once

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::sdf {
class ActorVariantDescriptor;
}

namespace orvogen::device::model {

// Reads a "dev:unit" of a device description: an actor variant of the device
// type, bound to no program and no device instance, with the type choices of
// the "dev:utspec" element its own "dev:utspec" names. Empty, after a log line,
// when its unit type is not in the unit library or the type specialization it
// names is not in the document. A "dev:quantity" that is no number throws
// util::ErrorFetchingAttributeException.
std::shared_ptr<orvogen::sdf::ActorVariantDescriptor> readDeviceTypeUnit(const xercesc::DOMElement* unit);

} // namespace orvogen::device::model
