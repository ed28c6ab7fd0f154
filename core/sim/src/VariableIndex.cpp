#include "orvogen/sdf/sim/session/VariableIndex.h"

namespace orvogen::sdf::sim::session {

orvogen::sim::session::VariableSession* VariableIndex::findByText(const char* name) const {
    for (std::size_t at = 0; at < m_size; ++at) {
        const Entry& entry = m_entries[at];
        if (sameText(entry.name, name)) {
            m_slots[slotOf(name)].store(&entry, std::memory_order_relaxed);
            return entry.session;
        }
    }
    return nullptr;
}

} // namespace orvogen::sdf::sim::session
