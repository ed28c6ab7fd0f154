/*
 * Locks programs and their parents with counting semaphores: an exclusive lock takes all units of
 * a program, a shared lock takes some. Parents are locked before the program itself, and the same
 * goes for their own parents. ScopedLock records what was taken and gives it back when destroyed.
 * Updates hold an exclusive lock from beginUpdate to the matching endUpdate, and recomputation
 * waits until the update counter is back at 0.
 */
#include "orvogen/model/Program.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace orvogen::model {

Program::ScopedLock::~ScopedLock() {
    // m_held also counts the holds in m_moreHolds, so the loop over the array is capped at
    // inPlace.
    for (std::size_t hold = 0; hold < std::min(m_held, inPlace); ++hold)
        m_holds[hold].semaphore->release(m_holds[hold].units);
    for (const Hold& hold : m_moreHolds)
        hold.semaphore->release(hold.units);
}

void Program::ScopedLock::addLock(util::Semaphore& semaphore, unsigned int count) {
    take(semaphore, count);
}

// Taking the maximum shuts out all other holders: with a maximum of 8, one shared unit in use
// leaves 7, and the call has to wait.
void Program::ScopedLock::addLock(util::Semaphore& semaphore) {
    take(semaphore, semaphore.getMax());
}

void Program::ScopedLock::take(util::Semaphore& semaphore, unsigned int units) {
    // Room first, so that a failed allocation cannot leave units unrecorded.
    if (m_held >= inPlace)
        m_moreHolds.reserve(m_moreHolds.size() + 1);
    // The hold is recorded after acquire returns, so an acquire that throws leaves nothing to
    // release by mistake.
    semaphore.acquire(units);
    const Hold hold{&semaphore, units};
    if (m_held < inPlace)
        m_holds[m_held] = hold;
    else
        m_moreHolds.push_back(hold);
    ++m_held;
}

Program::Program(Program* parent, unsigned int units) : m_semaphore(units) {
    if (parent)
        m_parents.push_back(parent);
}

Program::~Program() {
    // Updates still open are given back newest first, as endUpdate would do it.
    while (!m_updateLocks.empty())
        m_updateLocks.pop_back();
}

void Program::addParentProgram(Program* parent) {
    // Parents stay sorted by address, which gives children with the same parents one common
    // locking order. Duplicates are allowed and end up side by side.
    m_parents.insert(std::upper_bound(m_parents.begin(), m_parents.end(), parent, std::less<>()), parent);
}

void Program::removeParentProgram(Program* parent) {
    // Removes a single entry, so a parent added twice must be removed twice. An unknown parent is
    // ignored.
    const auto entry = std::lower_bound(m_parents.begin(), m_parents.end(), parent, std::less<>());
    if (entry != m_parents.end() && *entry == parent)
        m_parents.erase(entry);
}

void Program::getExclusiveLock(ScopedLock& lock) {
    // Equal parents are neighbours, so comparing with the previous one is enough to lock each
    // once: A, A, B locks A, then B.
    const Program* previous = nullptr;
    for (Program* parent : m_parents) {
        if (parent != previous)
            parent->getExclusiveLock(lock);
        previous = parent;
    }
    lock.addLock(m_semaphore);
}

void Program::getSharedLock(ScopedLock& lock, unsigned int count) {
    const Program* previous = nullptr;
    for (Program* parent : m_parents) {
        // A parent gives up one unit whatever the count, which applies to this program alone.
        if (parent != previous)
            parent->getSharedLock(lock, 1);
        previous = parent;
    }
    lock.addLock(m_semaphore, count);
}

void Program::beginUpdate() {
    m_updateLocks.emplace_back();
    getExclusiveLock(m_updateLocks.back());
    ++m_updateCounter;
}

void Program::endUpdate(bool update) {
    // Below 0 the counter would keep updatePending true for good, and the
    // program would never recompute again.
    assert(m_updateCounter > 0 && "endUpdate without an open update");
    // Where assertions are compiled out, an unmatched call ends here and touches no lock.
    if (m_updateCounter == 0)
        return;
    // The update's lock is given back even when updateProgram throws, so that
    // a failed recomputation cannot keep other threads out for good.
    struct ReleaseNewest {
        std::list<ScopedLock>& locks;
        ~ReleaseNewest() {
            if (!locks.empty())
                locks.pop_back();
        }
    } release{m_updateLocks};
    // The exclusive lock is still held while updateProgram runs, because release is destroyed at
    // the end of the function. After two beginUpdate calls, the first endUpdate(true) leaves the
    // counter at 1 and recomputes nothing; the second reaches 0 and does. The flag of that last
    // call decides.
    --m_updateCounter;
    if (m_updateCounter == 0 && update)
        updateProgram();
}

// Does nothing at this level, so ending an update of a plain Program just releases its lock.
void Program::updateProgram() {}

} // namespace orvogen::model
