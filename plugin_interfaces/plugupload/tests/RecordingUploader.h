/*
 * Provides test doubles for the host side and the uploader side of plug and play. The callback
 * turns each call into a line of text and answers true; the uploader passes device definitions on
 * to whichever callback it was given. Tests run code against the pair and compare the recorded
 * lines, so both the order and the arguments of calls are checked at once.
 */
#pragma once

#include "plugin/upload/PlugAndPlayCallback.h"
#include "plugin/upload/Uploader.h"

#include <string>
#include <vector>

// Records what reaches the host's callback, one line per call.
class RecordingCallback : public plugin::upload::PlugAndPlayCallback {
public:
    // Public so that tests can compare it and clear it between steps.
    std::vector<std::string> events;

    bool beginDeviceDefinition(const char* first, const char* second, const char* third) override {
        return record("begin " + std::string(first) + " / " + second + " / " + third);
    }
    bool addDeviceDefinition(const char* deviceName, const char* typeId) override {
        // For example, name "Fan" and type "Fan Type" give "add Fan / Fan Type". The arguments
        // must not be null, as they are made into strings.
        return record("add " + std::string(deviceName) + " / " + typeId);
    }
    bool cancelDeviceDefinition() override { return record("cancel"); }
    bool endDeviceDefinition() override { return record("end"); }
    bool removeDeviceDefinition(const char* deviceName) override {
        return record("remove " + std::string(deviceName));
    }
    bool createSubDevice(const char* first, const char* second) override {
        return record("sub " + std::string(first) + " / " + second);
    }
    bool endSubDevice() override { return record("end sub"); }
    bool createSiblingDevice(const char* first, const char* second) override {
        return record("sibling " + std::string(first) + " / " + second);
    }

private:
    bool record(const std::string& event) {
        events.push_back(event);
        // Always true, so a false result in a test cannot have come from the host.
        return true;
    }
};

// The least an uploader must be: it uploads nothing.
class RecordingUploader : public plugin::upload::Uploader {
public:
    // There is no configuration callback. The plug-and-play callback is used after construction,
    // so it must outlive the uploader and its copies.
    explicit RecordingUploader(plugin::upload::PlugAndPlayCallback* callback) : Uploader(nullptr, callback) {}

    bool uploadImage(const char*, const char*, plugin::upload::LogFormatter&) override { return false; }
};
