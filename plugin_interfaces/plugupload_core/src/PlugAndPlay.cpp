#include "plugin/upload/PlugAndPlay.h"

namespace plugin::upload {

PlugAndPlay::PlugAndPlay(PlugAndPlayCallback* callback) : m_callback(callback) {}

bool PlugAndPlay::beginDeviceDefinition(const char* first, const char* second, const char* third) {
    return m_callback && m_callback->beginDeviceDefinition(first, second, third);
}

bool PlugAndPlay::addDeviceDefinition(const char* deviceName, const char* typeId) {
    return m_callback && m_callback->addDeviceDefinition(deviceName, typeId);
}

bool PlugAndPlay::cancelDeviceDefinition() {
    return m_callback && m_callback->cancelDeviceDefinition();
}

bool PlugAndPlay::endDeviceDefinition() {
    return m_callback && m_callback->endDeviceDefinition();
}

bool PlugAndPlay::removeDeviceDefinition(const char* deviceName) {
    return m_callback && m_callback->removeDeviceDefinition(deviceName);
}

bool PlugAndPlay::createSubDevice(const char* first, const char* second) {
    return m_callback && m_callback->createSubDevice(first, second);
}

bool PlugAndPlay::endSubDevice() {
    return m_callback && m_callback->endSubDevice();
}

bool PlugAndPlay::createSiblingDevice(const char* first, const char* second) {
    return m_callback && m_callback->createSiblingDevice(first, second);
}

} // namespace plugin::upload
