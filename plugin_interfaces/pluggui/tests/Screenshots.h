#pragma once

#include "testing/BuildTree.h"

#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace pluggui_testing {

// Saves a picture of a widget in the build tree for a person to look at.
inline void saveScreenshot(QWidget& widget, const std::string& name) {
    const std::filesystem::path directory =
        testing_support::binDir().parent_path() / "screenshots" / "pluggui";
    std::filesystem::create_directories(directory);
    EXPECT_TRUE(widget.grab().save(QString::fromStdString((directory / (name + ".png")).string())));
}

} // namespace pluggui_testing
