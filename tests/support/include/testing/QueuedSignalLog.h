#pragma once

// The values one signal carried, taken in the thread that made the log (the
// test's): a signal that a worker thread emits reaches it queued, where a
// QSignalSpy would append in the worker while the test reads.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <vector>

namespace testing_support {

template <class Value> class QueuedSignalLog : public QObject {
public:
    template <class Sender, class Signal> QueuedSignalLog(const Sender* sender, Signal signal) {
        QObject::connect(sender, signal, this, [this](const Value& value) { m_values.push_back(value); });
    }

    const std::vector<Value>& values() const { return m_values; }
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

    // Runs this thread's events until one more value came; false when none
    // came within `limit`.
    bool wait(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const std::size_t before = m_values.size();
        const QDeadlineTimer deadline(limit);
        // Wakes the wait at the limit when nothing else happens.
        QTimer limitTimer;
        limitTimer.setSingleShot(true);
        limitTimer.start(limit);
        while (m_values.size() == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return m_values.size() > before;
    }

private:
    std::vector<Value> m_values;
};

} // namespace testing_support
