#include "tolvane/HelpContextMap.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QIODevice>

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

bool HelpContextMap::read(QIODevice& document) {
    m_contexts.clear();
    m_pages.clear();
    QDomDocument dom(QStringLiteral("helpcontext"));
    if (!dom.setContent(&document))
        return false;
    const QDomNodeList topics = dom.elementsByTagName(QStringLiteral("topic"));
    for (int i = 0; i < topics.size(); ++i) {
        const QDomElement topic = topics.at(i).toElement();
        const QString id = topic.attribute(QStringLiteral("id"));
        for (QDomElement child = topic.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString value = child.attribute(QStringLiteral("value"));
            const QString page = child.attribute(QStringLiteral("page"));
            if (child.tagName() == QLatin1String("main")) {
                add(id, value, page);
            } else if (child.tagName() == QLatin1String("sub")) {
                const QString name = child.attribute(QStringLiteral("name"));
                if (!name.isEmpty())
                    add(id + QLatin1Char('/') + name, value, page);
            }
        }
    }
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
