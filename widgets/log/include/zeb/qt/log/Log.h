#pragma once

#include <QEvent>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <optional>
#include <string>

namespace zeb::qt::log {

// The process-wide message sink: a text document of the most recent messages,
// one per paragraph. Any thread may post messages; only the GUI thread edits
// the document.
class Log : public QTextDocument {
    Q_OBJECT

public:
    // Carries one message to the sink's thread. The application posts events
    // of this layout and type to its main window as well.
    class MessageReceivedEvent : public QEvent {
    public:
        static constexpr QEvent::Type eventType = static_cast<QEvent::Type>(1000);
        // The level of messages that come without one (the core log, streams).
        static constexpr int unleveled = 255;

        MessageReceivedEvent(int level, const QString& text);

        const int level;
        const QString text;
    };

    // A sink of its own, not connected to the core log.
    Log();
    ~Log() override;

    // Makes the singleton and makes it the core log's receiver.
    static void init(bool repeat);
    // Ends the core log's delivery to the singleton, then deletes it.
    static void done();
    // Only between init and done.
    static Log& singleton();

    // GUI thread only.
    void log(const QString& text);
    void log(const QStringList& texts);
    void insertEmptyLine();

    // Any thread.
    void postLog(const QString& text, int level);
    void postEmptyLine();

protected:
    void customEvent(QEvent* event) override;

private:
    Log(bool connectCoreLog, bool repeat);

    void logMessageReceiver(const std::string& line);

    // The text of the last message that began a paragraph; none before the first.
    std::optional<QString> m_lastText;
    bool m_repeat = false;
    bool m_connectedToCoreLog = false;
};

} // namespace zeb::qt::log
