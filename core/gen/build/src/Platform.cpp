/*
 * Platforms come into being and meet generators here. The constructor is private, so create puts
 * each new platform under a shared_ptr at once, and acceptGenerator can then pass shared ownership
 * to the visitor through getPtr().
 */
#include "orvogen/gen/build/Platform.h"

#include "orvogen/Exceptions.h"
#include "orvogen/gen/GenericVisitor.h"

namespace orvogen::gen::build {

Platform::Platform(const util::XmlString& id, const std::filesystem::path& directory)
    : util::Registrable<util::UniqueId<Platform>>(id), m_directory(directory) {}

Platform::~Platform() = default;

std::shared_ptr<Platform> Platform::create(const util::XmlString& id,
                                           const std::filesystem::path& directory) {
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<Platform>(new Platform(id, directory));
}

void Platform::acceptGenerator(orvoutil::gen::Generator& generator) {
    auto* visitor = dynamic_cast<orvogen::gen::GenericVisitor*>(&generator);
    if (!visitor)
        throw orvogen::gen::NoGenericVisitor();
    visitor->visitPlatform(getPtr());
}

} // namespace orvogen::gen::build
