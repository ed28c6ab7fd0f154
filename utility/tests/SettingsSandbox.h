#pragma once

#include "XmlTestSupport.h"

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace settings_testing {

// Points the application's settings store into a temporary directory for the
// whole test program, so that no test reads or writes the user's own settings.
class SettingsSandbox : public ::testing::Environment {
public:
    void SetUp() override {
        m_directory = std::make_unique<xml_testing::TemporaryDirectory>();
        const QString path = QString::fromStdString(m_directory->path().string());
        QCoreApplication::setOrganizationName("tolvane-tests");
        QCoreApplication::setApplicationName("orvoutil_tests");
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, path);
    }
    void TearDown() override { m_directory.reset(); }

private:
    std::unique_ptr<xml_testing::TemporaryDirectory> m_directory;
};

// A QCoreApplication while it exists, so that the program's directory is known.
class Application {
public:
    Application() : m_application(s_argc, s_argv) {}

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "orvoutil_tests";
    static inline char* s_argv[] = {s_name, nullptr};
    QCoreApplication m_application;
};

// Replaces the application's settings by the given keys and values.
inline void storeSettings(std::initializer_list<std::pair<const char*, const char*>> values) {
    QSettings settings;
    settings.clear();
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
    settings.sync();
}

} // namespace settings_testing
