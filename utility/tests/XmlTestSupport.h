#pragma once

#include "testing/BuildTree.h"
#include "testing/TestOutput.h"
#include "util/XmlSerializer.h"
#include "util/XmlVocabulary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace xml_testing {

inline std::filesystem::path schemaDirectory() {
    return testing_support::sourceDir() / "data/schemas";
}

// The serializer resolves schemas in the source tree's schema directory.
inline void useSchemaDirectory() {
    static const bool added = [] {
        util::XmlSerializer::addGlobalEntityResolverSearchPath(schemaDirectory());
        return true;
    }();
    (void)added;
}

// A fresh directory below the system's temporary directory, removed with its contents.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvoutil-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryDirectory() { std::filesystem::remove_all(m_path); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

using testing_support::readFile;

// Whether libxml2's xmllint accepts the file as valid against the schema.
inline bool xmllintAccepts(const std::filesystem::path& schema, const std::filesystem::path& file) {
    const std::string command =
        "xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A document whose root element is `root`, in the vocabulary `name` with the
// prefix `prefix`, naming that vocabulary's schema; `declarations` adds
// further xmlns attributes.
inline std::string document(const std::string& name, const std::string& prefix, const std::string& root,
                            const std::string& attributes, const std::string& content,
                            const std::string& declarations = std::string()) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + prefix + ":" + root + " xmlns:" + prefix +
           "=\"" + util::vocabularyNamespace(name) + "\"" + declarations +
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
           util::vocabularySchemaLocation(name) + "\"" + attributes + ">" + content + "</" + prefix + ":" +
           root + ">\n";
}

inline std::string declaration(const std::string& prefix, const std::string& name) {
    return " xmlns:" + prefix + "=\"" + util::vocabularyNamespace(name) + "\"";
}

} // namespace xml_testing
