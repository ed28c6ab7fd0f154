#pragma once

#include "zeb/qt/translation/Item.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace zeb::qt::translation {

// The translatable texts by key, keys in code-unit order. A text may carry
// arguments in square brackets; the argument-aware operations look a text up
// by its key, the text with every argument emptied ("[]").
class Container {
public:
    static std::shared_ptr<Container> create();

    QStringList keys() const;
    // A copy of the item under exactly `key`; an empty item when there is none.
    Item item(const QString& key) const;

    // The key of `text`; fills the arguments and the positions of their
    // opening brackets when given.
    static QString removeArgs(const QString& text, QStringList* args = nullptr,
                              QList<int>* positions = nullptr);

    // `text` in the current language with its arguments put back in place.
    // Without a translation: `text` unchanged when `fallback` is set, else empty.
    QString tr(const QString& text, bool fallback) const;
    // The item under exactly `key` in `lang`, without argument handling.
    QString tr(const QString& key, const QString& lang, bool fallback) const;

    bool contains(const QString& text) const;
    bool contains(const QString& text, const QString& lang) const;

    void add(const QString& key);
    void add(const QString& key, const QString& lang, const QString& text);
    // Replaces this container's items by copies of the other's, key by key;
    // languages of one key are not merged.
    void add(const std::shared_ptr<const Container>& other);

private:
    const Item* find(const QString& key) const;

    std::map<QString, Item> m_items;
};

} // namespace zeb::qt::translation
