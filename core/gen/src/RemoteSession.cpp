#include "orvogen/gen/session/RemoteSession.h"

#include "orvogen/gen/session/StateSession.h"
#include "util/Exception.h"

#include <cmath>
#include <random>

namespace orvogen::gen::session {

namespace {

// Two 15-bit draws, so bits 15 and 31 stay clear, from the system's random
// source: generations made in the same second get different identifiers, and
// the C library's global random state is left alone.
std::uint32_t drawProgramId() {
    std::random_device source;
    const std::uint32_t high = source() & 0x7FFFu;
    const std::uint32_t low = source() & 0x7FFFu;
    return high * 65536u + low;
}

} // namespace

RemoteSession::RemoteSession(std::uint16_t objectIdUnit)
    : m_objectIdUnit(objectIdUnit), m_programId(drawProgramId()) {}

RemoteSession::~RemoteSession() = default;

std::shared_ptr<RemoteSession> RemoteSession::create(std::uint16_t objectIdUnit) {
    return std::shared_ptr<RemoteSession>(new RemoteSession(objectIdUnit));
}

std::uint16_t RemoteSession::allocateObjectId(std::uint16_t size) {
    if (size == 0)
        throw util::Exception("Invalid data type width! Please check that all data type widths in "
                              "config/types.xml are set up correctly!");
    const auto count =
        static_cast<unsigned>(std::ceil(static_cast<float>(size) / static_cast<float>(m_objectIdUnit)));
    // A wrapped counter would hand out identifiers twice and reach the board's
    // fixed objects.
    if (m_nextObjectId + count > firstFixedObjectId)
        throw util::Exception("Too many service variables: their object identifiers would reach the "
                              "board's fixed objects!");
    const std::uint16_t allocated = m_nextObjectId;
    m_nextObjectId = static_cast<std::uint16_t>(m_nextObjectId + count);
    return allocated;
}

void RemoteSession::registerVariable(const std::shared_ptr<orvogen::model::Variable>& variable,
                                     std::uint16_t objectId) {
    m_objectIds[variable] = objectId;
    m_variables[objectId] = variable;
}

std::uint16_t RemoteSession::getObjectId(const std::shared_ptr<orvogen::model::Variable>& variable) const {
    const auto found = m_objectIds.find(variable);
    return found != m_objectIds.end() ? found->second : 0;
}

std::shared_ptr<orvogen::model::Variable> RemoteSession::getVariable(std::uint16_t objectId) const {
    const auto found = m_variables.find(objectId);
    return found != m_variables.end() ? found->second : nullptr;
}

} // namespace orvogen::gen::session
