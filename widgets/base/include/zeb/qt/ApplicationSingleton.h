#pragma once

#include <QCoreApplication>

namespace zeb::qt {

// The process's one T, made by `make` on first use and deleted when the
// application object goes, while Qt can still take down its widgets and
// actions (a static object would be destroyed after the application).
template <typename T, typename Make> T& applicationSingleton(Make make) {
    static T* instance = nullptr;
    if (!instance) {
        instance = make();
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

} // namespace zeb::qt
