#pragma once

#include "util/XmlString.h"

#include <map>

namespace util {

// Translates the type names of older project documents ("int", "uchar",
// "uint8_t", ...) into the current ones. Filled by init at the core's start-up
// and emptied by done; while empty it translates nothing.
class DeprecatedTypeMap {
public:
    DeprecatedTypeMap() = delete;

    static void init();
    static void done();
    // The current name of an old name (exact comparison), else the name itself.
    static XmlString replaceDeprecatedType(const XmlString& name);

private:
    static std::map<XmlString, XmlString> _map;
};

} // namespace util
