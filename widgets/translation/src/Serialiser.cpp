/*
 * Turns a container into an XML block with one item element per key and, below it, one translation
 * element per language. The block is created from the given document but not inserted into it, so
 * the caller decides where it goes. Languages without a text still get an element, which stays
 * empty except for English.
 */
#include "zeb/qt/translation/Serialiser.h"

#include "XmlName.h"
#include "zeb/qt/translation/Container.h"

#include <QDomDocument>
#include <QDomElement>
#include <algorithm>

namespace zeb::qt::translation {

namespace {

// Every item is written with at least these languages, so translators find
// a place for each.
const char* const serialiserLanguages[] = {"de", "en", "fr", "es"};

} // namespace

QDomElement Serialiser::save(const std::shared_ptr<const Container>& container,
                             QDomDocument& document) const {
    QDomElement block = document.createElement(QStringLiteral("translations"));
    QStringList keys = container->keys();
    // Compares without regard to case, so apple comes before Bread. The sort is stable: keys that
    // differ only in case keep the order that keys() gave them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    for (const QString& key : keys) {
        const Item item = container->item(key);
        QDomElement itemElement = document.createElement(translationXmlName("item"));
        itemElement.setAttribute(translationXmlName("key"), key);
        block.appendChild(itemElement);

        // The item's own languages are kept beside the fixed four: one with de and it is written
        // as de, en, es, fr, it.
        QStringList languages = item.languages();
        for (const char* lang : serialiserLanguages)
            if (!languages.contains(QLatin1String(lang)))
                languages << QString::fromLatin1(lang);
        std::sort(languages.begin(), languages.end());
        for (const QString& lang : languages) {
            QDomElement translation = document.createElement(translationXmlName("translation"));
            translation.setAttribute(translationXmlName("lang"), lang);
            QString text = item.tr(lang, true);
            // Only English shows an untranslated key; the other languages
            // leave it for their translators.
            if (text == key && lang != QLatin1String("en"))
                text.clear();
            translation.appendChild(document.createTextNode(text));
            itemElement.appendChild(translation);
        }
    }
    return block;
}

} // namespace zeb::qt::translation
