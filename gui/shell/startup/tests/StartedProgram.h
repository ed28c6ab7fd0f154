#pragma once

// The program's services started from the build tree's installation for the
// tests of the editors and panes that need them, and stopped again. The start
// first stops whatever an earlier suite left running, as the program starts
// from nothing; the stop leaves nothing running. Stopping leaves no active
// project, and the global actions follow that (Save, Paste, Select All and
// the like turn off); the global actions and the settings the start fills in
// are given back as they were found, so that suites running later see them as
// before.

#include "testing/BuildTree.h"
#include "testing/CoreServices.h"
#include "tolvane/Actions.h"
#include "tolvane/Startup.h"
#include "util/PluginLoader.h"
#include "zeb_qt_testing/Application.h"

#include <QAction>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace startup_testing {

class StartedProgram {
public:
    explicit StartedProgram(const char* language) {
        for (QAction* action : tolvane::Actions::singleton().findChildren<QAction*>())
            m_enabled.emplace_back(action, action->isEnabled());
        QSettings settings;
        for (const QString& key : settings.allKeys())
            m_settings.emplace_back(key, settings.value(key));
        settings.clear();
        settings.setValue("language", language);
        tolvane::readIni(QString::fromStdString((testing_support::binDir() / "tolvane.ini").string()));
        testing_support::CoreServices::start(
            [] {
                // The program finds its plug-ins beside itself; a test
                // program lies elsewhere.
                util::PluginLoader::singleton().addGlobalSearchPath(testing_support::binDir());
                tolvane::singletons_init(nullptr);
                tolvane::loadSystem(2);
            },
            [] { tolvane::singletons_done(); });
    }
    ~StartedProgram() {
        testing_support::CoreServices::stop();
        for (const auto& [action, enabled] : m_enabled)
            action->setEnabled(enabled);
        QSettings settings;
        settings.clear();
        for (const auto& [key, value] : m_settings)
            settings.setValue(key, value);
        zeb_qt_testing::useLanguage("en");
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

private:
    std::vector<std::pair<QAction*, bool>> m_enabled;
    std::vector<std::pair<QString, QVariant>> m_settings;
};

} // namespace startup_testing
