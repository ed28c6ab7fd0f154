#pragma once

#include "orvoutil/gen/Generator.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace orvoutil::gen {

// A generator that appends to a DOM element it does not own.
class XMLGenerator : public Generator {
public:
    explicit XMLGenerator(xercesc::DOMElement* element) : m_element(element) {}

    xercesc::DOMElement* baseElement() const { return m_element; }
    // The element's document; null without an element.
    xercesc::DOMDocument* baseDocument() const { return m_element ? m_element->getOwnerDocument() : nullptr; }

private:
    xercesc::DOMElement* m_element;
};

} // namespace orvoutil::gen
