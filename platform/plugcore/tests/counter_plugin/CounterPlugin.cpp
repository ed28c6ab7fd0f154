/*
 * Implements the test library: an interface object that makes counters, and file-wide tallies that
 * let a test observe initialisation, shutdown and object lifetimes.
 */
#include <cstring>

#include "CounterInterface.h"
#include "plugin/plugin/Factory.h"

namespace {

// Kept outside the classes because `init` and `deinit` are const and could not change ordinary
// members.
int g_liveObjects = 0;
int g_initCount = 0;
int g_deinitCount = 0;

class Counter : public CounterObject {
public:
    Counter() { ++g_liveObjects; }
    // Increments before returning, so a new counter gives 1, then 2.
    int next() override { return ++m_value; }

protected:
    // Protected, so callers must end a counter through `remove`, which lowers the tally.
    ~Counter() override { --g_liveObjects; }

private:
    int m_value = 0;
};

class CounterLibrary : public CounterInterface {
public:
    CounterLibrary() : CounterInterface(plugin::plugin::PluginInfo("Tests", "counter", "not specified", 1, 0, 0, 0)) {}

    void init() const override { ++g_initCount; }
    void deinit() const override { ++g_deinitCount; }

    CounterObject* load(const char* type) const override {
        return std::strcmp(type, "counter") == 0 ? new Counter : nullptr;
    }
    int initCount() const override { return g_initCount; }
    int deinitCount() const override { return g_deinitCount; }
    int liveObjects() const override { return g_liveObjects; }
};

} // namespace

PLUGCORE_DEFINE_FACTORY(counterInterface, CounterInterface, CounterLibrary)
