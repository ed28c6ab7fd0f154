/*
 * Describes one include directive by its file name and its form, quoted or in angle brackets, with
 * an equality and an order that both take in the two values.
 */
#include "orvoutil/gen/c/CInclude.h"

namespace orvoutil::gen::c {

CInclude::CInclude(const std::filesystem::path& filename, IncludeType includeType)
    : m_filename(filename), m_includeType(includeType) {}

std::shared_ptr<CInclude> CInclude::create(const std::filesystem::path& filename, IncludeType includeType) {
    return std::shared_ptr<CInclude>(new CInclude(filename, includeType));
}

// The file is dereferenced at once, so it must not be null.
std::shared_ptr<CInclude> CInclude::create(const std::shared_ptr<GeneratedFile>& file,
                                           IncludeType includeType) {
    return create(file->getRelativePath(), includeType);
}

bool CInclude::operator==(const CInclude& other) const {
    return m_filename == other.m_filename && m_includeType == other.m_includeType;
}

bool CInclude::operator<(const CInclude& other) const {
    // std::string compares its bytes as unsigned characters.
    const int order = m_filename.string().compare(other.m_filename.string());
    // For equal names the type with the larger enumerator value sorts first. Two equal includes
    // give false both ways, as a strict order needs.
    return order != 0 ? order < 0 : m_includeType > other.m_includeType;
}

} // namespace orvoutil::gen::c
