#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace util {

// A counting semaphore with a fixed number of units: a shared lock takes one
// unit, an exclusive lock takes all of them. Waiting is unbounded and not fair.
// Units are taken and given back without the mutex; only threads that must
// wait, and the threads that wake them, take it.
class Semaphore {
public:
    explicit Semaphore(unsigned int units);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;
    virtual ~Semaphore();

    // Takes n units, waiting until that many are available.
    virtual void acquire(unsigned int n);
    // Gives n units back and wakes every waiting thread; more than were taken
    // is misuse, which debug builds stop at and others count up to the
    // maximum only.
    virtual void release(unsigned int n);

    void acquireAll();
    void releaseAll();

    unsigned int getMax() const;
    unsigned int getAvail() const;

protected:
    void take(unsigned int n);
    void give(unsigned int n);

private:
    // Takes n units if that many are free; never waits.
    bool tryTake(unsigned int n);

    const unsigned int m_max;
    std::atomic<unsigned int> m_avail;
    // Threads inside take's wait; a giver that sees none needs no mutex.
    std::atomic<unsigned int> m_waiting{0};
    std::mutex m_mutex;
    std::condition_variable m_condition;
};

// A semaphore that a thread already holding units re-enters without taking
// more or waiting; its units return when its outermost hold ends. Each thread
// keeps its own nesting depths, so re-entering takes no lock. Only a thread
// that holds units releases, its outermost release passing the units of its
// first acquire: debug builds stop at any other release, other builds give
// back no more than the thread took.
class RecursiveSemaphore : public Semaphore {
public:
    explicit RecursiveSemaphore(unsigned int units);
    // A thread must not hold units of a semaphore that goes; the calling
    // thread's depth is dropped.
    ~RecursiveSemaphore() override;

    void acquire(unsigned int n) override;
    void release(unsigned int n) override;
};

} // namespace util
