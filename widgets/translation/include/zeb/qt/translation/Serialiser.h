#pragma once

#include <memory>

class QDomDocument;
class QDomElement;

namespace zeb::qt::translation {

class Container;

// Writes a container as a translation file's block.
class Serialiser {
public:
    // A "translations" element of `document` holding the whole container,
    // keys in case-insensitive order; the caller places it in the document.
    QDomElement save(const std::shared_ptr<const Container>& container, QDomDocument& document) const;
};

} // namespace zeb::qt::translation
