#pragma once

#include "tolvane/project/Execution.h"

#include <mutex>
#include <QString>
#include <functional>

namespace tolvane::project {

// A run of the program on the board under the debugger. The board's line
// serves one debugging run at a time in the process.
class Debugging : public Execution {
    Q_OBJECT

public:
    // Tells the user why a start was refused.
    using RefusalMessage = std::function<void(const QString& text)>;

    explicit Debugging(Project* project);
    ~Debugging() override;

    // Whether a debugging run of any project is active.
    static bool dbgRunning();

    void terminate() override;
    void setRefusalMessage(RefusalMessage message) { m_refusalMessage = std::move(message); }

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

signals:
    void debuggingStepComplete();

private slots:
    void on_debuggingStepComplete();

protected:
    void startProgram(const std::shared_ptr<orvogen::model::Program>& program) override;
    std::unique_ptr<orvogen::sim::ExecutionThread>
    createThread(const std::shared_ptr<orvogen::model::Project>& project,
                 const std::shared_ptr<orvogen::model::Program>& program) override;

private:
    static bool s_dbgRunning;
    static std::mutex s_dbgRunningMutex;
    // Only the run that took the line gives it back.
    bool m_ownsDbgRunning = false;
    RefusalMessage m_refusalMessage;
};

} // namespace tolvane::project
