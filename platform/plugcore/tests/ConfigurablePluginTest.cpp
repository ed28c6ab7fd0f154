/*
 * Checks the settings base class through a small subclass that makes its protected members
 * callable. A mock stands in for the host's callback to show that reads and writes reach it. The
 * other tests pass a null callback, which covers the fallback and the copying of configuration and
 * filter.
 */
#include "plugin/plugin/ConfigurablePlugin.h"

#include "util/KeyValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using zeb::core::variant::Variant;

class MockCallback : public plugin::plugin::ConfigCallback {
public:
    MOCK_METHOD(Variant, readConfig, (const char* key), (override));
    MOCK_METHOD(void, writeConfig, (const char* key, Variant value), (override));
};

// An uploader-like object that uses what its base offers.
class Settings : public plugin::plugin::ConfigurablePlugin {
public:
    explicit Settings(plugin::plugin::ConfigCallback* callback) : ConfigurablePlugin(callback) {}

    using ConfigurablePlugin::getConfig;
    using ConfigurablePlugin::getConfigCallback;
    using ConfigurablePlugin::getEnvironment;
    using ConfigurablePlugin::readConfig;
    using ConfigurablePlugin::writeConfig;
};

// The mock is declared before the object that points to it, so it is destroyed last; its
// destructor verifies that both expected calls were made.
TEST(ConfigurablePlugin, SettingsGoToTheHostsCallback) {
    MockCallback callback;
    Settings settings(&callback);
    EXPECT_EQ(settings.getConfigCallback(), &callback);

    EXPECT_CALL(callback, readConfig(::testing::StrEq("PORT")))
        .WillOnce(::testing::Return(Variant("/dev/ttyUSB0")));
    EXPECT_EQ(settings.readConfig("PORT").toString(), "/dev/ttyUSB0");

    // Truly compares the value through toInt(), so the matcher needs no equality operator on
    // Variant.
    EXPECT_CALL(callback,
                writeConfig(::testing::StrEq("VERBOSITY"),
                            ::testing::Truly([](const Variant& value) { return value.toInt() == 2; })));
    settings.writeConfig("VERBOSITY", Variant(2));
}

TEST(ConfigurablePlugin, WithoutCallbackReadsAreEmptyAndWritesDropped) {
    Settings settings(nullptr);
    EXPECT_TRUE(settings.readConfig("TOOL").isEmpty());
    settings.writeConfig("TOOL", Variant("x"));
}

TEST(ConfigurablePlugin, KeepsCopiesOfTheHostsFilterAndConfiguration) {
    Settings settings(nullptr);
    util::Config config;
    config.setValue("TOOL", "flash");
    util::KeyValueFilter filter;
    // Exclude everything, then let PATH back in: of PATH and HOME, only PATH should pass the
    // filter.
    filter.exclude("*");
    filter.include("PATH");
    settings.setConfig(config);
    settings.setEnvironment(filter);
    // Changing both originals after the handover tells copies from references: the object must
    // still answer "flash" and still filter out HOME.
    config.setValue("TOOL", "changed later");
    filter.clear();

    EXPECT_EQ(settings.getConfig().getValue("TOOL", ""), "flash");
    util::KeyValue environment;
    environment.setValue("PATH", "/bin");
    environment.setValue("HOME", "/root");
    environment.applyFilter(settings.getEnvironment());
    EXPECT_TRUE(environment.isSet("PATH"));
    EXPECT_FALSE(environment.isSet("HOME"));

    // The copy constructor carries the stored configuration along.
    Settings copy = settings;
    EXPECT_EQ(copy.getConfig().getValue("TOOL", ""), "flash");
}

} // namespace
