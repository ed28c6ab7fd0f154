#pragma once

#include "orvoutil/gen/Generatable.h"
#include "util/XmlString.h"
#include "util/unordered_map.h"

#include <functional>
#include <memory>
#include <utility>

namespace orvogen::device::model {

class DeviceType;

// The sub-device entries of a device type: instance name to (sub-device type,
// reference id). The type is empty while the entry is an unresolved reference.
class DeviceTypeSubdevices
    : public util::unordered_map<util::XmlString, std::pair<std::shared_ptr<DeviceType>, util::XmlString>,
                                 std::less<util::XmlString>>,
      public orvoutil::gen::Generatable {
public:
    static const std::shared_ptr<DeviceType>& deviceTypeFromIterator(const_iterator entry) {
        return entry->second.first;
    }

    // Throws orvogen::device::gen::NoDeviceTypeVisitor for a generator that is
    // no DeviceTypeVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
};

} // namespace orvogen::device::model
