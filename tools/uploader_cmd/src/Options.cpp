#include "uploader_cmd/Options.h"

#include "uploader_cmd/ExitCode.h"
#include "uploader_cmd/Usage.h"

#include <QFileInfo>
#include <QStringList>

namespace uploader_cmd {

namespace {

// Why parsing stops: the message lines for standard error.
struct ArgumentError {
    QStringList messages;
};

// The value after ':' of "--name:value", empty when the argument has another form.
std::optional<QString> optionValue(const QString& argument) {
    const QStringList parts = argument.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    return parts[1];
}

int parseRange(const QString& argument, const QString& name, int lowest, int highest) {
    const QString invalid = QStringLiteral("The specified %1 is invalid.").arg(name);
    const std::optional<QString> text = optionValue(argument);
    bool ok = false;
    const int value = text ? text->toInt(&ok, 10) : 0;
    if (!ok)
        throw ArgumentError{{invalid}};
    if (value < lowest || value > highest)
        throw ArgumentError{{QStringLiteral("The specified %1 is not within the valid range of [%2-%3].")
                                 .arg(name)
                                 .arg(lowest)
                                 .arg(highest),
                             invalid}};
    return value;
}

FileFormat parseFormat(const QString& argument) {
    const std::optional<QString> text = optionValue(argument);
    if (text == QStringLiteral("bin"))
        return FileFormat::Binary;
    if (text == QStringLiteral("hex"))
        return FileFormat::Hex;
    throw ArgumentError{{QStringLiteral("The specified file format is invalid.")}};
}

std::uint32_t parseStartAddress(const QString& argument) {
    const std::optional<QString> text = optionValue(argument);
    bool ok = false;
    std::uint32_t address = 0;
    if (text && text->startsWith(QStringLiteral("0x")))
        address = text->mid(2).toUInt(&ok, 16);
    if (!ok)
        throw ArgumentError{{QStringLiteral("The specified start address is invalid.")}};
    return address;
}

// One of the letters of "-reudo" and of the long options they stand for;
// false for a letter without meaning. Help ends parsing.
bool applyLetter(QChar letter, Options& options, bool& help) {
    switch (letter.unicode()) {
    case 'h':
    case '?':
        help = true;
        return true;
    case 'r':
        options.reset = true;
        return true;
    case 'e':
        options.erase = true;
        return true;
    case 'u':
        options.upload = true;
        return true;
    case 'd':
        options.download = true;
        return true;
    case 'o':
        options.overwrite = true;
        return true;
    default:
        return false;
    }
}

// The letter each long option shares with its short form.
QChar longOptionLetter(const QString& option) {
    static const std::pair<const char*, char> longOptions[] = {{"--help", 'h'},     {"--reset", 'r'},
                                                               {"--erase", 'e'},    {"--upload", 'u'},
                                                               {"--download", 'd'}, {"--overwrite", 'o'}};
    for (const auto& [name, letter] : longOptions)
        if (option == QLatin1String(name))
            return QLatin1Char(letter);
    return QChar();
}

// Applies one argument; returns true when it asks for help.
bool applyArgument(const QString& argument, Options& options) {
    // Options are matched whatever their case and surrounding blanks; a file
    // name is taken as it stands, as the file system tells names apart by
    // case and blanks.
    const QString option = argument.trimmed().toLower();
    bool help = false;
    if (const QChar letter = longOptionLetter(option); !letter.isNull()) {
        applyLetter(letter, options, help);
    } else if (option.startsWith(QStringLiteral("--format")) || option.startsWith(QStringLiteral("-f"))) {
        options.format = parseFormat(option);
    } else if (option.startsWith(QStringLiteral("--startaddress"))) {
        options.startAddress = parseStartAddress(option);
    } else if (option.startsWith(QStringLiteral("--numblocks"))) {
        options.numBlocks = parseRange(option, QStringLiteral("number of blocks"), 1, 512);
    } else if (option.startsWith(QStringLiteral("--blocksize"))) {
        options.blockSize = parseRange(option, QStringLiteral("block size"), 1, 256);
    } else if (option.startsWith(QLatin1Char('-')) && !option.startsWith(QStringLiteral("--"))) {
        for (const QChar letter : option.mid(1)) {
            if (!applyLetter(letter, options, help))
                throw ArgumentError{{QStringLiteral("Unknown parameter \"-%1\".").arg(letter)}};
            if (help)
                return true;
        }
    } else if (option.startsWith(QLatin1Char('-'))) {
        throw ArgumentError{{QStringLiteral("Unknown parameter \"%1\".").arg(option)}};
    } else {
        options.imageFile = argument;
    }
    return help;
}

// The checks of the options together, in the order the user reads them.
std::optional<int> checkOptions(const Options& options, QTextStream& out, QTextStream& err) {
    const auto conflict = [&](const char* message) {
        err << message << Qt::endl;
        out << Qt::endl;
        printUsage(out);
        return ExitUsage;
    };
    if (options.upload && options.download)
        return conflict("\"--upload\" and \"--download\" must not be used together!");
    if (options.erase && options.download)
        return conflict("\"--erase\" and \"--download\" must not be used together!");
    if (options.download && !options.overwrite && QFileInfo::exists(options.imageFile)) {
        err << "File \"" << options.imageFile << "\" already exists." << Qt::endl;
        return ExitFileError;
    }
    if (options.upload && !QFileInfo::exists(options.imageFile)) {
        err << "File \"" << options.imageFile << "\" was not found." << Qt::endl;
        return ExitFileError;
    }
    if (!options.reset && !options.erase && !options.upload && !options.download) {
        printUsage(out);
        return ExitUsage;
    }
    return std::nullopt;
}

} // namespace

ParsedArguments parseArguments(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    ParsedArguments parsed;
    try {
        for (const QString& argument : arguments) {
            if (applyArgument(argument, parsed.options)) {
                printUsage(out);
                parsed.exitCode = ExitUsage;
                return parsed;
            }
        }
    } catch (const ArgumentError& error) {
        for (const QString& message : error.messages)
            err << message << Qt::endl;
        printUsage(out);
        parsed.exitCode = ExitUsage;
        return parsed;
    }
    parsed.exitCode = checkOptions(parsed.options, out, err);
    return parsed;
}

bool isHexFormat(const Options& options) {
    if (options.format == FileFormat::Automatic)
        return options.imageFile.endsWith(QStringLiteral(".hex"), Qt::CaseInsensitive);
    return options.format == FileFormat::Hex;
}

QString formatWord(const Options& options) {
    return isHexFormat(options) ? QStringLiteral("hex") : QStringLiteral("binary");
}

} // namespace uploader_cmd
