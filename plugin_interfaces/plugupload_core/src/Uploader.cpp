#include "plugin/upload/Uploader.h"

namespace plugin::upload {

Uploader::Uploader(::plugin::plugin::ConfigCallback* config, PlugAndPlayCallback* plugAndPlay)
    : ConfigurablePlugin(config), PlugAndPlay(plugAndPlay) {}

Uploader::~Uploader() = default;

bool Uploader::isAvailable(LogFormatter&) {
    return false;
}

UploaderWidget* Uploader::getWidget() {
    return nullptr;
}

void Uploader::releaseFromReset() {}

bool Uploader::isCommChannelUsed() {
    return false;
}

std::mutex* Uploader::getCommChannelMutex() {
    return nullptr;
}

std::mutex* Uploader::getCommChannelRequestedMutex() {
    return nullptr;
}

bool Uploader::getRequestedFlag() {
    return false;
}

void Uploader::setRequestedFlag(bool) {}

std::condition_variable* Uploader::getConditionalWait() {
    return nullptr;
}

} // namespace plugin::upload
