/*
 * Checks the defaults of the upload base classes and the forwarding done by PlugAndPlay. One
 * helper calls all eight operations, once without a callback and once with a recording one, so
 * results and arguments can be compared as whole lists. The remaining tests pin what a plug-in
 * gets when it overrides nothing.
 */
#include "RecordingUploader.h"
#include "plugin/plugin/PluginInfo.h"
#include "plugin/upload/Interface.h"
#include "plugin/upload/PlugAndPlay.h"

#include <gtest/gtest.h>

using plugin::upload::PlugAndPlay;

namespace {

// Every operation of PlugAndPlay in turn, called with recognisable arguments.
std::vector<bool> callAll(PlugAndPlay& forwarder) {
    // A braced list is evaluated from left to right, so the calls happen in the order in which the
    // test below expects their events.
    return {forwarder.beginDeviceDefinition("a", "b", "c"),
            forwarder.addDeviceDefinition("name", "type"),
            forwarder.cancelDeviceDefinition(),
            forwarder.endDeviceDefinition(),
            forwarder.removeDeviceDefinition("name"),
            forwarder.createSubDevice("d", "e"),
            forwarder.endSubDevice(),
            forwarder.createSiblingDevice("f", "g")};
}

} // namespace

TEST(PlugAndPlay, WithoutCallbackEveryOperationAnswersFalse) {
    PlugAndPlay forwarder(nullptr);
    // One answer for each of the eight operations; a new operation needs an entry in callAll and a
    // higher count here and below.
    EXPECT_EQ(callAll(forwarder), std::vector<bool>(8, false));
}

TEST(PlugAndPlay, ForwardsArgumentsAndResults) {
    RecordingCallback callback;
    PlugAndPlay forwarder(&callback);
    EXPECT_EQ(callAll(forwarder), std::vector<bool>(8, true));
    EXPECT_EQ(callback.events,
              (std::vector<std::string>{"begin a / b / c", "add name / type", "cancel", "end", "remove name",
                                        "sub d / e", "end sub", "sibling f / g"}));
}

TEST(Uploader, BaseOffersNoChannelHandOver) {
    RecordingCallback callback;
    RecordingUploader uploader(&callback);
    EXPECT_FALSE(uploader.isCommChannelUsed());
    EXPECT_EQ(uploader.getCommChannelMutex(), nullptr);
    EXPECT_EQ(uploader.getCommChannelRequestedMutex(), nullptr);
    EXPECT_EQ(uploader.getConditionalWait(), nullptr);
    // The base ignores the request: the flag still reads false afterwards.
    uploader.setRequestedFlag(true);
    EXPECT_FALSE(uploader.getRequestedFlag());
    EXPECT_EQ(uploader.getWidget(), nullptr);

    // A copy reports to the same host.
    RecordingUploader copy(uploader);
    copy.addDeviceDefinition("name", "type");
    EXPECT_EQ(callback.events, std::vector<std::string>{"add name / type"});
}

TEST(UploadInterface, BaseHasNoUploaders) {
    const plugin::upload::Interface interface(plugin::plugin::PluginInfo("Vendor", "none", "", 1, 0, 0, 0));
    // Null is the answer for a name the library does not have, and the base class has none at all.
    EXPECT_EQ(interface.loadUploader("Any", nullptr, nullptr), nullptr);
}
