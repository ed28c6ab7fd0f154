#pragma once

#include "orvoutil/gen/Generatable.h"
#include "util/Configurable.h"
#include "util/Registrable.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orvogen::gen::build {

// One target board family: the tool chains that build for it, the code
// templates expanded into every generated tree, the runtime's fixed
// libraries, sources and headers, the linker and include search paths, the
// clock frequencies a user may choose and the preprocessor defines. Read once
// from its "platform.xml", then only read. Paths are kept as written after
// their base was resolved: ${...} references in them stay until a consumer
// expands them (resolveVariables of the Configurable base).
class Platform : public util::Registrable<util::UniqueId<Platform>>,
                 public util::SharedForThisEnabled<Platform>,
                 public util::Configurable,
                 public orvoutil::gen::Generatable {
public:
    using Paths = std::vector<std::filesystem::path>;
    // The template file, and the destination in the generated tree exactly as
    // the description writes it (empty when it gives none).
    using Template = std::pair<std::filesystem::path, std::filesystem::path>;
    using Templates = std::vector<Template>;
    // Ordered by the UTF-16 code units of the key.
    using TextMap = std::map<util::XmlString, util::XmlString>;

    // `directory` holds the description the platform was read from.
    static std::shared_ptr<Platform> create(const util::XmlString& id,
                                            const std::filesystem::path& directory);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    ~Platform() override;

    // Hands the platform to visitPlatform; throws orvogen::gen::NoGenericVisitor
    // for a generator that is no GenericVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

    // In description order; a repeated tool chain is listed twice.
    void addToolchain(const util::XmlString& id) { m_toolchains.push_back(id); }
    void addTemplate(const std::filesystem::path& file, const std::filesystem::path& destination) {
        m_templates.emplace_back(file, destination);
    }
    void addLibrary(const std::filesystem::path& file) { m_libraries.push_back(file); }
    void addSource(const std::filesystem::path& file) { m_sources.push_back(file); }
    void addHeader(const std::filesystem::path& file) { m_headers.push_back(file); }
    void addLdPath(const std::filesystem::path& directory) { m_ldPaths.push_back(directory); }
    void addInclPath(const std::filesystem::path& directory) { m_inclPaths.push_back(directory); }
    // A repeated value keeps its last label, a repeated name its last value.
    void setClockFrequency(const util::XmlString& value, const util::XmlString& label) {
        m_clockFrequencies[value] = label;
    }
    void setDefine(const util::XmlString& name, const util::XmlString& value) { m_defines[name] = value; }

    const std::vector<util::XmlString>& getToolchains() const { return m_toolchains; }
    const Templates& getTemplates() const { return m_templates; }
    const Paths& getLibraries() const { return m_libraries; }
    const Paths& getSources() const { return m_sources; }
    const Paths& getHeaders() const { return m_headers; }
    const Paths& getLdPaths() const { return m_ldPaths; }
    const Paths& getInclPaths() const { return m_inclPaths; }
    // Clock frequency value (in hertz) to the label shown to the user.
    const TextMap& getClockFrequencies() const { return m_clockFrequencies; }
    const TextMap& getDefines() const { return m_defines; }
    const std::filesystem::path& getDirectory() const { return m_directory; }

private:
    Platform(const util::XmlString& id, const std::filesystem::path& directory);

    std::vector<util::XmlString> m_toolchains;
    Templates m_templates;
    Paths m_libraries;
    Paths m_sources;
    Paths m_headers;
    Paths m_ldPaths;
    Paths m_inclPaths;
    TextMap m_clockFrequencies;
    TextMap m_defines;
    std::filesystem::path m_directory;
};

} // namespace orvogen::gen::build
