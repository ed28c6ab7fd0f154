/*
 * Checks how uploader descriptions become uploaders backed by a plugin object. Each test loads a
 * description that names a freshly copied test library, whose probe records what the plugin was
 * asked and can change its answers. The tests follow the calls from the uploader to that object:
 * it is asked only once a project is set, and an uploader without an object stays registered but
 * refuses to work. Registry and probe are compared with the captured log and the notifications
 * heard.
 */
#include "orvogen/gen/build/UploaderRegistry.h"

#include "BuildTestSupport.h"
#include "orvogen/model/Project.h"
#include "plugin/upload/LogFormatter.h"
#include "testing/CapturedLog.h"
#include "testing/HeardNotifications.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace build_testing;
using orvogen::gen::build::Uploader;
using orvogen::gen::build::UploaderRegistry;
using Lines = std::vector<std::string>;
using util::XmlString;

// A library name of its own for each test, so that each has a fresh copy of
// the test uploader library and a fresh probe.
std::string freshLibraryName() {
    // The counter lives as long as the process, so names run uploader_probe_1, uploader_probe_2
    // and so on, and no two tests share one.
    static int count = 0;
    return "uploader_probe_" + std::to_string(++count);
}

// The uploader registry, emptied for each test, over a directory tree of the
// test's own, with a fresh copy of the test uploader library at hand.
class UploaderLoading : public InstalledTablesFirst, public ::testing::Test {
protected:
    UploaderLoading() : m_library(freshLibraryName()) {
        ensureWidgetApplication();
        // The reset comes before the observer is attached, so that m_heard holds only additions
        // made by the test.
        UploaderRegistry::init();
        UploaderRegistry::singleton().registerObserver(orvogen::observer::DataRole::RegistryEntryAdded,
                                                       &m_heard);
    }
    // The registry lets go of its uploaders before m_library and the other members are destroyed.
    ~UploaderLoading() override { UploaderRegistry::init(); }

    std::shared_ptr<Uploader> load(const std::string& elements) {
        // The description lies one directory down, so the walk has to descend. Its path is kept
        // because the log names it.
        m_file = m_tree.file("vesk/uploader.xml", uploaderDescription(elements));
        UploaderRegistry::loadUploaders(m_tree.path());
        return UploaderRegistry::singleton().getUploader(XmlString("trenvik-vesk"));
    }

    std::shared_ptr<Uploader> loadTestUploader() {
        return load(uploaderElement("trenvik-vesk", m_library.name()));
    }

    // A project whose uploader settings name a port.
    static std::shared_ptr<orvogen::model::Project> projectWithPort(const std::string& port) {
        const auto project = orvogen::model::Project::create();
        project->settings()->getChildren("uploader").setValue("PORT", port);
        return project;
    }

    // Declared first so that it is destroyed last and outlasts everything that used the library.
    TestUploaderLibrary m_library;
    testing_support::TemporaryDirectory m_tree;
    fs::path m_file;
    testing_support::CapturedLog m_log;
    testing_support::HeardNotifications m_heard;
    plugin::upload::LogFormatter m_formatter{nullptr, "Upload"};
};

TEST_F(UploaderLoading, MakesTheUploaderOfItsPlugin) {
    const auto uploader = loadTestUploader();

    ASSERT_TRUE(uploader);
    // The identifier the uploader reports has to lead back to the same object.
    EXPECT_EQ(UploaderRegistry::singleton().getUploader(uploader->getId()), uploader);
    ASSERT_NE(uploader->getUploader(), nullptr);
    EXPECT_EQ(m_library.probe().loadedNames, Lines{"trenvik-vesk"});
    EXPECT_EQ(m_heard.roles, std::vector{orvogen::observer::DataRole::RegistryEntryAdded});
    EXPECT_EQ(m_heard.values.front().get<XmlString>(), XmlString("trenvik-vesk"));
    // All lines are compared, not only complaints, which fixes the order: the file is named first,
    // then the plugin, then the symbol looked up in the library.
    EXPECT_EQ(m_log.lines(),
              (Lines{"Loading uploaders from \"" + m_file.string() + "\"", "Loading plugin \"trenvik-vesk\"",
                     "Loading symbol \"pluguploadInterface\" from \"" + m_library.name() + ".so\""}));
}

