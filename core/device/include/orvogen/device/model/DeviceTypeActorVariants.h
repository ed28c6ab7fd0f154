#pragma once

#include "orvoutil/gen/Generatable.h"
#include "util/XmlString.h"
#include "util/unordered_map.h"

#include <functional>
#include <memory>
#include <utility>

namespace orvogen::sdf {
class ActorVariantDescriptor;
class Model;
} // namespace orvogen::sdf

namespace orvogen::device::model {

// Orders (program, variant name) keys by program pointer, then by name. The
// pair's own ordering would compare the names' buffer addresses, since a name
// converts to its character pointer.
struct ProgramAndNameLess {
    bool operator()(const std::pair<const orvogen::sdf::Model*, util::XmlString>& first,
                    const std::pair<const orvogen::sdf::Model*, util::XmlString>& second) const {
        if (first.first != second.first)
            return std::less<const orvogen::sdf::Model*>()(first.first, second.first);
        return first.second < second.second;
    }
};

// Actor variants by (program, variant name); the program is null for the
// variants a device type declares. Device instances keep their bound copies,
// one per program, in a container of the same class.
class DeviceTypeActorVariants
    : public util::unordered_map<std::pair<const orvogen::sdf::Model*, util::XmlString>,
                                 std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>, ProgramAndNameLess>,
      public orvoutil::gen::Generatable {
public:
    using Key = std::pair<const orvogen::sdf::Model*, util::XmlString>;

    static const util::XmlString& nameFromIterator(const_iterator entry) { return entry->first.second; }
    static const std::shared_ptr<orvogen::sdf::ActorVariantDescriptor>&
    descriptorFromIterator(const_iterator entry) {
        return entry->second;
    }

    // Throws orvogen::device::gen::NoDeviceTypeVisitor for a generator that is
    // no DeviceTypeVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
};

} // namespace orvogen::device::model
