#include "tolvane/HelpContextMap.h"

#include <QDir>
#include <QIODevice>
#include <QXmlStreamReader>
#include <vector>

namespace tolvane {

namespace {

// A page stays inside the language's help folder.
bool isHelpPage(const QString& page) {
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    if (file.isEmpty() || QDir::isAbsolutePath(file))
        return false;
    const QString clean = QDir::cleanPath(file);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

} // namespace

// One pass over the document, so that the time grows with its size however
// deep it nests; the entries are applied afterwards in the order a walk of
// every topic's children gives.
bool HelpContextMap::read(QIODevice& document) {
    m_contexts.clear();
    m_pages.clear();
    m_error.clear();
    struct Entry {
        QString topic;
        QString value;
        QString page;
    };
    std::vector<std::vector<Entry>> topicEntries;
    // For each open element, the topic whose entries it may add to: its own
    // index when it is a topic, else -1.
    std::vector<qsizetype> open;
    std::vector<QString> topicIds;
    QXmlStreamReader reader(&document);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (open.size() == std::size_t(maximumDepth)) {
            reader.raiseError(
                QStringLiteral("elements nested deeper than %1 levels are not allowed").arg(maximumDepth));
            break;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        const qsizetype parent = open.empty() ? -1 : open.back();
        const QStringView name = reader.qualifiedName();
        if (name == QLatin1String("topic")) {
            topicIds.push_back(attributes.value(QLatin1String("id")).toString());
            topicEntries.emplace_back();
            open.push_back(qsizetype(topicEntries.size()) - 1);
            continue;
        }
        open.push_back(-1);
        if (parent < 0)
            continue;
        const QString value = attributes.value(QLatin1String("value")).toString();
        const QString page = attributes.value(QLatin1String("page")).toString();
        if (name == QLatin1String("main")) {
            topicEntries[std::size_t(parent)].push_back({topicIds[std::size_t(parent)], value, page});
        } else if (name == QLatin1String("sub")) {
            const QString sub = attributes.value(QLatin1String("name")).toString();
            if (!sub.isEmpty())
                topicEntries[std::size_t(parent)].push_back(
                    {topicIds[std::size_t(parent)] + QLatin1Char('/') + sub, value, page});
        }
    }
    if (reader.hasError()) {
        m_error = QStringLiteral("line %1, column %2: %3")
                      .arg(reader.lineNumber())
                      .arg(reader.columnNumber())
                      .arg(reader.errorString());
        return false;
    }
    for (const std::vector<Entry>& entries : topicEntries)
        for (const Entry& entry : entries)
            add(entry.topic, entry.value, entry.page);
    return true;
}

void HelpContextMap::add(const QString& topic, const QString& value, const QString& page) {
    bool isNumber = false;
    const int context = value.toInt(&isNumber, 10);
    if (!isNumber || context <= 0 || !isHelpPage(page))
        return;
    m_contexts[topic] = context;
    m_pages[context] = page;
}

int HelpContextMap::context(const QString& topic) const {
    const auto found = m_contexts.find(topic);
    return found == m_contexts.end() ? 0 : found->second;
}

int HelpContextMap::contextWithFallback(const QString& topic) const {
    const int exact = context(topic);
    if (exact != 0)
        return exact;
    const qsizetype bar = topic.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return 0;
    QString shortened = topic;
    const qsizetype slash = topic.indexOf(QLatin1Char('/'));
    if (slash < 0)
        shortened.truncate(bar);
    else if (slash > bar)
        shortened.remove(bar, slash - bar);
    return context(shortened);
}

QString HelpContextMap::page(int context) const {
    const auto found = m_pages.find(context);
    return found == m_pages.end() ? QString() : found->second;
}

} // namespace tolvane
