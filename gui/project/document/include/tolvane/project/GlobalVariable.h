#pragma once

#include "tolvane/project/Pointers.h"
#include "tolvane/project/Variable.h"
#include "util/SharedForThisEnabled.h"

#include <QString>
#include <memory>

namespace orvogen::model {
class GlobalVariable;
}

namespace tolvane::project {

// The GUI side of one global variable of a project: its name and value as
// text, and changes of both through the project's undo stack. The project
// relays the core variable's changes as its own signals.
class GlobalVariable : public Variable, public util::SharedForThisEnabled<GlobalVariable> {
public:
    static GlobalVariablePtr create(Project* project,
                                    const std::shared_ptr<orvogen::model::GlobalVariable>& variable);
    ~GlobalVariable() override;

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;
    // Only while editing.
    bool isWritable() const override;
    void setValue(const zeb::core::variant::Variant& value) override;
    Project* project() const override { return m_project; }

    QString name() const;
    void rename(const QString& name);
    std::shared_ptr<orvogen::model::GlobalVariable> orvogenVariable() const { return m_orvogenVariable; }
    // The value in the variable's type as text; a null text without a value.
    QString valueText() const;
    // What setting the value does at redo and undo: while editing the stored
    // value, without bringing another tab forward; while a program runs the
    // live value.
    void writeValue(const zeb::core::variant::Variant& value);

private:
    GlobalVariable(Project* project, const std::shared_ptr<orvogen::model::GlobalVariable>& variable);

    Project* const m_project;
    const std::shared_ptr<orvogen::model::GlobalVariable> m_orvogenVariable;
};

} // namespace tolvane::project
