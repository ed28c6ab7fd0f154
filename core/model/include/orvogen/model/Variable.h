#pragma once

#include "orvogen/Typeable.h"
#include "orvogen/gen/Identifiable.h"
#include "orvogen/model/Type.h"
#include "orvogen/model/VariableType.h"
#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/Generatable.h"
#include "plugin/gui/PropertyBuffer.h"
#include "util/RecursiveSpinLock.h"
#include "util/SharedForThisEnabled.h"
#include "zeb/core/variant/Variant.h"

#include <atomic>
#include <memory>
#include <string>

namespace orvogen::model {

class PrimitiveType;

// A typed value holder of the model: the base of connectors, state variables,
// global variables and device variables. It keeps the editing-time value, the
// access mode and the debug flag, answers named properties, notifies every
// write and converts its value when its type template changes specialization.
class Variable : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                 public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
                 public util::SharedForThisEnabled<Variable>,
                 public orvogen::gen::Identifiable,
                 public orvoutil::gen::Generatable,
                 public orvogen::Typeable<std::shared_ptr<Type>> {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    // The property names.
    static const std::string accessModeProperty;
    static const std::string connectedEdgesProperty;
    static const std::string debugProperty;
    static const std::string typeProperty;
    static const std::string visibleProperty;

    static std::shared_ptr<Variable> create(const std::shared_ptr<VariableType>& variableType,
                                            const std::shared_ptr<Type>& type,
                                            VariableType::AccessMode accessMode);
    ~Variable() override;

    zeb::core::variant::Variant read() const;
    // Stores the value as it is, without conversion. The value counts as
    // changed when it is another write than the stored one (another Variant
    // serial number), whatever its content: then ValueChanged is notified.
    // ValueWritten is notified always, after it.
    void write(const zeb::core::variant::Variant& value);

    VariableType::AccessMode accessMode() const { return m_accessMode; }
    // Notifies PropertyChanged when the mode changes.
    void setAccessMode(VariableType::AccessMode accessMode);

    // The declaration's name.
    const std::string& getVarName() const;
    std::shared_ptr<VariableType> getVarType() const { return m_variableType; }

    virtual zeb::core::variant::Variant getProperty(const std::string& name);
    // True for a property that was set; PropertyChanged is notified then, also
    // when the value stays the same.
    virtual bool setProperty(const std::string& name, const zeb::core::variant::Variant& value);
    virtual std::shared_ptr<plugin::gui::PropertyBuffer> getProperties();
    // Whether the user may choose the type: when it is a type template.
    virtual bool canSelectType() const;

    // The variable's name; the session is not consulted.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    // Hands the variable to the generator's visitVariable; throws
    // orvogen::gen::NoGenericVisitor for a generator that is no GenericVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // Converts the value through its text when the type changes to a primitive
    // type, then passes TypeChanged on to this variable's observers.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

protected:
    Variable(const std::shared_ptr<VariableType>& variableType, const std::shared_ptr<Type>& type,
             VariableType::AccessMode accessMode);

    // How the system itself sets a property; kinds may bypass their own
    // restrictions here.
    virtual bool setPropertyInternal(const std::string& name, const zeb::core::variant::Variant& value);

    // The lock of the variable's own fields, which a kind may take for its own
    // few fields as well; no observer is called while it is held.
    util::RecursiveSpinLock& stateLock() const { return m_lock; }
    // The declaration, for a kind that knows its own kind of declaration.
    const VariableType& declaration() const { return *m_variableType; }

private:
    // The value in the primitive type a type change makes current.
    zeb::core::variant::Variant convertedOnTypeChange(const PrimitiveType& type) const;

    std::shared_ptr<VariableType> m_variableType;
    zeb::core::variant::Variant m_value;
    std::atomic<VariableType::AccessMode> m_accessMode;
    bool m_debug = true;
    // Guards the value, the access mode's changes and the debug flag. Held
    // for a few instructions at a time, and taken on every write.
    mutable util::RecursiveSpinLock m_lock;
};

} // namespace orvogen::model
