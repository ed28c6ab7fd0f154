#pragma once

#include <QString>
#include <memory>
#include <vector>

class QDomElement;

namespace zeb::qt::translation {

class Container;

// Reads translation files into one container, kept for the loader's life, so
// that later loads add to what earlier ones read. Copies share the container.
class Loader {
public:
    Loader();

    // Reads every translations block below the file's root element; fails for
    // a file without any block and for a block that fails.
    bool load(const QString& path);
    // Reads `block` itself as one translations block.
    bool load(QDomElement& block);

    // A child node of an item as a reader of another document model found
    // it: a translation's language and text; a node that is no element has
    // no language.
    struct Translation {
        QString lang;
        QString text;
    };
    struct FoundItem {
        QString key;
        std::vector<Translation> translations;
    };
    // Reads the items of one translations block that was parsed elsewhere,
    // as load(QDomElement&) reads an element.
    bool load(const std::vector<FoundItem>& block);

    std::shared_ptr<Container> container() const { return m_container; }

    // The last failure, after the file's name once a file was opened.
    QString currentError() const;

    // Whether a block stops at its first faulty item (it fails then); otherwise
    // it reads every good item and keeps the last failure's text.
    void setStopOnError(bool stop) { m_stopOnError = stop; }

private:
    bool readBlock(const QDomElement& block);
    bool readItems(const std::vector<FoundItem>& items);
    bool readItem(const FoundItem& item);

    QString m_error;
    QString m_fileName;
    std::shared_ptr<Container> m_container;
    bool m_stopOnError = false;
};

} // namespace zeb::qt::translation
