#pragma once

#include "tolvane/device/DeviceTypePtr.h"

#include <QMetaType>
#include <QVariant>

namespace tolvane::device::designer {

// A device type as item data: the designer's trees keep the types they show
// in their items this way.
class DeviceTypeWrapper {
public:
    DeviceTypeWrapper() = default;
    explicit DeviceTypeWrapper(DeviceTypePtr type) : m_type(std::move(type)) {}

    const DeviceTypePtr& deviceType() const { return m_type; }

    bool operator==(const DeviceTypeWrapper& other) const { return m_type == other.m_type; }

    // The type a variant holds as a wrapper; null for any other data.
    static DeviceTypePtr fromVariant(const QVariant& value);
    static bool holds(const QVariant& value);

private:
    DeviceTypePtr m_type;
};

} // namespace tolvane::device::designer

Q_DECLARE_METATYPE(tolvane::device::designer::DeviceTypeWrapper)
