#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace zeb::qt::translation {

// One translatable text: its key (the text without its arguments) and a text
// per language short name.
class Item {
public:
    const QString& key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

    bool contains(const QString& lang) const;
    // Stores, or replaces, the text of a language.
    void add(const QString& lang, const QString& text);
    // Ascending.
    QStringList languages() const;

    // The language's text; without one, the key when `fallback` is set and
    // the key is not empty, else an empty text.
    QString tr(const QString& lang, bool fallback) const;
    // The same in the translation manager's current language.
    QString tr(bool fallback) const;

private:
    QString m_key;
    std::map<QString, QString> m_texts;
};

} // namespace zeb::qt::translation
