#pragma once

#include "orvogen/device/gen/DeviceTypeVisitor.h"
#include "orvogen/sdf/ActorTypeSpecializationDescriptor.h"
#include "orvoutil/gen/XMLGenerator.h"
#include "util/XmlString.h"

#include <filesystem>
#include <map>
#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::device::gen {

// Writes a device type back into "dev:" elements below the element that
// stands for it (whose dev:id and dev:toplevel the caller sets), so that a
// type defined at run time can be stored in a project file and read back by
// the device type reader. Sub-device types described in the same file as the
// top type are written in full, others as references. The type choices that
// units of the written types make are listed once each, below the top type.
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
    // Fills the top type's list with the collected type choices.
    void writeTypeChoices() const;

    xercesc::DOMElement* m_current;
    int m_depth = 0;
    // Where the top type is described; sub-device types described there too
    // are written in full.
    std::filesystem::path m_location;
    // The type choices the units written so far name, by the identifier they
    // name them by; listed once every unit is written.
    std::map<util::XmlString, orvogen::sdf::ActorTypeSpecializationContainer> m_typeChoices;
    xercesc::DOMElement* m_typeChoiceList = nullptr;
};

} // namespace orvogen::device::gen
