/*
 * Recovers device types from item data by the variant's exact metatype, so other data, an invalid
 * variant included, yields null.
 */
#include "tolvane/device/designer/DeviceTypeWrapper.h"

namespace tolvane::device::designer {

bool DeviceTypeWrapper::holds(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<DeviceTypeWrapper>();
}

DeviceTypePtr DeviceTypeWrapper::fromVariant(const QVariant& value) {
    return holds(value) ? value.value<DeviceTypeWrapper>().deviceType() : nullptr;
}

} // namespace tolvane::device::designer
