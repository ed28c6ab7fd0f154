#pragma once

#include "plugin/plugin/ConfigCallback.h"
#include "plugin/plugin/Interface.h"
#include "plugin/upload/PlugAndPlayCallback.h"

namespace plugin::upload {

class Uploader;

// The single interface object of an uploader plug-in library, handed out by
// its factory "pluguploadInterface".
class Interface : public ::plugin::plugin::Interface {
public:
    explicit Interface(const ::plugin::plugin::PluginInfo& info);

    // A new uploader of that name, owned by the caller, or null when the
    // library has none. A plug-in library overrides this.
    virtual Uploader* loadUploader(const char* name, ::plugin::plugin::ConfigCallback* config,
                                   PlugAndPlayCallback* plugAndPlay) const;
};

} // namespace plugin::upload
