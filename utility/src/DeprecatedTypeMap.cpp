/*
 * Replaces old type names by current ones through a static table. init() fills it and done()
 * empties it; outside that span every name comes back unchanged.
 */
#include "util/DeprecatedTypeMap.h"

namespace util {

std::map<XmlString, XmlString> DeprecatedTypeMap::_map;

void DeprecatedTypeMap::init() {
    // "int" was 16 bits wide and "char" signed on the first boards.
    static const char* const pairs[][2] = {
        {"int", "int16"},     {"uint", "uint16"},     {"char", "int8"},     {"uchar", "uint8"},
        {"int8_t", "int8"},   {"uint8_t", "uint8"},   {"int16_t", "int16"}, {"uint16_t", "uint16"},
        {"int32_t", "int32"}, {"uint32_t", "uint32"}, {"int64_t", "int64"}, {"uint64_t", "uint64"},
    };
    // emplace leaves existing entries alone, so a repeated init() changes nothing.
    for (const auto& pair : pairs)
        _map.emplace(XmlString(pair[0]), XmlString(pair[1]));
}

void DeprecatedTypeMap::done() {
    _map.clear();
}

// Names are looked up once, and those not in the table are returned as given.
XmlString DeprecatedTypeMap::replaceDeprecatedType(const XmlString& name) {
    const auto found = _map.find(name);
    return found == _map.end() ? name : found->second;
}

} // namespace util
