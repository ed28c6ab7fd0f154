#include "orvogen/sdf/sim/session/SessionArena.h"

#include <new>

namespace orvogen::sdf::sim::session {

namespace {

// Every room starts on a cache line of its own: the sessions of a port and
// of a variable are a line each, and an actor session's first lines are
// what a firing reads of it.
constexpr std::size_t line = 64;

std::size_t wholeLines(std::size_t bytes) {
    return (bytes + line - 1) / line * line;
}

} // namespace

void SessionArena::Layout::reserve(const void* owner, Part part, std::size_t bytes) {
    if (bytes == 0 || !m_rooms.emplace(Key{owner, part}, Room{m_size, bytes}).second)
        return;
    m_size += wholeLines(bytes);
}

std::shared_ptr<SessionArena> SessionArena::create(Layout layout) {
    return std::shared_ptr<SessionArena>(new SessionArena(std::move(layout)));
}

SessionArena::SessionArena(Layout layout)
    : m_layout(std::move(layout)),
      m_memory(m_layout.m_size > 0 ? ::operator new (m_layout.m_size, std::align_val_t{line}) : nullptr) {}

SessionArena::~SessionArena() {
    if (m_memory)
        ::operator delete (m_memory, std::align_val_t{line});
}

orvogen::sim::session::Placement SessionArena::take(const void* owner, Part part) {
    const auto room = m_layout.m_rooms.find(Layout::Key{owner, part});
    if (room == m_layout.m_rooms.end())
        return {};
    const Layout::Room taken = room->second;
    m_layout.m_rooms.erase(room);
    return {static_cast<char*>(m_memory) + taken.offset, taken.size, shared_from_this()};
}

} // namespace orvogen::sdf::sim::session
