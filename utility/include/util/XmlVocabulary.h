#pragma once

#include <string>

namespace util {

// Every XML vocabulary of the system lives in the namespace
// "http://tolvane.invalid/schema/<name>" (name: a lower-case word such as
// "keyvalue" or "model"), and its schema is the file "<name>.xsd" in the
// installed schema directory.
inline std::string vocabularyNamespace(const std::string& name) {
    return "http://tolvane.invalid/schema/" + name;
}

// The value of xsi:schemaLocation that names the vocabulary's schema by its plain
// file name, which the parser looks up in the schema directory only.
inline std::string vocabularySchemaLocation(const std::string& name) {
    return vocabularyNamespace(name) + " " + name + ".xsd";
}

} // namespace util
