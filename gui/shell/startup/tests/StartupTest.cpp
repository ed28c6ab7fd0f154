/*
 * Tests the startup functions against real settings and against the installation of the build
 * tree. One fixture covers readIni and writeIni with ini files of its own; the other starts the
 * services and loads the installation as the application does. An observer that records the sender
 * of each registration stands in for the splash screen and shows the order of the load. The
 * services belong to the whole process, so each test that starts them also stops them. Those tests
 * use EXPECT and not ASSERT, so a failed check does not skip the stop.
 */
#include "tolvane/Startup.h"

#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/build/UploaderRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sim/DebuggerRegistry.h"
#include "orvoutil/Log.h"
#include "testing/BuildTree.h"
#include "testing/CoreServices.h"
#include "testing/TemporaryDirectory.h"
#include "tolvane/Actions.h"
#include "tolvane/EditorControllers.h"
#include "tolvane/EditorServices.h"
#include "tolvane/profile/ProfileRegistry.h"
#include "tolvane/project/Manager.h"
#include "tolvane/project/Project.h"
#include "tolvane/sdf/model/DataflowServices.h"
#include "util/Exception.h"
#include "zeb/core/variant/Variant.h"
#include "zeb/qt/log/Log.h"
#include "zeb/qt/translation/Manager.h"
#include "zeb_qt_testing/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaType>
#include <QSettings>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using orvogen::observer::DataRole;
using Observable = util::observer::Observable<DataRole, zeb::core::variant::Variant>;

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The directory keys and the default each takes beside the program.
const std::vector<std::pair<QString, QString>> defaultDirectories{
    {"configdir", "/../config"},
    {"devicesdir", "/../devices"},
    {"debuggersdir", "/../debuggers"},
    {"examplesdir", "/../examples"},
    {"runtimedir", "/../runtime"},
    {"helpdir", "/../help"},
    {"platformsdir", "/../platforms"},
    {"schemadir", "/../schema"},
    {"translationsdir", "/../translations"},
    {"templatesdir", "/../templates"},
    {"toolchainsdir", "/../toolchains"},
    {"unitsdir", "/../units"},
    {"uploadersdir", "/../uploaders"},
    {"cmake-dir", "/../cmake"},
    {"arm-gcc-dir", "/../arm-gcc-velorin"},
    {"startup-code-dir", "/../toolchains"},
};

QString installationIni() {
    return qPath(testing_support::binDir() / "tolvane.ini");
}

// Lets a test redirect the installation settings and afterwards reads the build tree's ini file
// again, so that later suites do not work with the directories of a test.
class ReadIni : public zeb_qt_testing::SettingsTest {
protected:
    // The process's installation variables name the build tree's again.
    ~ReadIni() override {
        // Cleared first, because readIni leaves a present loadDirectory, time slice or language
        // alone and would keep the values of the test.
        QSettings().clear();
        tolvane::readIni(installationIni());
        zeb_qt_testing::useLanguage("en");
    }

    testing_support::TemporaryDirectory m_directory;
};

TEST_F(ReadIni, WithoutAnIniFileWritesTheDefaultsBesideTheProgram) {
    // The file is never created, which sends readIni to the defaults.
    tolvane::readIni(qPath(m_directory.path() / "absent.ini"));
    const QSettings settings;
    const QString program = QCoreApplication::applicationDirPath();
    for (const auto& [key, suffix] : defaultDirectories)
        EXPECT_EQ(settings.value(key).toString(), program + suffix) << key.toStdString();
    // The one key without a default must stay absent. This holds only if the store had no such key
    // when the test began.
    EXPECT_FALSE(settings.contains("runtime-lib-dir"));
    EXPECT_EQ(settings.value("appdir").toString(), program);
    EXPECT_EQ(settings.value("loadDirectory").toString(), QDir::toNativeSeparators(program + "/../examples"));
    EXPECT_EQ(settings.value("Models/SDF/DefaultTimeSlice").toDouble(), 0.01);
    // The language comes from the system's locale and differs between machines, so only its form
    // is checked: present and without a country part such as _DE.
    EXPECT_FALSE(settings.value("language").toString().isEmpty());
    EXPECT_FALSE(settings.value("language").toString().contains('_'));
}

