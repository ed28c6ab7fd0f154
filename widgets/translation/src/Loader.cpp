#include "zeb/qt/translation/Loader.h"

#include "XmlDocument.h"
#include "XmlName.h"
#include "zeb/qt/translation/Container.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

namespace zeb::qt::translation {

Loader::Loader() : m_container(Container::create()) {}

bool Loader::load(const QString& path) {
    m_fileName.clear();
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_fileName = path;
    const QDomDocument document = readTranslationDocument(file);
    file.close();

    bool readAny = false;
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement block = node.toElement();
        if (block.isNull() || !block.tagName().endsWith(QStringLiteral("translations")))
            continue;
        if (!readBlock(block))
            return false;
        readAny = true;
    }
    return readAny;
}

bool Loader::load(QDomElement& block) {
    m_fileName.clear();
    return readBlock(block);
}

bool Loader::load(const std::vector<FoundItem>& block) {
    m_fileName.clear();
    return readItems(block);
}

QString Loader::currentError() const {
    return m_fileName.isEmpty() ? m_error : m_fileName + QStringLiteral(": ") + m_error;
}

bool Loader::readBlock(const QDomElement& block) {
    std::vector<FoundItem> items;
    for (QDomNode node = block.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement item = node.toElement();
        if (item.isNull())
            continue;
        FoundItem& found = items.emplace_back();
        found.key = item.attribute(translationXmlName("key"));
        for (QDomNode child = item.firstChild(); !child.isNull(); child = child.nextSibling()) {
            // A node that is no element, such as a comment, has no language.
            const QDomElement translation = child.toElement();
            found.translations.push_back(
                {translation.attribute(translationXmlName("lang")), translation.text()});
        }
    }
    return readItems(items);
}

bool Loader::readItems(const std::vector<FoundItem>& items) {
    for (const FoundItem& item : items)
        if (!readItem(item) && m_stopOnError)
            return false;
    return true;
}

bool Loader::readItem(const FoundItem& item) {
    if (item.key.isEmpty()) {
        m_error = QStringLiteral("translation item element must implement attribute \"key\"");
        return false;
    }
    if (m_container->contains(item.key)) {
        m_error = QStringLiteral("translations already contain key \" %1\"").arg(item.key);
        return false;
    }
    for (const Translation& translation : item.translations) {
        if (translation.lang.isEmpty()) {
            m_error = QStringLiteral("translation element must implement attribute \"lang\"");
            return false;
        }
        if (m_container->contains(item.key, translation.lang)) {
            m_error = QStringLiteral("translation item contains multiple translations for \" %1\"")
                          .arg(translation.lang);
            return false;
        }
        if (!translation.text.isEmpty())
            m_container->add(item.key, translation.lang, translation.text);
    }
    return true;
}

} // namespace zeb::qt::translation
