#pragma once

#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "util/RecursiveSpinLock.h"
#include "zeb/core/variant/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class Variable;
}

namespace orvogen::sim::session {

// The run-time value of one model variable while a project executes. The
// worker appends each new value to a bounded history; the GUI thread takes the
// history away at every poll, announces it on the model variable
// (VariableHistoryUpdated, the pair of history and property buffer) and leaves
// a fresh one behind that starts with the newest value. The model variable
// keeps the value it had before the run. One recursive lock per session
// serialises all of it; the announcement is sent after the lock is released.
class VariableSession {
public:
    using History = std::shared_ptr<::plugin::gui::VariableHistoryBuffer>;
    using Properties = std::shared_ptr<::plugin::gui::PropertyBuffer>;

    // A history of capacity 1 holding the variable's current value.
    static std::shared_ptr<VariableSession> create(orvogen::model::Variable* variable);
    explicit VariableSession(orvogen::model::Variable* variable);
    VariableSession(const VariableSession&) = delete;
    VariableSession& operator=(const VariableSession&) = delete;

    // Appends to the history; a full history drops its oldest value.
    void write(const zeb::core::variant::Variant& value);
    // The newest value.
    zeb::core::variant::Variant read() const;
    // Its serial number, without copying the value.
    std::uint64_t readId() const;
    // The model variable's property.
    zeb::core::variant::Variant getProperty(const std::string& name) const;
    // Sets the property on the model variable and, when it accepts it, records
    // it for the next poll; the model variable's answer.
    bool setProperty(const std::string& name, const zeb::core::variant::Variant& value);
    // Appends the model variable's current value.
    void reset();

    // One more consumer wants that many values per poll: the history holds as
    // many as the largest size asked for (the newest value alone for 0).
    void registerBufferSize(unsigned size);
    // That consumer no longer does; an unknown size changes nothing. Without
    // consumers the history holds one value.
    void deregisterBufferSize(unsigned size);
    // Hands the history and the properties set since the last poll out.
    void pollHistory();

private:
    // The capacity the registered sizes ask for.
    unsigned capacity() const;
    // Gives the history that capacity; it keeps at least the newest value.
    void resizeHistory();

    orvogen::model::Variable* m_variable;
    // The history's newest value, kept here as well: reading it, what a
    // firing does most, then touches nothing but the session.
    zeb::core::variant::Variant m_newest;
    History m_current;
    Properties m_properties;
    bool m_propertiesChanged = false;
    // The newest value of the last poll; its serial number tells whether the
    // next history still begins with it.
    zeb::core::variant::Variant m_lastPublished{false};
    mutable util::RecursiveSpinLock m_lock;
    // Size to the number of consumers asking for it, largest first.
    std::map<unsigned, unsigned, std::greater<unsigned>> m_sizes;
};

} // namespace orvogen::sim::session
