#pragma once

#include <QApplication>

// Widgets and the process runner need the one application object of the
// process; the first caller makes it.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "plugupload_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// A fixture's first member, so that the application exists before its widgets.
struct ApplicationFirst {
    ApplicationFirst() { ensureApplication(); }
};
