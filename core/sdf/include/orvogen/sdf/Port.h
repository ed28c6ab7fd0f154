#pragma once

#include "orvogen/gen/Identifiable.h"
#include "orvogen/model/Type.h"
#include "util/SharedForThisEnabled.h"
#include "zeb/core/variant/Variant.h"

#include <memory>

namespace orvogen::sdf {

// A typed place for the tokens of an edge: code generation reserves one per
// edge, the debugging session reads values through one of count 1.
class Port : public util::SharedForThisEnabled<Port>, public orvogen::gen::Identifiable {
public:
    // The value is empty at first.
    static std::shared_ptr<Port> create(const std::shared_ptr<orvogen::model::Type>& type,
                                        unsigned int count);
    ~Port() override;

    const std::shared_ptr<orvogen::model::Type>& getType() const { return m_type; }
    unsigned int getCount() const { return m_count; }
    const zeb::core::variant::Variant& getValue() const { return m_value; }
    void setValue(const zeb::core::variant::Variant& value) { m_value = value; }

    // "port_" and the session's next number for ports.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;

protected:
    Port(const std::shared_ptr<orvogen::model::Type>& type, unsigned int count);

private:
    std::shared_ptr<orvogen::model::Type> m_type;
    zeb::core::variant::Variant m_value;
    unsigned int m_count;
};

} // namespace orvogen::sdf
