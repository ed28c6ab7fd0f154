/*
 * Builds the messages of the utility exceptions. The path and reason helpers turn arguments into
 * text, derived constructors store the finished message with setMessage, and what() hands it out.
 * Directory and file-writing errors quote the path with escapes and continue on one line, while
 * the XML load and save errors show the path without escapes and put the reason on a line of its
 * own.
 */
#include "util/Exception.h"

#include <iomanip>
#include <sstream>

namespace util {

namespace {

// A path between double quotes, with '&' put in front of every '"' and '&'.
std::string quotedPath(const std::filesystem::path& path) {
    std::ostringstream out;
    // The default escape character is a backslash, which would double every backslash of a Windows
    // path; with '&' a path such as C:\a keeps its form.
    out << std::quoted(path.string(), '"', '&');
    return out.str();
}

// make_preferred changes the path in place, so it works on a copy. On Windows every '/' becomes
// '\'; elsewhere the path stays as it is.
std::string plain(const std::filesystem::path& path) {
    return std::filesystem::path(path).make_preferred().string();
}

// An empty reason adds nothing, so the message goes straight to its full stop; "disk full" becomes
// ": disk full".
std::string withReason(const std::string& reason) { return reason.empty() ? std::string() : ": " + reason; }

// The text with every byte outside printable ASCII written as \xHH, so that the
// message itself is valid in any encoding.
std::string printable(const std::string& text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    for (const char character : text) {
        // Plain char may be signed; without the cast a byte such as 0xE9 would be negative and
        // index outside digits.
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte < 0x7F) {
            result.push_back(character);
        } else {
            result += "\\x";
            // The high half goes first: 0xE9 >> 4 = 14 gives 'E', then 0xE9 & 0xF = 9 gives '9',
            // so the byte reads \xE9.
            result.push_back(digits[byte >> 4]);
            result.push_back(digits[byte & 0xF]);
        }
    }
    return result;
}

} // namespace

Exception::Exception(const std::string& message) : m_message(message) {}

Exception::~Exception() = default;

// The pointer stays valid until setMessage replaces the text or the exception is destroyed.
const char* Exception::what() const noexcept { return m_message.c_str(); }

void Exception::setMessage(const std::string& message) { m_message = message; }

CMakeException::CMakeException(const std::string& message) : Exception(message) {}

DirectoryNotFoundException::DirectoryNotFoundException(const std::filesystem::path& directory)
    : m_directory(directory) {
    setMessage("Directory '" + quotedPath(directory) + "' does not exist!");
}

std::filesystem::path DirectoryNotFoundException::getDirectory() const { return m_directory; }

ErrorCreatingDirectory::ErrorCreatingDirectory(const std::filesystem::path& path, const std::string& reason) {
    setMessage("Error creating directory " + quotedPath(path) + withReason(reason) + ".");
}

ErrorWritingToFile::ErrorWritingToFile(const std::filesystem::path& path, const std::string& reason) {
    setMessage("Error writing to file " + quotedPath(path) + withReason(reason) + ".");
}

ErrorConvertingTextException::ErrorConvertingTextException(const std::string& text,
                                                           const std::string& encoding) {
    setMessage("Text \"" + printable(text) + "\" is not valid " + encoding + ".");
}

ErrorFetchingAttributeException::ErrorFetchingAttributeException(const std::string& name) {
    setMessage("Error fetching attribute '" + name + "'.");
}

ErrorFetchingChildElementException::ErrorFetchingChildElementException(const std::string& name) {
    setMessage("Error fetching child element '" + name + "'.");
}

ErrorFetchingElementContentsException::ErrorFetchingElementContentsException(const std::string& name) {
    setMessage("Error fetching element contents '" + name + "'.");
}

ErrorInitializingXmlParserException::ErrorInitializingXmlParserException(const std::string& reason) {
    setMessage("Error initializing xml parser: \n" + reason + "\n");
}

ErrorLoadingXmlFileException::ErrorLoadingXmlFileException(const std::filesystem::path& path,
                                                           const std::string& reason) {
    setMessage("Failed to load file \"" + plain(path) + "\".\n" + reason + "\n");
}

ErrorSavingXmlFileException::ErrorSavingXmlFileException(const std::filesystem::path& path,
                                                         const std::string& reason) {
    setMessage("Failed to save \"" + plain(path) + "\".\n" + reason + "\n");
}

} // namespace util
