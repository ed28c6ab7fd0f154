/*
 * Creates profiles under shared ownership; plain new is used because std::make_shared cannot reach
 * the private constructor.
 */
#include "tolvane/profile/Profile.h"

namespace tolvane::profile {

std::shared_ptr<Profile> Profile::create(const util::XmlString& id) {
    return std::shared_ptr<Profile>(new Profile(id));
}

Profile::Profile(const util::XmlString& id) : util::Registrable<util::UniqueId<Profile>>(id) {}

} // namespace tolvane::profile