TEST_F(UploaderLoading, AsksItsObjectOnlyForAProject) {
    const auto uploader = loadTestUploader();
    ASSERT_TRUE(uploader);
    TestUploaderProbe& probe = m_library.probe();

    // Without a project both calls give false by themselves, and the counter shows that the plugin
    // object was not even asked.
    EXPECT_FALSE(uploader->isAvailable(m_formatter));
    EXPECT_FALSE(uploader->uploadImage("build/image", "build", m_formatter));
    EXPECT_EQ(probe.availabilityChecks, 0);

    uploader->setProject(projectWithPort("/dev/ttyS1"));
    EXPECT_TRUE(uploader->isAvailable(m_formatter));
    EXPECT_EQ(probe.seenPort, "/dev/ttyS1");
    EXPECT_EQ(probe.declaredTool, "/usr/bin/true");
    EXPECT_TRUE(probe.environmentEmpty);
    EXPECT_TRUE(uploader->uploadImage("out/build/image", "out/build", m_formatter));
    EXPECT_EQ(probe.uploads, Lines{"out/build/image|out/build"});
    // uploadImage() asks for availability itself before uploading, so the explicit check and the
    // upload make two.
    EXPECT_EQ(probe.availabilityChecks, 2);

    // The next upload still asks, which raises the count to 3, but stops at the answer: the number
    // of uploads stays 1.
    probe.available = false;
    EXPECT_FALSE(uploader->uploadImage("out/build/image", "out/build", m_formatter));
    EXPECT_EQ(probe.availabilityChecks, 3);
    EXPECT_EQ(probe.uploads.size(), 1u);

    uploader->releaseFromReset();
    EXPECT_EQ(probe.releases, 1);
    EXPECT_EQ(uploader->getWidget(), nullptr);
}

TEST_F(UploaderLoading, AnUploaderWithoutObjectIsRegisteredAndRefusesEverything) {
    TestUploaderProbe& probe = m_library.probe();
    // Set before loading, because the object is made while the description is read and not at
    // first use.
    probe.makesUploaders = false;
    const auto uploader = loadTestUploader();

    ASSERT_TRUE(uploader);
    EXPECT_EQ(uploader->getUploader(), nullptr);
    EXPECT_EQ(m_log.complaints(), Lines{"Error: Failed to create plugin \"trenvik-vesk\"!"});
    uploader->setProject(projectWithPort("/dev/ttyS1"));
    EXPECT_FALSE(uploader->isAvailable(m_formatter));
    EXPECT_FALSE(uploader->uploadImage("build/image", "build", m_formatter));
    EXPECT_EQ(uploader->getWidget(), nullptr);
    // Has to be harmless without an object; the sum below proves that neither an availability
    // check nor a release reached the plugin.
    uploader->releaseFromReset();
    EXPECT_EQ(probe.availabilityChecks + probe.releases, 0);
}

TEST_F(UploaderLoading, AnUploaderWhoseLibraryIsMissingIsRegisteredWithoutObject) {
    // The log shows the library's name with .so appended. A library that cannot be found costs the
    // uploader its object, not its registration.
    const auto uploader = load(uploaderElement("trenvik-vesk", "uploader_missing"));
    ASSERT_TRUE(uploader);
    EXPECT_EQ(uploader->getUploader(), nullptr);
    EXPECT_EQ(m_log.complaints(), Lines{"Error: Unable to locate shared library \"uploader_missing.so\"!"});
}

TEST_F(UploaderLoading, KeepsTheFirstOfTwoUploadersAndReleasesTheSecond) {
    auto uploader = load(uploaderElement("trenvik-vesk", m_library.name(), "/usr/bin/first") +
                         uploaderElement("trenvik-vesk", m_library.name(), "/usr/bin/second"));
    ASSERT_TRUE(uploader);
    TestUploaderProbe& probe = m_library.probe();
    // Both plugin objects were made, since the duplicate is noticed only at registration. One is
    // left alive, so the second was released with its uploader.
    EXPECT_EQ(probe.loadedNames.size(), 2u);
    EXPECT_EQ(probe.liveUploaders, 1);
    uploader->setProject(projectWithPort("/dev/ttyS1"));
    uploader->isAvailable(m_formatter);
    // The tool tells the two descriptions apart and shows that the first was kept.
    EXPECT_EQ(probe.declaredTool, "/usr/bin/first");
    EXPECT_EQ(m_heard.roles.size(), 1u);
    EXPECT_EQ(m_log.complaints(),
              Lines{"Warning: Could not register uploader \"trenvik-vesk\" : duplicate ID."});

    // The test and the registry each hold the uploader, so both have to let go before the count of
    // living objects reaches 0.
    uploader.reset();
    UploaderRegistry::init();
    EXPECT_EQ(probe.liveUploaders, 0);
}

TEST_F(UploaderLoading, ADescriptionWithoutEnvironmentIsLoggedAndMakesNoUploader) {
    // The parts lack the environment element and name a missing library. There is just one
    // complaint, about the description, so it was refused before the plugin was looked for.
    const char* parts = "<plugin:config/><plugin:plugins><plugin:plugin plugin:type=\"uploader\" "
                        "plugin:library=\"uploader_missing\"/></plugin:plugins>";
    EXPECT_FALSE(load(uploaderElement("trenvik-vesk", "", "", parts)));
    ASSERT_EQ(m_log.complaints().size(), 1u);
    EXPECT_EQ(m_log.complaints().front().rfind("Error: Error loading uploader: ", 0), 0u)
        << m_log.complaints().front();
}

TEST_F(UploaderLoading, PassesOverOtherIdentifiersInSilence) {
    EXPECT_FALSE(
        load(uploaderElement("other", m_library.name()) + uploaderElement("Trenvik-Vesk", m_library.name())));
    EXPECT_EQ(UploaderRegistry::singleton().size(), 0u);
    EXPECT_EQ(m_log.complaints(), Lines{});
    EXPECT_TRUE(m_heard.roles.empty());
}

} // namespace
