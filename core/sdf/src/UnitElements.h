#pragma once

// The child look-ups that the readers of unit descriptions and of programs share.

#include "util/DOMUtil.h"

#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::sdf::unit_elements {

// The last child of that name; throws util::ErrorFetchingChildElementException
// when there is none, which ends the reading of the whole file.
inline const xercesc::DOMElement* requiredChild(const xercesc::DOMElement* element, const char* name) {
    return util::DOMUtil::getUniqueChildElementByName(element, name, true, false);
}

// The last child of that name, or null.
inline xercesc::DOMElement* optionalChild(const xercesc::DOMElement* element, const char* name) {
    return util::DOMUtil::getUniqueChildElementByName(element, name, false, false);
}

} // namespace orvogen::sdf::unit_elements
