#pragma once

#include "util/Semaphore.h"

#include <array>
#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace orvogen::model {

// The base of everything in a project that runs: dataflow subprograms, their
// blocks, charts and parallel chart branches. Running takes shared locks and
// editing takes exclusive locks, always on the parent programs first; with one
// unit per program both keep every other thread out of the program and its
// ancestors, while the holding thread may take them again.
class Program {
public:
    // One entry per parent relation, ordered by address. A block has one
    // parent, its subprogram, kept in place.
    using ParentSet = boost::container::small_vector<Program*, 1>;
    using parent_iterator = ParentSet::const_iterator;

    // The semaphore units one caller took on a program and its ancestors,
    // given back in the order they were taken when the lock is destroyed.
    class ScopedLock {
    public:
        ScopedLock() = default;
        // A lock that holds units has exactly one owner.
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;
        ~ScopedLock();

        void addLock(util::Semaphore& semaphore, unsigned int count);
        // Takes all the semaphore's units.
        void addLock(util::Semaphore& semaphore);

    private:
        struct Hold {
            util::Semaphore* semaphore;
            unsigned int units;
        };
        void take(util::Semaphore& semaphore, unsigned int units);

        // A block's firing takes a lock like this on the block and its
        // program, so the first few holds are kept in place: taking them
        // allocates nothing.
        static constexpr std::size_t inPlace = 4;
        std::array<Hold, inPlace> m_holds{};
        std::size_t m_held = 0;
        std::vector<Hold> m_moreHolds;
    };

    explicit Program(Program* parent = nullptr, unsigned int units = 1);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // Gives back the locks of updates still open, newest first. Parents are not
    // owned: whoever owns a relation removes a parent before it goes.
    virtual ~Program();

    // A second add of the same parent adds a second entry.
    void addParentProgram(Program* parent);
    // Removes one entry of that parent, if there is one.
    void removeParentProgram(Program* parent);
    unsigned int getParentProgramCount() const { return static_cast<unsigned int>(m_parents.size()); }
    parent_iterator getParentProgramsBegin() const { return m_parents.begin(); }
    parent_iterator getParentProgramsEnd() const { return m_parents.end(); }
    static Program* programFromIterator(parent_iterator entry) { return *entry; }

    // Adds to `lock` the exclusive locks of every ancestor, depth first and
    // each distinct parent once per level, then of this program; blocks until
    // they are free or held by the calling thread.
    void getExclusiveLock(ScopedLock& lock);
    // The same with shared locks: one unit of every ancestor, `count` units of
    // this program.
    void getSharedLock(ScopedLock& lock, unsigned int count);

    // Opens an update, holding the exclusive lock until the matching endUpdate.
    virtual void beginUpdate();
    // Closes the newest update; the outermost one calls updateProgram, while
    // the lock is still held, when `update` is true. Without an open update
    // debug builds stop; other builds change nothing.
    virtual void endUpdate(bool update);
    // Recomputes what depends on the program's content; nothing here.
    virtual void updateProgram();

    bool updatePending() const { return m_updateCounter != 0; }

private:
    ParentSet m_parents;
    util::RecursiveSemaphore m_semaphore;
    std::int32_t m_updateCounter = 0;
    // One lock per open update, newest at the back. A list allocates nothing
    // until an update opens: most programs are blocks that never open one.
    std::list<ScopedLock> m_updateLocks;
};

} // namespace orvogen::model
