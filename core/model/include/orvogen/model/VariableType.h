#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "orvogen/Typeable.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/VariableTypeInfo.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"
#include "zeb/core/variant/Variant.h"

namespace orvogen::model {

// The declaration of a variable: its name, its declared data type (a
// primitive type or a type template), how it may be accessed, whether it is
// shown, and its initial value for every type it may take.
class VariableType : public orvogen::Typeable<std::shared_ptr<Type>>,
                     public util::SharedForThisEnabled<VariableType> {
public:
    // The numbers are the value of the variable property "access-mode".
    enum AccessMode : std::int32_t {
        ReadOnly = 1,
        ReadWrite = 2,
    };

    static std::shared_ptr<VariableType> create(const std::shared_ptr<Type>& type, const std::string& name);
    VariableType(const std::shared_ptr<Type>& type, const std::string& name);
    ~VariableType() override;

    // A copy over a clone of the declared type, with a new, empty description.
    std::shared_ptr<VariableType> clone() const;
    // The same, under another name.
    std::shared_ptr<VariableType> clone(const std::string& name) const;

    // Stores the value of `text` in `type` as the initial value for what the
    // type currently stands for, replacing an earlier one.
    void setDefaultValue(const std::shared_ptr<Type>& type, const util::XmlString& text);
    // The initial value for the declared type's current specialization.
    const zeb::core::variant::Variant& getDefaultValue() const;
    // The empty value when none is stored for the id.
    const zeb::core::variant::Variant& getDefaultValue(const util::UniqueId<Type>& id) const;

    // Plain fields, read and set by the description readers and writers.
    std::string m_name;
    AccessMode m_accessMode = ReadWrite;
    bool m_hidden = false;
    std::shared_ptr<VariableTypeInfo> m_info;

private:
    std::map<util::UniqueId<Type>, zeb::core::variant::Variant> m_defaultValues;
};

} // namespace orvogen::model
