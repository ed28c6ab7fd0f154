/*
 * Creates property buffers and reads them without side effects: where operator[] enters an empty
 * value for an absent name, getProperty leaves the map unchanged.
 */
#include "plugin/gui/PropertyBuffer.h"

namespace plugin::gui {

std::shared_ptr<PropertyBuffer> PropertyBuffer::create() {
    return std::make_shared<PropertyBuffer>();
}

PropertyBuffer::~PropertyBuffer() = default;

zeb::core::variant::Variant PropertyBuffer::getProperty(const char* name) const {
    auto found = m_properties.find(name);
    return found == m_properties.end() ? zeb::core::variant::Variant() : found->second;
}

} // namespace plugin::gui
