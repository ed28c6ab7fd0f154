#pragma once

#include "tolvane/project/Execution.h"

#include <mutex>
#include <atomic>

class QTimer;

namespace tolvane::project {

// A run of the project's program on the PC. While it runs, a timer hands the
// run's published values to the widgets' delegates at a fixed interval; when
// it ends, one last refresh shows the final values.
class Simulation : public Execution {
    Q_OBJECT

public:
    Simulation(Project* project, int refreshIntervalMs);
    ~Simulation() override;

    void suspend() override;
    void resume() override;
    void terminate() override;

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private slots:
    void on_refreshTimer_timeout();

protected:
    void startProgram(const std::shared_ptr<orvogen::model::Program>& program) override;
    std::unique_ptr<orvogen::sim::ExecutionThread>
    createThread(const std::shared_ptr<orvogen::model::Project>& project,
                 const std::shared_ptr<orvogen::model::Program>& program) override;

private:
    QTimer* m_refreshTimer;
    // Set by the GUI thread, cleared by the worker's state announcement.
    std::atomic<bool> m_finalRefreshPending = false;
    // The session the worker withdrew, kept for the final refresh.
    std::shared_ptr<orvogen::sim::session::ExecutionSession> m_lastSession;
    std::mutex m_lastSessionMutex;
};

} // namespace tolvane::project
