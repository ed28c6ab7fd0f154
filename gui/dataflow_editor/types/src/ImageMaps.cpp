// Image maps and composed icons of block descriptions.

#include "OverlayGeometry.h"
#include "orvoutil/Log.h"
#include "tolvane/Helpers.h"
#include "tolvane/sdf/ActorTypeRegistry.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPainter>
#include <system_error>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace tolvane::sdf {

namespace {

using orvoutil::Log;

// The first directory that holds an entry of that name, of whatever kind.
std::optional<std::filesystem::path> findImageEntry(const std::string& name,
                                                    const ActorTypeRegistry::SearchDirectories& directories) {
    for (const std::filesystem::path& directory : directories) {
        const std::filesystem::path candidate = directory / name;
        std::error_code error;
        // symlink_status() does not follow links, so a dangling link counts as found and ends the
        // search, as does a first match that is no image. The error_code overload keeps a failed
        // query from throwing.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
    return std::nullopt;
}

// The name is matched together with its prefix, so a map has to write "map:" literally. A missing
// attribute gives the empty text, which imageMapNumber() turns into 0.
std::string imageMapAttribute(const xercesc::DOMElement* element, const char* name) {
    return util::XmlString(element->getAttribute(util::XmlString(name).utf16())).toStdString();
}

int imageMapNumber(const xercesc::DOMElement* item, const char* name) {
    return overlay::decimalPrefix(imageMapAttribute(item, name));
}

void readImageMapItems(const xercesc::DOMElement* imageMap, ActorTypeRegistry::ImageMapItems& items) {
    // A container that is passed in again must not keep the regions of an earlier map. Of two
    // items with the same name, the later one stays.
    items.clear();
    const util::XmlString itemName("map:item");
    for (const xercesc::DOMNode* node = imageMap->getFirstChild(); node; node = node->getNextSibling()) {
        // White space and comments between the items are nodes too, so the element test has to
        // come before the cast below.
        if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE ||
            !xercesc::XMLString::equals(node->getNodeName(), itemName.utf16()))
            continue;
        const auto* item = static_cast<const xercesc::DOMElement*>(node);
        items[imageMapAttribute(item, "map:name")] =
            QRect(imageMapNumber(item, "map:left"), imageMapNumber(item, "map:top"),
                  imageMapNumber(item, "map:width"), imageMapNumber(item, "map:height"));
    }
}

// The image an image map names, relative to the map file; the map file itself
// (which loads as no image) when the map cannot be read.
std::filesystem::path resolveImageMap(const std::filesystem::path& mapFile,
                                      ActorTypeRegistry::ImageMapItems* items) {
    util::XmlSerializer serializer;
    // Declared outside the try block so that the release below is also reached when the look-up
    // throws after loading.
    xercesc::DOMDocument* document = nullptr;
    std::filesystem::path image = mapFile;
    try {
        document = serializer.load(mapFile, true);
        const xercesc::DOMElement* imageMap = util::DOMUtil::getUniqueChildElementByName(
            document->getDocumentElement(), "map:imageMap", false, false);
        if (imageMap) {
            // "/a/set.map" naming "set.png" gives "/a/set.png". The search directories play no
            // part here, and a map that names another map is not followed further.
            image = mapFile.parent_path() / imageMapAttribute(imageMap, "map:image");
            if (items)
                readImageMapItems(imageMap, *items);
        } else {
            Log::singleton() << Log::Error << "Map file " << util::inQuotes(mapFile.string())
                             << " lacks a <map:imageMap> element!" << '\n';
        }
    } catch (const util::Exception& exception) {
        Log::singleton() << Log::Error << "Error loading map file: " << exception.what() << '\n';
    }
    // The names and rectangles have been copied out by now, so nothing refers to the document any
    // more. It is still null when load() threw.
    if (document)
        document->release();
    return image;
}

QPixmap loadImageFile(const std::filesystem::path& file) {
    return QPixmap(toQString(file));
}

// The source rectangle of an overlay in its image; logged when it has none.
std::optional<QRect> iconOverlaySource(const std::string& source,
                                       const ActorTypeRegistry::ImageMapItems& items) {
    // Text in parentheses is taken as coordinates, so a map item whose name is written that way
    // cannot be reached. "(0,0,8,8)" is the top left square of 8 by 8 pixels.
    if (overlay::enclosedIn(source, '(', ')')) {
        const std::optional<QRect> rectangle = overlay::parseCoordinates(source);
        if (!rectangle)
            Log::singleton() << Log::Warning << "Error parsing source coordinates " << util::inQuotes(source)
                             << "!" << '\n';
        return rectangle;
    }
    // The items are filled only from an image map. With a plain image there are none, so a name
    // ends in the warning and only coordinates work.
    const auto found = items.find(source);
    if (found == items.end()) {
        Log::singleton() << Log::Warning << "Unknown source map key " << util::inQuotes(source) << "!"
                         << '\n';
        return std::nullopt;
    }
    return found->second;
}

// Where an overlay of the source's size goes on the base; logged when the
// text is malformed, silent for a corner with another letter.
std::optional<QRect> iconOverlayDestination(const std::string& destination, QSize sourceSize,
                                            QSize baseSize) {
    // Coordinates bring their own width and height, and the overlay is scaled to them; a corner
    // keeps the size of the source.
    if (overlay::enclosedIn(destination, '(', ')')) {
        const std::optional<QRect> rectangle = overlay::parseCoordinates(destination);
        if (!rectangle)
            Log::singleton() << Log::Warning << "Error parsing destination coordinates "
                             << util::inQuotes(destination) << "!" << '\n';
        return rectangle;
    }
    // cornerDestination() reads the second and third characters unchecked, so the length is
    // settled here. "[rb]" with a source of 8 by 8 on a base of 25 by 25 gives left 17 and top 17.
    if (destination.size() == 4 && overlay::enclosedIn(destination, '[', ']'))
        return overlay::cornerDestination(destination, sourceSize, baseSize);
    Log::singleton() << Log::Warning << "Error parsing destination " << util::inQuotes(destination) << "!"
                     << '\n';
    return std::nullopt;
}

// A step that fails drops this overlay alone; the base and the other overlays are still drawn.
void paintIconOverlay(QPainter& painter, const QPixmap& base,
                      const orvogen::model::GuiInfo::IconSpecItem& spec,
                      const ActorTypeRegistry::SearchDirectories& directories) {
    const std::string file = spec.m_file.toStdString();
    ActorTypeRegistry::ImageMapItems items;
    const QPixmap image = ActorTypeRegistry::loadImageMap(file, directories, &items);
    if (image.isNull()) {
        Log::singleton() << Log::Error << "Error loading overlay file " << util::inQuotes(file) << "!"
                         << '\n';
        return;
    }
    const std::optional<QRect> source = iconOverlaySource(spec.m_source, items);
    if (!source)
        return;
    const std::optional<QRect> destination =
        iconOverlayDestination(spec.m_destination, source->size(), base.size());
    if (destination)
        painter.drawPixmap(*destination, image, *source);
}

// Never emptied: an icon is composed once for the whole process.
QHash<QByteArray, QPixmap>& composedIconCache() {
    static QHash<QByteArray, QPixmap> cache;
    return cache;
}

} // namespace

