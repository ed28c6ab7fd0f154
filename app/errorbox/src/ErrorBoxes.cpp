/*
 * Filters log lines in the thread that writes them and hands their text to the GUI thread as
 * posted events, where customEvent decides whether a box appears. A count of open boxes, raised
 * before a box is shown and lowered after it closes, makes events delivered in between pass
 * without a second box. One mutex guards that count and the list errorsOf collects, and it is
 * released before any box or work runs.
 */
#include "tolvane/gui/ErrorBoxes.h"

#include "orvoutil/Log.h"
#include "zeb/qt/log/Log.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tolvane::gui {

namespace {

const QString errorMarker = QStringLiteral("Error: ");

void showCriticalBox(QWidget* window, const QString& text) {
    QMessageBox::critical(window, QCoreApplication::translate("tolvane::gui::ErrorBoxes", "Error"), text,
                          QMessageBox::Ok);
}

} // namespace

ErrorBoxes::ErrorBoxes(QWidget* window, ShowBox showBox)
    : QObject(window), m_window(window), m_showBox(showBox ? std::move(showBox) : ShowBox(showCriticalBox)) {
    m_receiver = orvoutil::Log::registerReceiver(
        [this](orvoutil::Log::LogMessageVerbosity verbosity, const std::string& line) {
            postLogError(static_cast<int>(verbosity), line);
        },
        orvoutil::Log::LogMessageVerbosity::Error);
}

ErrorBoxes::~ErrorBoxes() {
    orvoutil::Log::unregisterReceiver(m_receiver);
}

void ErrorBoxes::postLogError(int verbosity, const std::string& message) {
    const QString text = QString::fromStdString(message);
    const qsizetype marker = text.indexOf(errorMarker);
    // For "Project blinky Error: Error: twice" the marker is at 15 and 7 long, so the text starts
    // at 22: "Error: twice".
    if (marker < 0)
        return;
    const QString error = text.mid(marker + errorMarker.size());
    {
        const std::lock_guard lock(m_countMutex);
        if (m_collected)
            m_collected->append(error);
    }
    // Posting is safe from any thread and the queue takes ownership of the event. Collected lines
    // are posted too, so they still lead to a box unless something removes them.
    QCoreApplication::postEvent(this, new zeb::qt::log::Log::MessageReceivedEvent(verbosity, error));
}

QStringList ErrorBoxes::errorsOf(const std::function<void()>& work) {
    {
        const std::lock_guard lock(m_countMutex);
        m_collected.emplace();
    }
    // Runs unlocked: postLogError takes the same mutex, which is not recursive, so a line logged
    // by the work would deadlock.
    work();
    const std::lock_guard lock(m_countMutex);
    QStringList errors = std::move(*m_collected);
    m_collected.reset();
    return errors;
}

void ErrorBoxes::showInsteadOfTheLogsBox(const std::function<void()>& showBox) {
    {
        const std::lock_guard lock(m_countMutex);
        ++m_openCount;
    }
    QCoreApplication::removePostedEvents(this, zeb::qt::log::Log::MessageReceivedEvent::eventType);
    showBox();
    const std::lock_guard lock(m_countMutex);
    --m_openCount;
}

void ErrorBoxes::customEvent(QEvent* event) {
    if (event->type() != zeb::qt::log::Log::MessageReceivedEvent::eventType) {
        QObject::customEvent(event);
        return;
    }
    int before = 0;
    {
        const std::lock_guard lock(m_countMutex);
        // The first event reads 0 and shows its box; one delivered inside that box's loop reads 1,
        // shows nothing and only restores the count.
        before = m_openCount++;
    }
    if (before == 0) {
        // The lines queued behind this one belong to its burst: the box stands
        // for them, as it does for those that come while it is open.
        QCoreApplication::removePostedEvents(this, zeb::qt::log::Log::MessageReceivedEvent::eventType);
        const QString text = static_cast<zeb::qt::log::Log::MessageReceivedEvent*>(event)->text;
        emit errorShown(text);
        m_showBox(m_window, text);
    }
    {
        const std::lock_guard lock(m_countMutex);
        --m_openCount;
    }
    event->accept();
}

} // namespace tolvane::gui
