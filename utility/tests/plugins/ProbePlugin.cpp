/*
 * Counts a host's calls and the live objects in library-wide variables, which the one static
 * object handed out by the exported factory reports back.
 */
#include "ProbeInterface.h"

namespace {

int g_factoryCalls = 0;
int g_initCalls = 0;
int g_deinitCalls = 0;
int g_liveObjects = 0;

class Probe : public ProbeObject {
public:
    Probe() { ++g_liveObjects; }
    // The destructor is protected, so hosts destroy a probe through this call, which needs an
    // object made with new, as create() does.
    void remove() override { delete this; }

protected:
    ~Probe() override { --g_liveObjects; }
};

class ProbeLibrary : public ProbeInterface {
public:
    void init() const override { ++g_initCalls; }
    void deinit() const override { ++g_deinitCalls; }
    ProbeObject* create() const override { return new Probe; }
    int factoryCalls() const override { return g_factoryCalls; }
    int initCalls() const override { return g_initCalls; }
    int deinitCalls() const override { return g_deinitCalls; }
    int liveObjects() const override { return g_liveObjects; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) int probeInterface(ProbeInterface** out) {
    static ProbeLibrary library;
    ++g_factoryCalls;
    *out = &library;
    return 0;
}