// Finds the name, follows it if it is an image map and loads the image. A name found nowhere and a
// file that does not load both give a null pixmap, so isNull() is the one test callers need.
QPixmap ActorTypeRegistry::loadImageMap(const std::string& name, const SearchDirectories& directories,
                                        ImageMapItems* items) {
    const std::optional<std::filesystem::path> found = findImageEntry(name, directories);
    if (!found)
        return QPixmap();
    std::filesystem::path image = *found;
    // The comparison is exact, so ".MAP" would be loaded as an image. For a file that is no map,
    // the items are left untouched.
    if (found->extension() == ".map")
        image = resolveImageMap(*found, items);
    return loadImageFile(image);
}

// The overlays enter the digest in list order, because a later one is painted over an earlier one
// and another order can give another picture.
QByteArray ActorTypeRegistry::composedIconKey(const std::string& baseName,
                                              const orvogen::model::GuiInfo::IconSpec& overlays) {
    static QCryptographicHash hasher(QCryptographicHash::Md5);
    // The hasher is shared by all calls; without the reset, data of the previous key would still
    // count.
    hasher.reset();
    hasher.addData(QByteArrayView(baseName.data(), static_cast<qsizetype>(baseName.size())));
    const char separator = '\0';
    for (const auto& spec : overlays) {
        const std::string file = spec->m_file.toStdString();
        hasher.addData(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())));
        // Ends a field, so that file "ab" with source "c" differs from file "a" with source "bc".
        hasher.addData(QByteArrayView(&separator, 1));
        hasher.addData(QByteArrayView(spec->m_source.data(), static_cast<qsizetype>(spec->m_source.size())));
        hasher.addData(QByteArrayView(&separator, 1));
        hasher.addData(
            QByteArrayView(spec->m_destination.data(), static_cast<qsizetype>(spec->m_destination.size())));
    }
    return hasher.result();
}

QPixmap ActorTypeRegistry::composeIcon(const std::string& baseName, const SearchDirectories& directories,
                                       const orvogen::model::GuiInfo::IconSpec& overlays) {
    const QByteArray key = composedIconKey(baseName, overlays);
    const auto cached = composedIconCache().constFind(key);
    if (cached != composedIconCache().constEnd())
        return *cached;
    QPixmap base = loadImageMap(baseName, directories);
    // A missing base is not cached, so it is looked for again at the next call. An icon with
    // failed overlays is stored as far as it was painted.
    if (base.isNull())
        return base;
    {
        // The painter has its own block because it must have finished before the pixmap is copied
        // into the cache and returned.
        QPainter painter(&base);
        for (const auto& spec : overlays)
            paintIconOverlay(painter, base, *spec, directories);
    }
    composedIconCache().insert(key, base);
    return base;
}

} // namespace tolvane::sdf
