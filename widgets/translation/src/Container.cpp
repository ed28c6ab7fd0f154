#include "zeb/qt/translation/Container.h"

#include "Brackets.h"

namespace zeb::qt::translation {

std::shared_ptr<Container> Container::create() {
    return std::make_shared<Container>();
}

QStringList Container::keys() const {
    QStringList result;
    for (const auto& [key, item] : m_items)
        result << key;
    return result;
}

Item Container::item(const QString& key) const {
    const Item* found = find(key);
    return found ? *found : Item();
}

const Item* Container::find(const QString& key) const {
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : &found->second;
}

QString Container::removeArgs(const QString& text, QStringList* args, QList<int>* positions) {
    QStringList foundArgs;
    QList<int> foundPositions;
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', searchFrom);
        if (open < 0)
            break;
        if (open == text.size() - 1 || isEscapedBracket(text, open)) {
            searchFrom = open + 1;
            continue;
        }
        const qsizetype close = text.indexOf(u']', open + 1);
        // A bracket that nothing closes is plain text.
        if (close < 0)
            break;
        if (!isEscapedBracket(text, close)) {
            foundArgs << text.mid(open + 1, close - open - 1);
            foundPositions << static_cast<int>(open);
        }
        searchFrom = close + 1;
    }
    QString key = text;
    for (qsizetype i = foundArgs.size() - 1; i >= 0; --i)
        key.remove(foundPositions[i] + 1, foundArgs[i].size());
    if (args)
        *args = foundArgs;
    if (positions)
        *positions = foundPositions;
    return key;
}

QString Container::tr(const QString& text, bool fallback) const {
    QStringList args;
    const Item* found = find(removeArgs(text, &args));
    if (!found)
        return fallback ? text : QString();
    QString result = found->tr(fallback);
    qsizetype nextArg = 0;
    for (qsizetype from = 0; nextArg < args.size();) {
        const qsizetype open = result.indexOf(u'[', from);
        if (open < 0)
            break;
        if (open < result.size() - 1 && !isEscapedBracket(result, open) && result[open + 1] == u']')
            result.replace(open, 2, args[nextArg++]);
        from = open + 1;
    }
    result.remove(QStringLiteral("[]"));
    result.replace(QStringLiteral("\\["), QStringLiteral("["));
    result.replace(QStringLiteral("\\]"), QStringLiteral("]"));
    return result;
}

QString Container::tr(const QString& key, const QString& lang, bool fallback) const {
    const Item* found = find(key);
    if (!found)
        return fallback ? key : QString();
    return found->tr(lang, fallback);
}

bool Container::contains(const QString& text) const {
    return find(removeArgs(text)) != nullptr;
}

bool Container::contains(const QString& text, const QString& lang) const {
    const Item* found = find(removeArgs(text));
    return found && found->contains(lang);
}

void Container::add(const QString& key) {
    m_items[key].setKey(key);
}

void Container::add(const QString& key, const QString& lang, const QString& text) {
    add(key);
    m_items[key].add(lang, text);
}

void Container::add(const std::shared_ptr<const Container>& other) {
    // Copied first, so that adding a container to itself is harmless.
    const std::map<QString, Item> items = other->m_items;
    for (const auto& [key, item] : items)
        m_items[key] = item;
}

} // namespace zeb::qt::translation
