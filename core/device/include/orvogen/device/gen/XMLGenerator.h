#pragma once

#include "orvogen/device/gen/DeviceTypeVisitor.h"
#include "orvoutil/gen/XMLGenerator.h"

#include <filesystem>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::device::gen {

// Writes a device type back into "dev:" elements below the element that
// stands for it (whose dev:id and dev:toplevel the caller sets), so that a
// type defined at run time can be stored in a project file and read back by
// the device type reader. Sub-device types described in the same file as the
// top type are written in full, others as references.
class XMLGenerator : public orvoutil::gen::XMLGenerator, public DeviceTypeVisitor {
public:
    explicit XMLGenerator(xercesc::DOMElement* element);

    void visitDeviceType(const std::shared_ptr<model::DeviceType>& type) override;
    void visitDeviceTypeSubdevices(model::DeviceTypeSubdevices& subdevices) override;
    void visitDeviceTypeActorVariants(model::DeviceTypeActorVariants& variants) override;

private:
    // Fills "dev:inputs", "dev:outputs", "dev:state" or "dev:config" by its tag name.
    void _serializeVarTypeContainer(const model::DeviceType& type, xercesc::DOMElement* container) const;
    xercesc::DOMElement* append(xercesc::DOMElement* parent, const char* name) const;

    xercesc::DOMElement* m_current;
    int m_depth = 0;
    // Where the top type is described; sub-device types described there too
    // are written in full.
    std::filesystem::path m_location;
};

} // namespace orvogen::device::gen
