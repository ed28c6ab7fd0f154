#include "FileChecks.h"

#include "util/XmlVocabulary.h"

#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <system_error>

namespace tolvane::project::file {

QString whyNotAProject(QIODevice& content) {
    QXmlStreamReader reader(&content);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (reader.tokenType() == QXmlStreamReader::StartElement) {
        if (reader.namespaceUri() == QString::fromStdString(util::vocabularyNamespace("model")) &&
            reader.name() == QLatin1String("model"))
            return QString();
        return QStringLiteral("The file is not a project of this program: its document is \"%1\" "
                              "(namespace \"%2\"), where a project's is \"md:model\".")
            .arg(reader.qualifiedName().toString(), reader.namespaceUri().toString());
    }
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && reader.characterOffset() == 0)
        return QStringLiteral("The file is empty.");
    return QStringLiteral("The file is not a project of this program: it holds no XML document (%1).")
        .arg(reader.errorString());
}

bool existsUnderAnInvalidName(const QFileInfo& file) {
    if (!file.fileName().contains(QChar::ReplacementCharacter) || file.exists())
        return false;
    std::error_code error;
    const std::filesystem::path directory(QFile::encodeName(file.absolutePath()).toStdString());
    for (auto entry = std::filesystem::directory_iterator(directory, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (QFile::decodeName(QByteArray::fromStdString(entry->path().filename().native())) ==
            file.fileName())
            return true;
    }
    return false;
}

} // namespace tolvane::project::file
