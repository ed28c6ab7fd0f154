/*
 * Holds one tool chain's programs, flags and identifiers, set at construction, and tells which C
 * type name and which headers a model type has under it. The two type lookups go by the same
 * TypeId but differ on a type without a mapping: the name lookup throws TypeNotMapped, while the
 * header lookups behave as if the type had an empty list. Both maps start out empty and are filled
 * after creation, so a lookup is only useful once the description's type maps have been read.
 */
#include "orvogen/gen/build/ToolChain.h"

#include "orvogen/Exceptions.h"

namespace orvogen::gen::build {

ToolChain::ToolChain(const util::XmlString& xmlId, const util::XmlString& arch,
                     const util::XmlString& makefileGenerator, const util::XmlString& makeCommand,
                     const util::XmlString& makeFlags, const util::XmlString& cmakeToolchainFile,
                     const util::XmlString& compilerCommand, const util::XmlString& compilerFlags,
                     const util::XmlString& linkerCommand, const util::XmlString& linkerFlags,
                     const util::XmlString& archiverCommand, const util::XmlString& archiverFlags)
    : util::Registrable<util::UniqueId<ToolChain>>(xmlId), m_arch(arch), m_makefileGenerator(makefileGenerator),
      m_makeCommand(makeCommand), m_makeFlags(makeFlags), m_cmakeToolchainFile(cmakeToolchainFile),
      m_compilerCommand(compilerCommand), m_compilerFlags(compilerFlags), m_linkerCommand(linkerCommand),
      m_linkerFlags(linkerFlags), m_archiverCommand(archiverCommand), m_archiverFlags(archiverFlags) {}

ToolChain::~ToolChain() = default;

// All twelve parameters have the same type, so the compiler cannot notice two swapped arguments.
// Their order has to stay the same here, in the constructor and at the caller that reads the
// description.
std::shared_ptr<ToolChain>
ToolChain::create(const util::XmlString& xmlId, const util::XmlString& arch, const util::XmlString& makefileGenerator,
                  const util::XmlString& makeCommand, const util::XmlString& makeFlags,
                  const util::XmlString& cmakeToolchainFile, const util::XmlString& compilerCommand,
                  const util::XmlString& compilerFlags, const util::XmlString& linkerCommand,
                  const util::XmlString& linkerFlags, const util::XmlString& archiverCommand,
                  const util::XmlString& archiverFlags) {
    return std::shared_ptr<ToolChain>(new ToolChain(xmlId, arch, makefileGenerator, makeCommand, makeFlags,
                                                    cmakeToolchainFile, compilerCommand, compilerFlags,
                                                    linkerCommand, linkerFlags, archiverCommand, archiverFlags));
}

// The reference points into m_cTypeNames, so a caller that keeps the name beyond the life of this
// tool chain has to copy it. The typeName argument plays no part in the search and only goes into
// the exception.
const std::string& ToolChain::getCTypeName(const TypeId& type, const util::XmlString& typeName) const {
    const auto found = m_cTypeNames.find(type);
    if (found == m_cTypeNames.end())
        throw orvogen::TypeNotMapped(type, typeName);
    return found->second;
}

const ToolChain::IncludeContainer& ToolChain::typeIncludes(const TypeId& type) const {
    // The empty container is static because a reference to it is returned. It also makes separate
    // begin and end calls for an unmapped type refer to the same container, so that they form a
    // valid empty range.
    static const IncludeContainer none;
    const auto found = m_typeIncludes.find(type);
    return found != m_typeIncludes.end() ? found->second : none;
}

ToolChain::IncludeContainer::order_iterator ToolChain::getTypeIncludesBegin(const TypeId& type) const {
    return typeIncludes(type).beginInOrder();
}

ToolChain::IncludeContainer::order_iterator ToolChain::getTypeIncludesEnd(const TypeId& type) const {
    return typeIncludes(type).endInOrder();
}

std::size_t ToolChain::getTypeIncludeCount(const TypeId& type) const { return typeIncludes(type).size(); }

} // namespace orvogen::gen::build