// The ini file names the whole installation: a key it lacks is emptied,
// while what the user chose survives a restart.
TEST_F(ReadIni, CopiesTheIniFileAndKeepsTheUsersChoices) {
    // These values play the part of an earlier run: two directories the new ini file does not
    // name, and three settings that belong to the user.
    QSettings settings;
    settings.setValue("unitsdir", "/old/units");
    settings.setValue("runtime-lib-dir", "/old/runtimelib");
    settings.setValue("Models/SDF/DefaultTimeSlice", 0.05);
    settings.setValue("loadDirectory", "/home/user/projects");
    settings.setValue("language", "de");
    const std::filesystem::path ini = m_directory.path() / "tolvane.ini";
    // The temporary stream closes the file at the end of this statement, so readIni finds it
    // complete. The quotes keep the semicolons inside the value, and the doubled one shows that an
    // empty part is copied unchanged.
    std::ofstream(ini) << "[General]\nconfigdir=/opt/tolvane/config\ndevicesdir=\"/a/devices;;/b/devices\"\n";

    tolvane::readIni(qPath(ini));
    settings.sync();
    EXPECT_EQ(settings.value("configdir").toString(), "/opt/tolvane/config");
    EXPECT_EQ(settings.value("devicesdir").toString(), "/a/devices;;/b/devices");
    // The first two held a value before and helpdir held none; all three must end up present but
    // empty.
    for (const char* emptied : {"unitsdir", "runtime-lib-dir", "helpdir"}) {
        EXPECT_TRUE(settings.contains(emptied)) << emptied;
        EXPECT_TRUE(settings.value(emptied).toString().isEmpty()) << emptied;
    }
    EXPECT_EQ(settings.value("Models/SDF/DefaultTimeSlice").toDouble(), 0.05);
    EXPECT_EQ(settings.value("loadDirectory").toString(), "/home/user/projects");
    EXPECT_EQ(settings.value("language").toString(), "de");

    tolvane::writeIni();
    // Compared with the translation manager, since that is where writeIni takes the language from,
    // not from the setting read at the start.
    EXPECT_EQ(QSettings().value("language").toString(),
              zeb::qt::translation::Manager::singleton().currentLanguageString());
}

TEST_F(ReadIni, RefusesAnIniFileItCannotRead) {
    QSettings().setValue("configdir", "/kept");
    try {
        // The directory itself is passed: it exists, so readIni tries to read it as an ini file
        // instead of writing the defaults.
        tolvane::readIni(qPath(m_directory.path()));
        FAIL() << "a directory was read as the ini file";
    } catch (const util::Exception& error) {
        EXPECT_NE(std::string(error.what()).find(m_directory.path().string()), std::string::npos)
            << error.what();
    }
    // configdir is the first key of the table, so its old value proves that the refusal came
    // before the first write.
    EXPECT_EQ(QSettings().value("configdir").toString(), "/kept");
}

// The splash screen: hears registrations from any thread.
class Splash : public tolvane::StartupObserver {
public:
    // Detaches here and not in a base class, while on_notify, the mutex and the list still exist
    // for a notification that is under way.
    ~Splash() override { detachFromObservables(); }

    void on_notify(const DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant&) override {
        std::lock_guard lock(m_mutex);
        EXPECT_EQ(role, DataRole::RegistryEntryAdded);
        m_senders.push_back(sender);
    }

    // Returns a copy made under the lock, so the caller can walk it while further registrations
    // arrive.
    std::vector<ObservableType*> senders() const {
        std::lock_guard lock(m_mutex);
        return m_senders;
    }

private:
    // Mutable so that the const senders() can lock it.
    mutable std::mutex m_mutex;
    std::vector<ObservableType*> m_senders;
};

