#pragma once

#include <memory>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace zeb::qt::translation {
class Container;
}

namespace tolvane::sdf {

// The translations of a unit or device description as its registry parsed it, read
// as the translation loader reads the file itself: every child element of the
// root whose name ends in "translations", names with the translation
// manager's prefix, faulty items left out. Null when it holds no block. The
// parser keeps no comments, so a comment inside an item does not end the item
// as it does where the loader parses the file.
std::shared_ptr<zeb::qt::translation::Container>
readUnitTranslations(const xercesc::DOMDocument& description);

} // namespace tolvane::sdf
