#pragma once

// Records the signals a widget emits, in order, as short texts such as
// "valueChanged(42,ud)", so that a test compares whole sequences.

#include "testing/BuildTree.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <ostream>

// Lets test failures show texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace widgets_testing {

class SignalLog {
public:
    QStringList entries;

    void add(const QString& entry) { entries << entry; }
    QStringList take() {
        QStringList taken = entries;
        entries.clear();
        return taken;
    }
};

// The user pointer as the signals show it: "ud" for the expected one.
inline QString userDataText(void* actual, void* expected) {
    return actual == expected ? QString("ud") : QString("other");
}

// Renders a widget into the build tree for a person to look at.
inline std::filesystem::path saveScreenshot(QWidget& widget, const QString& name) {
    const std::filesystem::path directory = testing_support::testOutputDir() / "screenshots";
    std::filesystem::create_directories(directory);
    const std::filesystem::path file = directory / (name.toStdString() + ".png");
    widget.grab().save(QString::fromStdString(file.string()));
    return file;
}

} // namespace widgets_testing
