#include "plugin/upload/Interface.h"

namespace plugin::upload {

Interface::Interface(const ::plugin::plugin::PluginInfo& info) : ::plugin::plugin::Interface(info) {}

Uploader* Interface::loadUploader(const char*, ::plugin::plugin::ConfigCallback*,
                                  PlugAndPlayCallback*) const {
    return nullptr;
}

} // namespace plugin::upload
