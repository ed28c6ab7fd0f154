#pragma once

#include "orvogen/sim/session/Placement.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace orvogen::sdf::sim::session {

// One piece of memory for the run-time sessions of a dataflow program, laid
// out before they are made: for each actor, in the order the schedule fires
// the actors first, its actor session, its variable sessions and the port
// sessions of its outputs, one actor's after the other's. A period then
// walks the memory of its firings in one direction, over few pages, where
// sessions made one by one lay wherever the heap had room, in the order the
// actors were made. The arena lives as long as any session made in it.
//
// Worker only: the run's thread lays it out and makes the sessions.
class SessionArena : public std::enable_shared_from_this<SessionArena> {
public:
    enum class Part { ActorSession, VariableSessions, PortSession };

    // The rooms, in the order they are reserved.
    class Layout {
    public:
        // `bytes` for the part of `owner` (an actor or a port); a part
        // reserved before keeps its room.
        void reserve(const void* owner, Part part, std::size_t bytes);

    private:
        friend class SessionArena;
        struct Room {
            std::size_t offset;
            std::size_t size;
        };
        struct Key {
            const void* owner;
            Part part;
            bool operator==(const Key&) const = default;
        };
        struct KeyHash {
            std::size_t operator()(const Key& key) const {
                return std::hash<const void*>()(key.owner) * 3 + static_cast<std::size_t>(key.part);
            }
        };
        std::unordered_map<Key, Room, KeyHash> m_rooms;
        std::size_t m_size = 0;
    };

    static std::shared_ptr<SessionArena> create(Layout layout);
    SessionArena(const SessionArena&) = delete;
    SessionArena& operator=(const SessionArena&) = delete;
    ~SessionArena();

    // The room of the part, handed out once: a session made again (a block
    // removed and added while the program runs) and a part without a room
    // get an empty placement.
    orvogen::sim::session::Placement take(const void* owner, Part part);

private:
    explicit SessionArena(Layout layout);

    Layout m_layout;
    void* m_memory;
};

} // namespace orvogen::sdf::sim::session
