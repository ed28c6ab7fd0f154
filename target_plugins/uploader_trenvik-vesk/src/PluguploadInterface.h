#pragma once

#include "plugin/upload/Interface.h"

// The interface object of the board's uploader library.
class PluguploadInterface : public plugin::upload::Interface {
public:
    PluguploadInterface();

    // A TrenvikVeskUploader for the name "trenvik-vesk" exactly, otherwise null.
    plugin::upload::Uploader* loadUploader(const char* name, plugin::plugin::ConfigCallback* config,
                                           plugin::upload::PlugAndPlayCallback* plugAndPlay) const override;
};
