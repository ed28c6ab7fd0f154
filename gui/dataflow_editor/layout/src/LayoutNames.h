#pragma once

#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <QString>
#include <xercesc/dom/DOMElement.hpp>

namespace tolvane::sdf::model::layout {

// The layout's elements and attributes are in the project file's model vocabulary.
inline util::XmlString modelNamespace() {
    return util::XmlString(util::vocabularyNamespace("model"));
}

inline void setAttribute(xercesc::DOMElement& element, const char* name, const QString& value) {
    element.setAttributeNS(modelNamespace(), util::XmlString(name), util::XmlString(value));
}

inline QString booleanText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace tolvane::sdf::model::layout
