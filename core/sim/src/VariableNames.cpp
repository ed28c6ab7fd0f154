#include "orvogen/sdf/sim/session/VariableNames.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <map>
#include <mutex>

namespace orvogen::sdf::sim::session {

namespace {

unsigned shiftFor(std::size_t names) {
    return 64 - static_cast<unsigned>(std::countr_zero(std::bit_ceil(4 * names + 4)));
}

// Whether `text` lies in a segment that a loaded object maps without write
// access; such an object is kept loaded for good (RTLD_NODELETE), so the
// text stays at its address. Texts on the stack and on the heap are not,
// which the loader's own table tells at once.
bool isPermanentText(const char* text) {
    dl_find_object object{};
    if (_dl_find_object(const_cast<char*>(text), &object) != 0)
        return false;
    struct Search {
        std::uintptr_t address;
        bool readOnly = false;
        std::string object;
        bool program = false;
    } search{reinterpret_cast<std::uintptr_t>(text)};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& search = *static_cast<Search*>(data);
            for (ElfW(Half) at = 0; at < info->dlpi_phnum; ++at) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[at];
                const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type != PT_LOAD || search.address < begin || search.address >= begin + segment.p_memsz)
                    continue;
                search.readOnly = (segment.p_flags & PF_W) == 0;
                search.object = info->dlpi_name;
                search.program = search.object.empty();
                return 1;
            }
            return 0;
        },
        &search);
    if (!search.readOnly)
        return false;
    // The program itself is never unloaded; a library is pinned by name.
    return search.program || dlopen(search.object.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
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
      m_slots(std::make_unique<std::atomic<std::uint64_t>[]>(m_mask + 1)) {}

std::size_t VariableNames::remembered(std::size_t slot, const char* name) const {
    const std::uint64_t entry = m_slots[slot].load(std::memory_order_relaxed);
    const auto at = static_cast<std::size_t>(entry & positionMask);
    if (at == 0)
        return npos;
    if ((entry & permanentFlag) != 0 && entry >> addressShift == reinterpret_cast<std::uintptr_t>(name))
        return at - 1;
    return std::strcmp(m_names[at - 1].c_str(), name) == 0 ? at - 1 : npos;
}

std::size_t VariableNames::findConfirmed(std::size_t slot, const char* name) const {
    if (const std::size_t at = remembered(slot, name); at != npos)
        return at;
    if (const std::size_t at = remembered(nextSlot(slot), name); at != npos)
        return at;
    return findByText(name);
}

std::size_t VariableNames::findByText(const char* name) const {
    for (std::size_t at = 0; at < m_names.size(); ++at)
        if (std::strcmp(m_names[at].c_str(), name) == 0) {
            // A position that does not fit is searched for every time.
            if (at + 1 > positionMask)
                return at;
            const auto address = reinterpret_cast<std::uintptr_t>(name);
            const bool fits = address >> (64 - addressShift) == 0;
            std::uint64_t entry = at + 1;
            if (fits && isPermanentText(name))
                entry |= permanentFlag | std::uint64_t{address} << addressShift;
            const std::size_t slot = slotOf(name);
            const bool taken = m_slots[slot].load(std::memory_order_relaxed) != 0;
            m_slots[taken ? nextSlot(slot) : slot].store(entry, std::memory_order_relaxed);
            return at;
        }
    return m_names.size();
}

} // namespace orvogen::sdf::sim::session
