#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace orvogen::sim::session {

// The sub-sessions of one kind that an execution session holds: at most one
// per model object, found by the object's identity and walked in that order.
// The editing thread changes the table while the worker and the GUI thread
// look sessions up, so every access takes the table's lock; sessions are
// handed out as shared pointers and used after the lock is released.
template <class Key, class Session> class SubSessions {
public:
    using Entry = std::pair<std::shared_ptr<Key>, std::shared_ptr<Session>>;

    // Empty when the object has none.
    std::shared_ptr<Session> find(const Key* key) const {
        std::lock_guard lock(m_lock);
        const auto entry = m_entries.find(key);
        return entry == m_entries.end() ? nullptr : entry->second.second;
    }

    // Enters `session` for the object unless another thread entered one first;
    // the session that stays and whether it is `session`.
    std::pair<std::shared_ptr<Session>, bool> enter(const std::shared_ptr<Key>& key,
                                                    const std::shared_ptr<Session>& session) {
        std::lock_guard lock(m_lock);
        const auto [entry, entered] = m_entries.try_emplace(key.get(), key, session);
        return {entry->second.second, entered};
    }

    // Whether the object had a session.
    bool erase(const Key* key) {
        Entry erased;
        std::lock_guard lock(m_lock);
        const auto entry = m_entries.find(key);
        if (entry == m_entries.end())
            return false;
        // The session goes after the lock is released, so that its destructor
        // may look sessions up.
        erased = std::move(entry->second);
        m_entries.erase(entry);
        return true;
    }

    // A copy of the entries, in the table's order.
    std::vector<Entry> entries() const {
        std::lock_guard lock(m_lock);
        std::vector<Entry> copy;
        copy.reserve(m_entries.size());
        for (const auto& entry : m_entries)
            copy.push_back(entry.second);
        return copy;
    }

    // Empties the table, releasing the sessions after the lock.
    void clear() {
        std::map<const Key*, Entry> released;
        std::lock_guard lock(m_lock);
        released.swap(m_entries);
    }

private:
    std::map<const Key*, Entry> m_entries;
    mutable std::mutex m_lock;
};

} // namespace orvogen::sim::session
