#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace util {

// Reads the description files of one kind below an installation directory:
// every entry in the order the file system lists it, sub-directories at any
// depth (also those whose names begin with "."), but no link back to a
// directory being read. `isDescription` picks the files by their path and
// `read` reads one. A std::exception thrown while one entry is handled is
// logged as an error, "Error loading <kind>: " and its message, and the walk
// goes on with the next entry. A path that is no directory reads nothing.
void readDescriptionFiles(const std::filesystem::path& directory, const std::string& kind,
                          const std::function<bool(const std::filesystem::path&)>& isDescription,
                          const std::function<void(const std::filesystem::path&)>& read);

// Most kinds of description are the files whose extension is exactly ".xml".
inline bool hasXmlExtension(const std::filesystem::path& file) {
    return file.extension() == ".xml";
}

} // namespace util
