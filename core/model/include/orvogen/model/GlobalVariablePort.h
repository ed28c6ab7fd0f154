#pragma once

#include "orvogen/sdf/Port.h"
#include "util/XmlString.h"

#include <memory>
#include <string>

namespace orvogen::model {

// A global variable among the ports of generated code: one token of the
// variable's type, named after the variable.
class GlobalVariablePort : public orvogen::sdf::Port {
public:
    static std::shared_ptr<GlobalVariablePort> create(const std::shared_ptr<Type>& type,
                                                      const util::XmlString& variableName);

    const util::XmlString& getVariableName() const { return m_variableName; }

    // "global_" and the variable's name as a C identifier, made unique.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;

private:
    GlobalVariablePort(const std::shared_ptr<Type>& type, const util::XmlString& variableName);

    util::XmlString m_variableName;
};

} // namespace orvogen::model
