#pragma once

#include "orvogen/device/gen/DeviceInstanceVisitor.h"
#include "orvogen/gen/GenericVisitor.h"
#include "orvogen/gen/ProjectVisitor.h"
#include "orvoutil/gen/XMLGenerator.h"

#include <memory>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::model {
class VariableType;
}

namespace orvogen {

// Writes the model part of a project file below the md:model root element:
// settings, global variables, devices, type choices, dataflow programs and
// charts, in that order. The root declares the vocabularies; the writer
// declares none. One identifier session serves the whole save, so that every
// reference matches the identifier of the element it names.
class XMLGenerator : public orvoutil::gen::XMLGenerator,
                     public gen::GenericVisitor,
                     public gen::ProjectVisitor,
                     public device::gen::DeviceInstanceVisitor {
public:
    XMLGenerator(xercesc::DOMElement* element, std::shared_ptr<gen::session::SerializationIdSession> session);

    void visitProject(std::shared_ptr<model::Project> project) override;
    // Appends md:settings.
    void visitProjectSettings(std::shared_ptr<model::ProjectSettings> settings) override;
    // Appends one md:variable for a global variable.
    void visitVariable(std::shared_ptr<model::Variable> variable) override;
    // Appends one md:instance; nothing for an instance without device type.
    void visitDeviceInstance(const std::shared_ptr<device::model::DeviceInstance>& instance) override;

private:
    // A variable type's attributes, default value, access and visibility into `element`.
    static void writeVariableType(const model::VariableType& variableType, xercesc::DOMElement* element);
    static void writeDynamicUnits(const device::model::DeviceInstance& instance, xercesc::DOMElement* units);

    xercesc::DOMElement* m_current;
    const std::shared_ptr<gen::session::SerializationIdSession> m_session;
};

} // namespace orvogen
