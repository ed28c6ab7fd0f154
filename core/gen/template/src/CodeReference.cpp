#include "CodeReference.h"

#include "TemplateDocument.h"
#include "orvogen/model/XmlReading.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <filesystem>
#include <fstream>

namespace orvogen::code_reference {

namespace {

namespace xml = orvogen::model::xml;

std::string trimmedBlanks(const std::string& text) {
    const char* const blanks = " \t\f\v\n\r";
    const std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void appendUnlessBlank(std::string& collected, const std::string& part) {
    const std::string trimmed = trimmedBlanks(part);
    if (!trimmed.empty())
        collected += trimmed + '\n';
}

// Every region from a line holding the begin marker to one holding the end
// marker, in file order; the first and last line of a region keep only what
// lies beyond their marker, without surrounding blanks.
std::string regionsBetween(std::istream& input, const std::string& beginMarker,
                           const std::string& endMarker) {
    std::string collected;
    bool inside = false;
    std::string line;
    while (std::getline(input, line)) {
        const std::string::size_type marker = line.find(inside ? endMarker : beginMarker);
        if (marker == std::string::npos) {
            if (inside)
                collected += line + '\n';
        } else if (inside) {
            appendUnlessBlank(collected, line.substr(0, marker));
            inside = false;
        } else {
            appendUnlessBlank(collected, line.substr(marker + beginMarker.size()));
            inside = true;
        }
    }
    return collected;
}

// Templates are installation data: a reference reads only files of its
// template's own directory tree, never one beside or above it.
void refuseFilesOutside(const std::filesystem::path& templatePath, const std::filesystem::path& file,
                        const std::filesystem::path& referenced) {
    const std::filesystem::path relative =
        std::filesystem::weakly_canonical(referenced)
            .lexically_relative(std::filesystem::weakly_canonical(templatePath.parent_path()));
    if (relative.empty() || *relative.begin() == "..")
        throw util::Exception("The code template " + util::inQuotes(templatePath.string()) + " refers to " +
                              util::inQuotes(file.string()) +
                              ", which lies outside the template's directory!");
}

std::string everyLine(std::istream& input) {
    std::string collected;
    std::string line;
    while (std::getline(input, line))
        collected += line + '\n';
    return collected;
}

} // namespace

std::string read(const xercesc::DOMElement& reference) {
    const std::filesystem::path file = xml::attribute(&reference, u"tmpl:file").toStdString();
    const std::string section = xml::attribute(&reference, u"tmpl:section").toStdString();
    const std::string begin = xml::attribute(&reference, u"tmpl:begin").toStdString();
    const std::string end = xml::attribute(&reference, u"tmpl:end").toStdString();
    const bool bySection = !section.empty();
    const bool byMarkers = !begin.empty() && !end.empty();
    if (bySection && byMarkers)
        throw util::Exception(
            "Code references must either use section attribute or begin/end attributes, but not both!");
    const std::filesystem::path templatePath = template_document::localPath(reference.getOwnerDocument());
    const std::filesystem::path referenced = templatePath.parent_path() / file;
    refuseFilesOutside(templatePath, file, referenced);
    std::ifstream input(referenced);
    if (!input)
        throw util::Exception("Unable to open " + util::inQuotes(referenced.string()) +
                              ", which is referenced from within a code template!");
    if (bySection)
        return regionsBetween(input, "/* @" + section + " */", "/* " + section + "@ */");
    if (byMarkers)
        return regionsBetween(input, "/* @" + begin + " */", "/* @" + end + " */");
    return everyLine(input);
}

} // namespace orvogen::code_reference
