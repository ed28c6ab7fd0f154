#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace orvogen::model {
class Variable;
}

namespace orvogen::gen::session {

class StateSession;

// How the generated board program is addressed from the PC: the random
// identifier of one generated program and the 16-bit object identifiers under
// which the board's service offers its variables. Filled by code generation in
// one thread, then only read (by the debugging worker too), so it takes no lock.
class RemoteSession {
public:
    using ObjectIdMap = std::map<std::shared_ptr<orvogen::model::Variable>, std::uint16_t>;
    using VariableMap = std::map<std::uint16_t, std::shared_ptr<orvogen::model::Variable>>;

    // Identifiers below this are never given to a service variable.
    static constexpr std::uint16_t firstObjectId = 16;
    // The board's fixed objects (stack, command, program identifier) lie at
    // and above this identifier.
    static constexpr std::uint16_t firstFixedObjectId = 0xFFF1;

    // `objectIdUnit` is the number of data bytes one object identifier covers.
    static std::shared_ptr<RemoteSession> create(std::uint16_t objectIdUnit);
    RemoteSession(const RemoteSession&) = delete;
    RemoteSession& operator=(const RemoteSession&) = delete;
    ~RemoteSession();

    std::uint32_t getProgramId() const { return m_programId; }
    std::uint16_t getObjectIdUnit() const { return m_objectIdUnit; }

    // The identifier of a value of `size` bytes, which occupies size / unit
    // identifiers, rounded up. Throws util::Exception for size 0 and when the
    // value would reach the board's fixed objects; the counter is unchanged then.
    std::uint16_t allocateObjectId(std::uint16_t size);
    // Inserts or overwrites both directions.
    void registerVariable(const std::shared_ptr<orvogen::model::Variable>& variable, std::uint16_t objectId);
    // 0 for a variable without an identifier.
    std::uint16_t getObjectId(const std::shared_ptr<orvogen::model::Variable>& variable) const;
    // Empty for an identifier without a variable.
    std::shared_ptr<orvogen::model::Variable> getVariable(std::uint16_t objectId) const;

    void setStateSession(const std::shared_ptr<StateSession>& session) { m_stateSession = session; }
    // The generation's state numbering; empty when never set.
    const std::shared_ptr<StateSession>& getStateSession() const { return m_stateSession; }

private:
    explicit RemoteSession(std::uint16_t objectIdUnit);

    std::uint16_t m_objectIdUnit;
    std::uint32_t m_programId;
    std::uint16_t m_nextObjectId = firstObjectId;
    ObjectIdMap m_objectIds;
    VariableMap m_variables;
    std::shared_ptr<StateSession> m_stateSession;
};

} // namespace orvogen::gen::session
