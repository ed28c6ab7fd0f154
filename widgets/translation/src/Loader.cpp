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

QString Loader::currentError() const {
    return m_fileName.isEmpty() ? m_error : m_fileName + QStringLiteral(": ") + m_error;
}

bool Loader::readBlock(const QDomElement& block) {
    for (QDomNode node = block.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement item = node.toElement();
        if (item.isNull())
            continue;
        if (!readItem(item) && m_stopOnError)
            return false;
    }
    return true;
}

bool Loader::readItem(const QDomElement& item) {
    const QString key = item.attribute(translationXmlName("key"));
    if (key.isEmpty()) {
        m_error = QStringLiteral("translation item element must implement attribute \"key\"");
        return false;
    }
    if (m_container->contains(key)) {
        m_error = QStringLiteral("translations already contain key \" %1\"").arg(key);
        return false;
    }
    for (QDomNode node = item.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // A node that is no element, such as a comment, has no language.
        const QDomElement translation = node.toElement();
        const QString lang = translation.attribute(translationXmlName("lang"));
        if (lang.isEmpty()) {
            m_error = QStringLiteral("translation element must implement attribute \"lang\"");
            return false;
        }
        if (m_container->contains(key, lang)) {
            m_error = QStringLiteral("translation item contains multiple translations for \" %1\"").arg(lang);
            return false;
        }
        const QString text = translation.text();
        if (!text.isEmpty())
            m_container->add(key, lang, text);
    }
    return true;
}

} // namespace zeb::qt::translation
