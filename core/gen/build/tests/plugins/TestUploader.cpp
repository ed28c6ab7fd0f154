#include "TestUploaderProbe.h"
#include "plugin/plugin/Factory.h"
#include "plugin/upload/Interface.h"
#include "plugin/upload/Uploader.h"

namespace {

TestUploaderProbe g_probe;

// An uploader that records every request in g_probe and uploads nothing.
class TestUploader : public plugin::upload::Uploader {
public:
    TestUploader(plugin::plugin::ConfigCallback* config, plugin::upload::PlugAndPlayCallback* plugAndPlay)
        : Uploader(config, plugAndPlay) {
        ++g_probe.liveUploaders;
        g_probe.detector = this;
    }
    ~TestUploader() override {
        --g_probe.liveUploaders;
        if (g_probe.detector == this)
            g_probe.detector = nullptr;
    }

    bool isAvailable(plugin::upload::LogFormatter&) override {
        ++g_probe.availabilityChecks;
        g_probe.seenPort = readConfig("PORT").toString();
        g_probe.declaredTool = getConfig().getValue("TOOL", "none");
        g_probe.environmentEmpty = getEnvironment().empty();
        return g_probe.available;
    }
    bool uploadImage(const char* imagePath, const char* buildDirectory,
                     plugin::upload::LogFormatter&) override {
        g_probe.uploads.push_back(std::string(imagePath) + "|" + buildDirectory);
        return true;
    }
    void releaseFromReset() override { ++g_probe.releases; }
};

class TestUploaderInterface : public plugin::upload::Interface {
public:
    TestUploaderInterface()
        : Interface(plugin::plugin::PluginInfo("Tests", "test uploader", "", 1, 0, 0, 0)) {}

    plugin::upload::Uploader* loadUploader(const char* name, plugin::plugin::ConfigCallback* config,
                                           plugin::upload::PlugAndPlayCallback* plugAndPlay) const override {
        g_probe.loadedNames.emplace_back(name);
        return g_probe.makesUploaders ? new TestUploader(config, plugAndPlay) : nullptr;
    }
};

} // namespace

PLUGCORE_DEFINE_FACTORY(pluguploadInterface, plugin::upload::Interface, TestUploaderInterface)

extern "C" __attribute__((visibility("default"))) TestUploaderProbe* testUploaderProbe() {
    return &g_probe;
}
