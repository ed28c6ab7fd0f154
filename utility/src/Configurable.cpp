/*
 * Resolves variables in strings, XML strings and paths, all through the std::string overload,
 * which passes on the object's configuration and the process environment.
 */
#include "util/Configurable.h"

#include "util/Environment.h"

namespace util {

std::string Configurable::resolveVariables(const std::string& text) const {
    // Built on the first call and shared by all objects.
    static const Environment processEnvironment(true);
    return Environment::resolveVariables(text, m_config, processEnvironment);
}

XmlString Configurable::resolveVariables(const XmlString& text) const {
    return XmlString(resolveVariables(text.toStdString()));
}

std::filesystem::path Configurable::resolveVariables(const std::filesystem::path& path) const {
    return std::filesystem::path(resolveVariables(path.string()));
}

} // namespace util
