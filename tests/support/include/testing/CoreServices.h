#pragma once

// The core library's process-wide services as the fixtures of one test
// program share them. Whether they run, and how what runs is stopped, is kept
// here alone: a fixture starts them through start(), which first stops what
// an earlier fixture left, so suites run in any order.

#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"

#include <functional>
#include <utility>

namespace testing_support {

class CoreServices {
public:
    // True from a fixture's start until the next stop.
    static bool running() { return static_cast<bool>(stopper()); }

    // Stops what runs, then runs `start`; `stop` ends it at the next stop().
    // The stop is kept before the start runs, so that a start that throws
    // half-way is stopped all the same.
    static void start(const std::function<void()>& start, std::function<void()> stop) {
        CoreServices::stop();
        stopper() = std::move(stop);
        start();
    }

    // Stops what runs. The tables that suites load without a start go too: a
    // block type left behind would refer to data types no longer loaded.
    static void stop() {
        if (const auto running = std::exchange(stopper(), nullptr))
            running();
        orvogen::model::TypeRegistry::done();
        orvogen::sdf::ActorTypeRegistry::singleton().done();
        orvogen::device::model::DeviceTypeRegistry::singleton().done();
    }

private:
    static std::function<void()>& stopper() {
        static std::function<void()> stop;
        return stop;
    }
};

} // namespace testing_support
