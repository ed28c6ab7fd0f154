/*
 * Checks how the application's stored settings become the variables of the SystemConfig singleton.
 * Each test writes settings to the store, calls update() to carry them into the table, and
 * compares the entries in order, with the program's own directory added by the update. Both the
 * store and the singleton outlive a test, so the fixture empties them before each one. An update
 * adds to the table and does not clear it, so a test that needs a fresh table calls done() first.
 */
#include "orvoutil/process/SystemConfig.h"

#include "KeyValueLines.h"
#include "SettingsSandbox.h"
#include "testing/BuildTree.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using orvoutil::process::SystemConfig;
using namespace settings_testing;
using Lines = std::vector<std::string>;

// The initializer runs before main, so the sandbox is registered by the time the tests start.
// Googletest takes ownership of the environment and deletes it, hence the bare new; the pointer
// itself is not needed afterwards.
[[maybe_unused]] ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new SettingsSandbox);

using key_value_testing::entries;

std::string programDirectory() {
    // On Linux this link leads to the running executable; canonical() follows it, so the expected
    // path holds no symbolic links.
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

class SystemConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        storeSettings({});
        SystemConfig::singleton().done();
    }

    // Constructed with the fixture and thus before SetUp(), so it exists during every update() of
    // a test.
    Application m_application;
};

TEST_F(SystemConfigTest, StoredDirectoriesComeFirstThenTheProgramDirectory) {
    storeSettings({{"unitsdir", "/inst/units"}});
    SystemConfig::singleton().update();
    EXPECT_EQ(entries(SystemConfig::singleton()),
              (Lines{"VELORIN_UNITS_DIR=/inst/units", "VELORIN_BIN_DIR=" + programDirectory()}));

    // Without done() the units variable of the first update would stay in the table, although its
    // setting is gone.
    SystemConfig::singleton().done();
    storeSettings({});
    SystemConfig::singleton().update();
    EXPECT_EQ(entries(SystemConfig::singleton()), (Lines{"VELORIN_BIN_DIR=" + programDirectory()}));
}

TEST_F(SystemConfigTest, EverySettingHasItsVariableInTableOrder) {
    // The keys are stored in the reverse of the expected order, and each number gives the place of
    // its variable: configdir comes last here but must give the first entry.
    storeSettings({{"startup-code-dir", "17"},
                   {"runtime-lib-dir", "16"},
                   {"arm-gcc-dir", "15"},
                   {"cmake-dir", "14"},
                   {"uploadersdir", "13"},
                   {"unitsdir", "12"},
                   {"translationsdir", "11"},
                   {"toolchainsdir", "10"},
                   {"templatesdir", "9"},
                   {"schemadir", "8"},
                   {"runtimedir", "7"},
                   {"platformsdir", "6"},
                   {"helpdir", "5"},
                   {"examplesdir", "4"},
                   {"devicesdir", "3"},
                   {"debuggersdir", "2"},
                   {"configdir", "1"}});
    SystemConfig::singleton().update();
    EXPECT_EQ(entries(SystemConfig::singleton()),
              (Lines{"VELORIN_CONFIG_DIR=1", "VELORIN_DEBUGGERS_DIR=2", "VELORIN_DEVICES_DIR=3",
                     "VELORIN_EXAMPLES_DIR=4", "VELORIN_HELP_DIR=5", "VELORIN_PLATFORMS_DIR=6",
                     "VELORIN_RUNTIME_DIR=7", "VELORIN_SCHEMA_DIR=8", "VELORIN_TEMPLATES_DIR=9",
                     "VELORIN_TOOLCHAINS_DIR=10", "VELORIN_TRANSLATIONS_DIR=11", "VELORIN_UNITS_DIR=12",
                     "VELORIN_UPLOADERS_DIR=13", "VELORIN_CMAKE_DIR=14", "VELORIN_ARM_GCC_DIR=15",
                     "VELORIN_RUNTIME_LIB_DIR=16", "VELORIN_STARTUP_CODE_DIR=17",
                     "VELORIN_BIN_DIR=" + programDirectory()}));
}

// The build's own ini file names only keys that become variables.
TEST_F(SystemConfigTest, EveryKeyOfTheBuildsIniFileBecomesAVariable) {
    const QSettings ini((testing_support::binDir() / "tolvane.ini").c_str(), QSettings::IniFormat);
    QSettings settings;
    settings.clear();
    const QStringList keys = ini.allKeys();
    for (const QString& key : keys)
        settings.setValue(key, ini.value(key));
    settings.sync();
    SystemConfig::singleton().update();
    // One more than the keys, for the program directory. A key without a variable would leave the
    // table smaller than this.
    EXPECT_EQ(SystemConfig::singleton().size(), static_cast<std::size_t>(keys.size()) + 1);
    EXPECT_EQ(SystemConfig::singleton().getValue("VELORIN_SCHEMA_DIR", ""), (testing_support::stagedDataDir() / "schemas").string());
}

TEST_F(SystemConfigTest, ARemovedSettingKeepsItsValueAndAnEmptyOneIsPresent) {
    storeSettings({{"configdir", "/first"}, {"helpdir", ""}});
    SystemConfig::singleton().update();
    // Storing clears the earlier settings, so the second update sees unitsdir alone. The new
    // variable lands behind VELORIN_BIN_DIR, because entries already present keep their places.
    storeSettings({{"unitsdir", "/units"}});
    SystemConfig::singleton().update();
    EXPECT_EQ(entries(SystemConfig::singleton()),
              (Lines{"VELORIN_CONFIG_DIR=/first", "VELORIN_HELP_DIR=",
                     "VELORIN_BIN_DIR=" + programDirectory(), "VELORIN_UNITS_DIR=/units"}));
}

TEST_F(SystemConfigTest, DoneEmptiesTheTableUntilTheNextUpdate) {
    storeSettings({{"unitsdir", "/units"}});
    SystemConfig::singleton().update();
    SystemConfig::singleton().done();
    // After done(), init() alone does not read the settings; that takes an update().
    SystemConfig::singleton().init();
    EXPECT_TRUE(SystemConfig::singleton().empty());
    SystemConfig::singleton().update();
    // The stored units directory and the program directory.
    EXPECT_EQ(SystemConfig::singleton().size(), 2u);
}

TEST_F(SystemConfigTest, ReferencesFindTheVariablesWithoutCase) {
    SystemConfig::singleton().update();
    std::string output;
    EXPECT_TRUE(SystemConfig::singleton().resolveVariables("${velorin_bin_dir}/tool", &output));
    EXPECT_EQ(output, programDirectory() + "/tool");
}

} // namespace
