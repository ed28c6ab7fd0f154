#pragma once

#include "orvogen/observer/DataRole.h"

#include <QString>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace tolvane::project {

class Project;

// The base of every GUI-side variable (global variables, the connectors and
// state variables of the dataflow editor). It observes its core variable and
// reads the value that suits the project's mode: the stored one while editing,
// the live one while a program runs. The derived class keeps the core
// variable alive.
class Variable : public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    explicit Variable(orvogen::model::Variable* variable);
    ~Variable() override;

    // Whether the user may set the value now.
    virtual bool isWritable() const = 0;
    // Whether a property of that name belongs to the core variable ("debug").
    virtual bool isModelProperty(const std::string& name) const;
    // Sets the value through an undo command.
    virtual void setValue(const zeb::core::variant::Variant& value) = 0;
    virtual Project* project() const = 0;

    // Under the project's execution mutex, so that no run starts or ends
    // during the read.
    zeb::core::variant::Variant value() const;
    QString typeName() const;
    // Selects the specialization of a generic type by its name; a plain type,
    // an unknown name or a specialization the template refuses for a type
    // mismatch leave the type as it was.
    void setType(const QString& typeName);

    orvogen::model::Variable* variable() const { return m_variable; }

private:
    orvogen::model::Variable* const m_variable;
};

} // namespace tolvane::project
