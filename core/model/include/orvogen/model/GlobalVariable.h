#pragma once

#include "orvogen/model/GlobalVariableTypeHelper.h"
#include "orvogen/model/Variable.h"

#include <memory>
#include <string>

namespace orvogen::model {

class Project;

// A named variable of a project that every program of the project can use.
// Its declared type is a type template of its own that offers every type of
// the type table, so the user may change the type of one global variable
// without touching another.
//
// The project keeps its global variables by name and observes each for
// VariableRenamed; it refuses a new name that another of its variables holds
// by throwing from that notification, and the variable then keeps its name.
class GlobalVariable : public GlobalVariableTypeHelper, public Variable {
public:
    // What a name must match as a whole: letters or underscores, then letters,
    // digits or underscores.
    static const char* const nameValidatorExpression;

    // Throws orvogen::InvalidTypeSpecializationException, making no variable,
    // when `type` is not in the type table.
    static std::shared_ptr<GlobalVariable> create(const std::shared_ptr<Type>& type,
                                                  VariableType::AccessMode accessMode,
                                                  const std::string& name, Project* project);
    ~GlobalVariable() override;

    // Hides the declaration's name, which is empty for global variables.
    const std::string& getVarName() const { return m_name; }
    // Notifies VariableRenamed with the new name. When an observer refuses
    // the name by throwing, the old name is restored and announced again, and
    // the exception passes on. The same name changes nothing.
    void setVarName(const std::string& name);

    // False while a reader block named like the variable has its "value"
    // output connected, or a writer block its "new_value" input: the edge's
    // type rests on the variable's.
    bool canSelectType() const override;

protected:
    GlobalVariable(const std::shared_ptr<Type>& type, VariableType::AccessMode accessMode,
                   const std::string& name, Project* project);

private:
    void rename(const std::string& name);

    std::string m_name;
    Project* m_project;
};

} // namespace orvogen::model
