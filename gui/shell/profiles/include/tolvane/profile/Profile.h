#pragma once

#include "util/KeyValue.h"
#include "util/Registrable.h"
#include "util/SharedForThisEnabled.h"

#include <memory>

namespace tolvane::profile {

// A named, ready-made set of code-generation options for one edition of the
// board: the settings tree the code-generation dialog applies (a "codegen"
// group, and the top-level keys "uploader" and "debugger").
class Profile : public util::Registrable<util::UniqueId<Profile>>,
                public util::SharedForThisEnabled<Profile> {
public:
    // Takes the next unique id, also for a profile its registry then refuses.
    static std::shared_ptr<Profile> create(const util::XmlString& id);

    const util::KeyValue& settings() const { return m_settings; }
    void setSettings(const util::KeyValue& settings) { m_settings = settings; }

private:
    explicit Profile(const util::XmlString& id);

    util::KeyValue m_settings;
};

using ProfilePtr = std::shared_ptr<Profile>;

} // namespace tolvane::profile
