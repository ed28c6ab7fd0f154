#pragma once

#include "orvogen/sim/session/Placement.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "util/RecursiveSpinLock.h"
#include "zeb/core/variant/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace orvogen::model {
class Type;
class Variable;
} // namespace orvogen::model

namespace orvogen::sim::session {

// The run-time value of one model variable while a project executes. The
// worker writes each new value; the GUI thread takes the values written since
// the last poll away at every poll, announces them on the model variable
// (VariableHistoryUpdated, the pair of history and property buffer) and starts
// the next history with the newest value. The model variable keeps the value
// it had before the run. A recursive lock serialises all of it, the session's
// own or one that the sessions of a dataflow program share, which the worker
// then takes once for a whole period; no lock is held while the model
// variable announces anything.
//
// Only a consumer that asked for more than the newest value (a widget that
// draws a curve) makes the session keep a history between polls; without one
// a write stores the newest value alone, and a poll hands it out as a history
// of one value when it is new.
//
// A session is one cache line: what a firing touches (the lock, the newest
// value, the history, the answer to the "type" property) lies in it, the rest
// apart. The sessions of one block are made together, one after the other in
// memory (createGroup).
class alignas(64) VariableSession {
public:
    using History = std::shared_ptr<::plugin::gui::VariableHistoryBuffer>;
    using Properties = std::shared_ptr<::plugin::gui::PropertyBuffer>;

    using Lock = std::shared_ptr<util::RecursiveSpinLock>;

    // Holding the variable's current value, guarded by a lock of its own or
    // by `lock`.
    static std::shared_ptr<VariableSession> create(orvogen::model::Variable* variable,
                                                   Lock lock = std::make_shared<util::RecursiveSpinLock>());
    // The sessions of `variables`, in their order, in one piece of memory that
    // lives as long as any of them, the placement's when they fit in it; all
    // guarded by `lock`.
    static std::vector<std::shared_ptr<VariableSession>>
    createGroup(const std::vector<orvogen::model::Variable*>& variables, const Lock& lock,
                const Placement& placement = {});
    VariableSession(orvogen::model::Variable* variable, Lock lock);
    VariableSession(const VariableSession&) = delete;
    VariableSession& operator=(const VariableSession&) = delete;
    ~VariableSession();

    // The new newest value; a full history drops its oldest value.
    void write(const zeb::core::variant::Variant& value) {
        std::lock_guard lock(*m_lock);
        m_newest = value;
        if (m_history)
            m_history->insert(value);
    }
    // The newest value.
    zeb::core::variant::Variant read() const {
        std::lock_guard lock(*m_lock);
        return m_newest;
    }
    // Its serial number, without copying the value.
    std::uint64_t readId() const {
        std::lock_guard lock(*m_lock);
        return m_newest.id();
    }
    // The model variable's property. A view, so that a block asking by a
    // literal on every firing makes no string.
    zeb::core::variant::Variant getProperty(std::string_view name) const;
    // Sets the property on the model variable and, when it accepts it, records
    // it for the next poll; the model variable's answer.
    bool setProperty(const std::string& name, const zeb::core::variant::Variant& value);
    // Writes the model variable's current value.
    void reset();

    // One more consumer wants that many values per poll: the history holds as
    // many as the largest size asked for (the newest value alone for 0).
    void registerBufferSize(unsigned size);
    // That consumer no longer does; an unknown size changes nothing. Without
    // consumers a poll hands out the newest value alone.
    void deregisterBufferSize(unsigned size);
    // Hands the history and the properties set since the last poll out.
    void pollHistory();

private:
    class TypeWatch;

    // The model variable's "type" property, made again only after its type's
    // specialization changed, and shared by every session of that answer.
    const zeb::core::variant::Variant& typeName() const;
    // The answer is made again when it is next asked for.
    void forgetTypeName() const;
    // Keeps `history` (null for none) as the values since the last poll.
    void keepHistory(History history);
    // The most values a poll hands out, as the registered sizes ask.
    unsigned capacity() const;
    // Keeps a history when the capacity is above one value, starting with
    // the newest value, and drops it otherwise.
    void resizeHistory();
    // The values written since the last poll, oldest first, and a history
    // for the next one that starts with the newest value; null when no
    // history is kept and the newest value was handed out already.
    History takeHistory();

    // What polls, properties and consumers need, apart from the line a
    // firing touches.
    struct Rest {
        orvogen::model::Variable* variable;
        // Keeps the lock alive for as long as the session.
        Lock lock;
        Properties properties;
        bool propertiesChanged = false;
        // The newest value of the last poll; its serial number tells whether
        // the next history still begins with it.
        zeb::core::variant::Variant lastPublished{false};
        // Size to the number of consumers asking for it, largest first.
        std::map<unsigned, unsigned, std::greater<unsigned>> sizes;
        History history;
        // Follows a type that can change its specialization, once the type
        // was asked for; gone before the lock is.
        std::unique_ptr<TypeWatch> typeWatch;
    };

    util::RecursiveSpinLock* m_lock;
    zeb::core::variant::Variant m_newest;
    // The history the rest keeps: null unless a consumer asked for more than
    // one value; then the values since the last poll, the newest last.
    ::plugin::gui::VariableHistoryBuffer* m_history = nullptr;
    // The answer to the "type" property; null while none is known.
    mutable const zeb::core::variant::Variant* m_typeName = nullptr;
    std::unique_ptr<Rest> m_rest;
};

} // namespace orvogen::sim::session
