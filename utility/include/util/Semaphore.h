#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace util {

// A counting semaphore with a fixed number of units: a shared lock takes one
// unit, an exclusive lock takes all of them. Waiting is unbounded and not fair.
class Semaphore {
public:
    explicit Semaphore(unsigned int units);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;
    virtual ~Semaphore();

    // Takes n units, waiting until that many are available.
    virtual void acquire(unsigned int n);
    // Gives n units back and wakes every waiting thread.
    virtual void release(unsigned int n);

    void acquireAll();
    void releaseAll();

    unsigned int getMax() const;
    unsigned int getAvail() const;

protected:
    // Both expect m_mutex to be held through the given lock.
    void take(std::unique_lock<std::mutex>& lock, unsigned int n);
    void give(unsigned int n);

    mutable std::mutex m_mutex;

private:
    const unsigned int m_max;
    unsigned int m_avail;
    std::condition_variable m_condition;
};

// A semaphore that a thread already holding units re-enters without taking
// more or waiting; its units return when its outermost hold ends.
class RecursiveSemaphore : public Semaphore {
public:
    explicit RecursiveSemaphore(unsigned int units);

    void acquire(unsigned int n) override;
    // The outermost release must pass the units of the thread's first acquire.
    void release(unsigned int n) override;

private:
    struct Holder {
        std::thread::id thread;
        unsigned int depth;
    };
    // The thread's entry in m_holders; end when it holds no units.
    std::vector<Holder>::iterator holderOf(std::thread::id thread);

    // Nesting depth of every thread that holds units: few threads, so a
    // vector, which stops allocating once it has grown.
    std::vector<Holder> m_holders;
};

} // namespace util
