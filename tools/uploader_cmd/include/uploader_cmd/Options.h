#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <optional>

namespace uploader_cmd {

enum class FileFormat { Automatic = 0, Binary = 1, Hex = 2 };

// What the command line asks for.
struct Options {
    bool reset = false;
    bool erase = false;
    bool upload = false;
    bool download = false;
    bool overwrite = false;
    FileFormat format = FileFormat::Automatic;
    QString imageFile = QStringLiteral("image.bin");
    int numBlocks = 512;
    int blockSize = 256;
    std::uint32_t startAddress = 0x08000000;
};

// Either the options of a run, or the exit code with which the program ends at
// once after the messages it printed.
struct ParsedArguments {
    Options options;
    std::optional<int> exitCode;
};

// Reads the arguments (without the program name) and runs the checks that need
// no device. Errors go to `err`, the usage text to `out`.
ParsedArguments parseArguments(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Whether the image file is read or written as Intel HEX.
bool isHexFormat(const Options& options);
// "hex" or "binary", as messages name the file's format.
QString formatWord(const Options& options);

} // namespace uploader_cmd
