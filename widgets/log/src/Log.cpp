#include "zeb/qt/log/Log.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextCursor>
#include <zeb/core/Log.h>

namespace zeb::qt::log {

namespace {

constexpr int logParagraphLimit = 100;

Log* logSingleton = nullptr;

} // namespace

Log::MessageReceivedEvent::MessageReceivedEvent(int level, const QString& text)
    : QEvent(eventType), level(level), text(text) {}

Log::Log() : Log(false, false) {}

Log::Log(bool connectCoreLog, bool repeat) : m_repeat(repeat), m_connectedToCoreLog(connectCoreLog) {
    setMaximumBlockCount(logParagraphLimit);
    if (m_connectedToCoreLog)
        zeb::core::Log::singleton().setReceiver(
            [this](const std::string& line) { logMessageReceiver(line); });
}

Log::~Log() {
    // The core log hands lines over under its own lock, so once the receiver
    // is replaced no thread is still inside this sink's receiver.
    if (m_connectedToCoreLog)
        zeb::core::Log::singleton().setReceiver({});
}

void Log::init(bool repeat) {
    Q_ASSERT(!logSingleton);
    logSingleton = new Log(true, repeat);
}

void Log::done() {
    delete logSingleton;
    logSingleton = nullptr;
}

Log& Log::singleton() {
    Q_ASSERT(logSingleton);
    return *logSingleton;
}

void Log::log(const QString& text) {
    QTextCursor cursor(this);
    cursor.movePosition(QTextCursor::End);
    if (m_repeat || !m_lastText || text != *m_lastText) {
        m_lastText = text;
        cursor.insertBlock();
        cursor.insertText(text);
    } else {
        // A run of equal messages shows as the message followed by a dot for
        // each repetition.
        cursor.insertText(QStringLiteral("."));
    }
}

void Log::log(const QStringList& texts) {
    for (const QString& text : texts)
        log(text);
}

void Log::insertEmptyLine() {
    log(QString());
}

void Log::postLog(const QString& text, int level) {
    QCoreApplication::postEvent(this, new MessageReceivedEvent(level, text));
}

void Log::postEmptyLine() {
    postLog(QString(), MessageReceivedEvent::unleveled);
}

void Log::customEvent(QEvent* event) {
    if (event->type() == MessageReceivedEvent::eventType)
        log(static_cast<MessageReceivedEvent*>(event)->text);
}

void Log::logMessageReceiver(const std::string& line) {
    postLog(QString::fromStdString(line), MessageReceivedEvent::unleveled);
}

} // namespace zeb::qt::log
