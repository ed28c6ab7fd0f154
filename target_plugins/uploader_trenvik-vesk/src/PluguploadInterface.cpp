#include "PluguploadInterface.h"

#include "TrenvikVeskUploader.h"

#include <cstring>

PluguploadInterface::PluguploadInterface()
    : Interface(
          plugin::plugin::PluginInfo("ARM_GCC", "cTrenvikVeskUploader", "not specified", -1, -1, -1, -1)) {}

plugin::upload::Uploader*
PluguploadInterface::loadUploader(const char* name, plugin::plugin::ConfigCallback* config,
                                  plugin::upload::PlugAndPlayCallback* plugAndPlay) const {
    if (!name || std::strcmp(name, "trenvik-vesk") != 0)
        return nullptr;
    return new TrenvikVeskUploader(config, plugAndPlay);
}
