#include "initializer/Configuration.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace initializer {

namespace {

// An element's text when its only child is a text node.
bool configurationOnlyText(const QDomElement& element, QString& text) {
    const QDomNodeList children = element.childNodes();
    if (children.size() != 1 || !children.at(0).isText())
        return false;
    text = children.at(0).toText().data();
    return true;
}

QDomElement configurationRoot(const QDomDocument& document) {
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
        if (node.isElement() && node.nodeName() == QLatin1String("config"))
            return node.toElement();
    return {};
}

} // namespace

QString workingDirectory(const QString& programDirectory, const QString& current) {
    const QString directory = QDir::fromNativeSeparators(programDirectory);
    if (directory.endsWith(QLatin1String("bin"), Qt::CaseInsensitive))
        return directory;
    if (directory.endsWith(QLatin1String("target")))
        return directory + QLatin1String("/../Trenvik_Vesk_Initializer");
    for (const char* build : {"target/debug", "target/release", "target/minsizerel", "target/relwithdebinfo"})
        if (directory.endsWith(QLatin1String(build)))
            return directory + QLatin1String("/../../Trenvik_Vesk_Initializer");
    return current;
}

Directories readDirectories(const QString& programDirectory) {
    const QString iniFile = QStringLiteral("initializer.ini");
    if (!QFileInfo::exists(iniFile))
        return {programDirectory, programDirectory + QLatin1String("/initialapp")};
    const QSettings ini(iniFile, QSettings::IniFormat);
    return {ini.value(QStringLiteral("configdir"), programDirectory).toString(),
            ini.value(QStringLiteral("initialappdir"), programDirectory).toString()};
}

Configuration readConfiguration(const QString& fileName, QString* error) {
    Configuration configuration;
    QFile file(fileName);
    QDomDocument document;
    QString message;
    int line = 0;
    if (!file.open(QIODevice::ReadOnly))
        message = file.errorString();
    else if (!document.setContent(&file, &message, &line))
        message = QStringLiteral("line %1: %2").arg(line).arg(message);
    if (!message.isEmpty()) {
        if (error)
            *error = QStringLiteral("\"%1\": %2").arg(fileName, message);
        return configuration;
    }
    const QDomElement root = configurationRoot(document);
    for (QDomElement child = root.firstChildElement(QStringLiteral("initialapp")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("initialapp"))) {
        if (QString name; configurationOnlyText(child, name))
            configuration.initialApplications << name;
    }
    const QDomElement identifiers = root.firstChildElement(QStringLiteral("deviceids"));
    for (QDomElement entry = identifiers.firstChildElement(QStringLiteral("deviceid")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("deviceid"))) {
        const QString code = entry.attribute(QStringLiteral("code"));
        bool ok = false;
        const std::uint16_t identifier = std::uint16_t(code.toULongLong(&ok, 16) & 0xFFFF);
        QString name;
        if (code.isEmpty() || !ok || identifier == 0 || !configurationOnlyText(entry, name) || name.isEmpty())
            continue;
        configuration.moduleNames[identifier] = name;
    }
    return configuration;
}

std::vector<InitialImage> loadInitialImages(const QStringList& fileNames, const QString& directory,
                                            std::size_t maximum) {
    std::vector<InitialImage> images;
    for (const QString& name : fileNames) {
        if (images.size() >= maximum)
            break;
        QFile file(QDir(directory).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray image = file.readAll();
        if (!image.isEmpty())
            images.push_back({QFileInfo(name).baseName(), image});
    }
    return images;
}

} // namespace initializer