// The installation of the build tree, started as the application starts it.
class Startup : public zeb_qt_testing::SettingsTest {
protected:
    Startup() {
        // The tests start and end the program's services themselves, from
        // nothing loaded: not from what an earlier suite left running.
        testing_support::CoreServices::stop();
        // Set before readIni, which fills in the system's language only where none is stored. The
        // tests thus run in German on every machine.
        QSettings().setValue("language", "de");
        tolvane::readIni(installationIni());
    }
    ~Startup() override { zeb_qt_testing::useLanguage("en"); }

    // Does the two steps that follow readIni. The test calls singletons_done itself, since the
    // fixture's destructor does not.
    void start(tolvane::StartupObserver* observer) {
        tolvane::singletons_init(observer);
        tolvane::loadSystem(2);
    }
};

// The address is compared with the sender of a notification, and the size tells how many
// notifications in a row must come from it.
struct HeardRegistry {
    const char* name;
    Observable* registry;
    std::size_t size;
};

// In the order the load needs them; the tool chains, loaded first, are no
// entries the splash shows.
std::vector<HeardRegistry> registriesInLoadOrder() {
    // Call this after the load: the sizes are taken at this moment and would not count entries
    // added later.
    return {
        {"platforms", &orvogen::gen::build::PlatformRegistry::singleton(),
         orvogen::gen::build::PlatformRegistry::singleton().size()},
        {"block types", &orvogen::sdf::ActorTypeRegistry::singleton(),
         orvogen::sdf::ActorTypeRegistry::singleton().size()},
        {"device types", &orvogen::device::model::DeviceTypeRegistry::singleton(),
         orvogen::device::model::DeviceTypeRegistry::singleton().typesById().size()},
        {"uploaders", &orvogen::gen::build::UploaderRegistry::singleton(),
         orvogen::gen::build::UploaderRegistry::singleton().size()},
        {"debuggers", &orvogen::sim::DebuggerRegistry::singleton(),
         orvogen::sim::DebuggerRegistry::singleton().size()},
        {"profiles", &tolvane::profile::ProfileRegistry::singleton(),
         tolvane::profile::ProfileRegistry::singleton().size()},
    };
}

TEST_F(Startup, TheSplashHearsEveryEntryOfEveryRegistryInLoadOrder) {
    Splash splash;
    start(&splash);
    const std::vector<Observable*> heard = splash.senders();
    std::size_t next = 0;
    // Each registry must account for one unbroken run of senders. With 2 platforms and 3 block
    // types, places 0 and 1 belong to the first and places 2 to 4 to the second. An entry heard
    // too early or too late cuts a run short, and the counts no longer match.
    for (const HeardRegistry& expected : registriesInLoadOrder()) {
        EXPECT_GT(expected.size, 0u) << expected.name;
        std::size_t count = 0;
        while (next < heard.size() && heard[next] == expected.registry) {
            ++count;
            ++next;
        }
        EXPECT_EQ(count, expected.size) << expected.name;
    }
    // Whatever lies beyond the last run came from an unexpected sender or out of turn.
    EXPECT_EQ(next, heard.size()) << "entries heard out of load order";
    // The splash does not hear the tool chains, so their load is checked by the size alone.
    EXPECT_GT(orvogen::gen::build::ToolChainRegistry::singleton().size(), 0u);
    tolvane::singletons_done();
}

TEST_F(Startup, WithoutASplashNobodyListens) {
    start(nullptr);
    EXPECT_GT(orvogen::sdf::ActorTypeRegistry::singleton().size(), 0u);
    EXPECT_GT(tolvane::profile::ProfileRegistry::singleton().size(), 0u);
    tolvane::singletons_done();
}

