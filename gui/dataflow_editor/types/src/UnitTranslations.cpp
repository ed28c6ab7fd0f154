/*
 * Turns the translation blocks of an already parsed unit description into a container, without
 * reading the file again. readUnitTranslations() walks the root's children, itemsOf() gathers the
 * keys of a block with their translations by language, and one loader takes the items of all
 * blocks and supplies the container.
 */
#include "tolvane/sdf/UnitTranslations.h"

#include "zeb/qt/translation/Loader.h"
#include "zeb/qt/translation/Manager.h"

#include <QString>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace tolvane::sdf {

namespace {

using xercesc::DOMNode;
using zeb::qt::translation::Loader;

QString textOf(const XMLCh* text) {
    return QString::fromUtf16(text);
}

// The loader's document model drops text nodes of XML white space only.
bool isSpacingOnly(const DOMNode& node) {
    if (node.getNodeType() != DOMNode::TEXT_NODE)
        return false;
    for (const XMLCh* character = node.getNodeValue(); *character; ++character)
        if (*character != u' ' && *character != u'\t' && *character != u'\n' && *character != u'\r')
            return false;
    return true;
}

// A translation's text; its schema allows character data only.
QString translationText(const DOMNode& translation) {
    // White space counts inside a CDATA section but not as a text node of its own, so a
    // translation that is a single blank needs CDATA.
    QString text;
    for (const DOMNode* child = translation.getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::CDATA_SECTION_NODE ||
            (child->getNodeType() == DOMNode::TEXT_NODE && !isSpacingOnly(*child)))
            text += textOf(child->getNodeValue());
    return text;
}

// A translation manager's name, for the parser's attribute look-up.
class XmlName {
public:
    explicit XmlName(const char* name)
        : m_name(zeb::qt::translation::Manager::singleton().prependXmlNamespace(QString::fromLatin1(name))) {}
    // The pointer leads into m_name and is good only while this object lives. The cast relies on
    // XMLCh being a 16-bit unit, as in QString.
    const XMLCh* text() const { return reinterpret_cast<const XMLCh*>(m_name.utf16()); }

private:
    QString m_name;
};

std::vector<Loader::FoundItem> itemsOf(const DOMNode& block, const XmlName& key, const XmlName& lang) {
    std::vector<Loader::FoundItem> items;
    for (const DOMNode* node = block.getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        Loader::FoundItem& item = items.emplace_back();
        item.key = textOf(static_cast<const xercesc::DOMElement*>(node)->getAttribute(key.text()));
        for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
            if (isSpacingOnly(*child))
                continue;
            // A comment or stray text between the translations adds an empty entry instead of
            // being passed over.
            if (child->getNodeType() == DOMNode::ELEMENT_NODE)
                item.translations.push_back(
                    {textOf(static_cast<const xercesc::DOMElement*>(child)->getAttribute(lang.text())),
                     translationText(*child)});
            else
                item.translations.emplace_back();
        }
    }
    return items;
}

} // namespace

std::shared_ptr<zeb::qt::translation::Container>
readUnitTranslations(const xercesc::DOMDocument& description) {
    const XmlName key("key");
    const XmlName lang("lang");
    Loader loader;
    bool readAny = false;
    for (const DOMNode* node = description.getDocumentElement()->getFirstChild(); node;
         node = node->getNextSibling()) {
        // Only the end of the name is compared, so a block is found under any prefix, such as
        // "tr:translations".
        if (node->getNodeType() != DOMNode::ELEMENT_NODE ||
            !textOf(node->getNodeName()).endsWith(QLatin1String("translations")))
            continue;
        loader.load(itemsOf(*node, key, lang));
        readAny = true;
    }
    // Null means that there was no block at all, and the registry then uses the global
    // translations; an empty block still gives the loader's container.
    return readAny ? loader.container() : nullptr;
}

} // namespace tolvane::sdf
