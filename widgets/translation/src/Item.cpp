#include "zeb/qt/translation/Item.h"

#include "zeb/qt/translation/Manager.h"

namespace zeb::qt::translation {

bool Item::contains(const QString& lang) const {
    return m_texts.count(lang) != 0;
}

void Item::add(const QString& lang, const QString& text) {
    m_texts[lang] = text;
}

QStringList Item::languages() const {
    QStringList result;
    for (const auto& [lang, text] : m_texts)
        result << lang;
    return result;
}

QString Item::tr(const QString& lang, bool fallback) const {
    const auto found = m_texts.find(lang);
    if (found != m_texts.end())
        return found->second;
    return fallback && !m_key.isEmpty() ? m_key : QString();
}

QString Item::tr(bool fallback) const {
    return tr(Manager::singleton().currentLanguageString(), fallback);
}

} // namespace zeb::qt::translation