TEST_F(Startup, StartsTheGuiServices) {
    start(nullptr);
    // The lookup goes by name, as it does for queued signals, so a misspelt registration fails
    // here.
    for (const char* name : {"tolvane::project::Project::Mode_t", "tolvane::sdf::model::DataRole",
                             "tolvane::sdf::model::ModelIndex", "tolvane::sdf::model::VariableProperty",
                             "QList<tolvane::sdf::model::ModelIndex>", "zeb::core::variant::Variant",
                             "orvogen::sim::ExecutionState::State_t", "orvogen::sfc::SFCItemPtr",
                             "orvogen::model::ProgramPtr", "orvogen::model::ProgramRefPtr",
                             "orvogen::device::model::DeviceTypePtr", "plugin::plugin::DataRole"})
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
    EXPECT_EQ(zeb::qt::translation::Manager::singleton().xmlNameSpace(), "tr");
    EXPECT_EQ(zeb::qt::translation::Manager::singleton().currentLanguageString(), "de");
    EXPECT_EQ(zeb::qt::log::Log::singleton().maximumBlockCount(), 5000);
    EXPECT_TRUE(dynamic_cast<tolvane::EditorControllers*>(tolvane::project::Project::programControllers()));
    EXPECT_TRUE(dynamic_cast<const tolvane::EditorServices*>(&tolvane::sdf::model::DataflowServices::get()));

    auto& actions = tolvane::Actions::singleton();
    // No project is active yet: Paste was turned off explicitly by singletons_init, and Save As
    // has nothing to save.
    EXPECT_FALSE(actions.pasteAction.isEnabled());
    EXPECT_FALSE(actions.saveAsAction.isEnabled());
    auto& manager = tolvane::project::Manager::singleton();
    // Exercises the connection made in startProjectManager: activating a project must switch the
    // global actions on.
    manager.setActiveProject(manager.createNewProject());
    EXPECT_TRUE(actions.saveAsAction.isEnabled());
    EXPECT_TRUE(actions.selectAllGlobalAction.isEnabled());
    tolvane::singletons_done();

    // get() returns a reference even after the services were taken out, so the test looks at the
    // object's type and not for null.
    EXPECT_FALSE(dynamic_cast<const tolvane::EditorServices*>(&tolvane::sdf::model::DataflowServices::get()));
    EXPECT_EQ(tolvane::project::Project::programControllers(), nullptr);
    // The registries can still be asked after the stop, but must have given up their entries.
    EXPECT_EQ(orvogen::sdf::ActorTypeRegistry::singleton().size(), 0u);
    EXPECT_EQ(tolvane::profile::ProfileRegistry::singleton().size(), 0u);
}

// A line a worker thread logs reaches the log window in the GUI thread;
// once the window is gone, lines go nowhere.
TEST_F(Startup, TheLogWindowShowsTheLinesOfEveryThread) {
    start(nullptr);
    std::thread([] {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "from a worker" << '\n';
    }).join();
    // No event loop runs in the test, so the line posted by the worker is delivered by hand. The
    // join above ensures that it has been posted.
    QCoreApplication::sendPostedEvents(&zeb::qt::log::Log::singleton());
    EXPECT_TRUE(zeb::qt::log::Log::singleton().toPlainText().endsWith("Warning: from a worker"))
        << zeb::qt::log::Log::singleton().toPlainText().right(200).toStdString();
    tolvane::singletons_done();
    // The receiver is gone by now, so this line must not reach postToLogWindow, which would ask
    // for a window that was stopped.
    std::thread([] {
        orvoutil::Log::singleton() << orvoutil::Log::Warning << "after the end" << '\n';
    }).join();
    // Delivers whatever is still queued for any object, so an event left over from the stopped
    // services would show up within this test.
    QCoreApplication::sendPostedEvents();
}

TEST_F(Startup, ASecondStartWaitsForTheEndOfTheFirst) {
    start(nullptr);
    // The refused start changes nothing, so a single singletons_done below ends the first one.
    EXPECT_THROW(tolvane::singletons_init(nullptr), std::logic_error);
    tolvane::singletons_done();
    // A new observer shows that the second start registers it again and that the load fills the
    // emptied registries once more.
    Splash splash;
    start(&splash);
    EXPECT_FALSE(splash.senders().empty());
    EXPECT_GT(orvogen::sdf::ActorTypeRegistry::singleton().size(), 0u);
    tolvane::singletons_done();
}

} // namespace
