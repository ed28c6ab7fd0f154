#include "orvogen/sdf/sim/session/VariableNames.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>

namespace orvogen::sdf::sim::session {

namespace {

unsigned shiftFor(std::size_t names) {
    return 64 - static_cast<unsigned>(std::countr_zero(std::bit_ceil(4 * names + 4)));
}

} // namespace

std::shared_ptr<const VariableNames> VariableNames::of(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    static std::mutex lock;
    static std::map<std::vector<std::string>, std::weak_ptr<const VariableNames>> tables;
    std::lock_guard guard(lock);
    std::weak_ptr<const VariableNames>& entry = tables[names];
    if (std::shared_ptr<const VariableNames> table = entry.lock())
        return table;
    // Tables nobody holds any more go, so that the map stays as small as the
    // tables in use.
    std::erase_if(tables, [&entry](const auto& table) { return table.second.expired() && &table.second != &entry; });
    auto table = std::make_shared<const VariableNames>(std::move(names));
    entry = table;
    return table;
}

VariableNames::VariableNames(std::vector<std::string> names)
    : m_names(std::move(names)), m_shift(shiftFor(m_names.size())), m_mask((std::size_t{1} << (64 - m_shift)) - 1),
      m_slots(std::make_unique<std::atomic<std::uint32_t>[]>(m_mask + 1)) {}

std::size_t VariableNames::findByText(const char* name) const {
    for (std::size_t at = 0; at < m_names.size(); ++at)
        if (std::strcmp(m_names[at].c_str(), name) == 0) {
            const std::size_t slot = slotOf(name);
            const bool taken = m_slots[slot].load(std::memory_order_relaxed) != 0;
            m_slots[taken ? nextSlot(slot) : slot].store(static_cast<std::uint32_t>(at + 1),
                                                         std::memory_order_relaxed);
            return at;
        }
    return m_names.size();
}

} // namespace orvogen::sdf::sim::session
