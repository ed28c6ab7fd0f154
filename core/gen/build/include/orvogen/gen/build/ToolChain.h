#pragma once

#include "orvoutil/gen/c/CIncludeContainer.h"
#include "util/Configurable.h"
#include "util/KeyValueFilter.h"
#include "util/Registrable.h"
#include "util/SharedForThisEnabled.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"
#include "util/unordered_set.h"

#include <map>
#include <memory>
#include <string>

namespace orvogen::model {
class Type;
}

namespace orvogen::gen::build {

// How generated C code becomes a board image: the CMake generator and tool
// chain file, the make, compiler, linker and archiver programs with their
// flags, the environments of configuring and building, the defines, and the C
// type (with its headers) that stands for each data type of the type table.
// Read once from its description, then only read.
class ToolChain : public util::SharedForThisEnabled<ToolChain>,
                  public util::Configurable,
                  public util::Registrable<util::UniqueId<ToolChain>> {
public:
    using UploaderContainer = util::unordered_set<util::XmlString>;
    using DebuggerContainer = util::unordered_set<util::XmlString>;
    using TypeId = util::UniqueId<orvogen::model::Type>;
    using IncludeContainer = orvoutil::gen::c::CIncludeContainer;
    using DefineMap = std::map<util::XmlString, util::XmlString>;

    static std::shared_ptr<ToolChain>
    create(const util::XmlString& xmlId, const util::XmlString& arch, const util::XmlString& makefileGenerator,
           const util::XmlString& makeCommand, const util::XmlString& makeFlags,
           const util::XmlString& cmakeToolchainFile, const util::XmlString& compilerCommand,
           const util::XmlString& compilerFlags, const util::XmlString& linkerCommand,
           const util::XmlString& linkerFlags, const util::XmlString& archiverCommand,
           const util::XmlString& archiverFlags);
    ToolChain(const ToolChain&) = delete;
    ToolChain& operator=(const ToolChain&) = delete;
    ~ToolChain();

    const util::XmlString& getArch() const { return m_arch; }
    const util::XmlString& getMakefileGenerator() const { return m_makefileGenerator; }
    const util::XmlString& getCMakeToolchainFile() const { return m_cmakeToolchainFile; }

    // The programs and flags with their ${...} references expanded, at every
    // call, from the configuration and then the process environment.
    util::XmlString getMakeCommand() const { return resolveVariables(m_makeCommand); }
    util::XmlString getMakeFlags() const { return resolveVariables(m_makeFlags); }
    util::XmlString getCompilerCommand() const { return resolveVariables(m_compilerCommand); }
    util::XmlString getCompilerFlags() const { return resolveVariables(m_compilerFlags); }
    util::XmlString getLinkerCommand() const { return resolveVariables(m_linkerCommand); }
    util::XmlString getLinkerFlags() const { return resolveVariables(m_linkerFlags); }
    util::XmlString getArchiverCommand() const { return resolveVariables(m_archiverCommand); }
    util::XmlString getArchiverFlags() const { return resolveVariables(m_archiverFlags); }

    const util::KeyValueFilter& getConfigureEnvironment() const { return m_configureEnvironment; }
    const util::KeyValueFilter& getBuildEnvironment() const { return m_buildEnvironment; }
    void setConfigureEnvironment(const util::KeyValueFilter& filter) { m_configureEnvironment = filter; }
    void setBuildEnvironment(const util::KeyValueFilter& filter) { m_buildEnvironment = filter; }

    // Inserts or replaces.
    void setDefine(const util::XmlString& name, const util::XmlString& value) { m_defines[name] = value; }
    const DefineMap& getDefines() const { return m_defines; }

    // Present identifiers are ignored.
    void addUploader(const util::XmlString& id) { m_uploaders.insert(id); }
    void addDebugger(const util::XmlString& id) { m_debuggers.insert(id); }
    const UploaderContainer& getUploaders() const { return m_uploaders; }
    const DebuggerContainer& getDebuggers() const { return m_debuggers; }

    // Inserts or replaces the C type name of a data type.
    void setCTypeName(const TypeId& type, const std::string& name) { m_cTypeNames[type] = name; }
    // Throws orvogen::TypeNotMapped, naming `typeName`, for a type without one.
    const std::string& getCTypeName(const TypeId& type, const util::XmlString& typeName) const;

    // The type's headers, made empty when the type has none yet.
    IncludeContainer& getTypeIncludes(const TypeId& type) { return m_typeIncludes[type]; }
    void addTypeInclude(const TypeId& type, const std::shared_ptr<orvoutil::gen::c::CInclude>& include) {
        m_typeIncludes[type].insert(include);
    }
    // In insertion order; for a type without headers, the bounds of one shared
    // empty container.
    IncludeContainer::order_iterator getTypeIncludesBegin(const TypeId& type) const;
    IncludeContainer::order_iterator getTypeIncludesEnd(const TypeId& type) const;
    std::size_t getTypeIncludeCount(const TypeId& type) const;

private:
    ToolChain(const util::XmlString& xmlId, const util::XmlString& arch, const util::XmlString& makefileGenerator,
              const util::XmlString& makeCommand, const util::XmlString& makeFlags,
              const util::XmlString& cmakeToolchainFile, const util::XmlString& compilerCommand,
              const util::XmlString& compilerFlags, const util::XmlString& linkerCommand,
              const util::XmlString& linkerFlags, const util::XmlString& archiverCommand,
              const util::XmlString& archiverFlags);

    const IncludeContainer& typeIncludes(const TypeId& type) const;

    util::XmlString m_arch;
    util::XmlString m_makefileGenerator;
    util::XmlString m_makeCommand;
    util::XmlString m_makeFlags;
    util::XmlString m_cmakeToolchainFile;
    util::XmlString m_compilerCommand;
    util::XmlString m_compilerFlags;
    util::XmlString m_linkerCommand;
    util::XmlString m_linkerFlags;
    util::XmlString m_archiverCommand;
    util::XmlString m_archiverFlags;
    UploaderContainer m_uploaders;
    DebuggerContainer m_debuggers;
    std::map<TypeId, std::string> m_cTypeNames;
    std::map<TypeId, IncludeContainer> m_typeIncludes;
    DefineMap m_defines;
    util::KeyValueFilter m_configureEnvironment;
    util::KeyValueFilter m_buildEnvironment;
};

} // namespace orvogen::gen::build
