#pragma once

#include <QDomDocument>
#include <QIODevice>

namespace zeb::qt::translation {

// The document a device holds. An unparsable one reads as an empty document,
// never as the part before the error; parse errors are not reported.
inline QDomDocument readTranslationDocument(QIODevice& device) {
    QDomDocument document;
    if (!document.setContent(&device))
        document.clear();
    return document;
}

} // namespace zeb::qt::translation
