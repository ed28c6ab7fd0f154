#pragma once

// The contract of the loader's test plug-ins: an interface that counts what its
// host did with it, and objects that count themselves.

class ProbeObject {
public:
    virtual void remove() = 0;

protected:
    virtual ~ProbeObject() = default;
};

class ProbeInterface {
public:
    virtual ~ProbeInterface() = default;
    virtual void init() const = 0;
    virtual void deinit() const = 0;
    virtual ProbeObject* create() const = 0;
    virtual int factoryCalls() const = 0;
    virtual int initCalls() const = 0;
    virtual int deinitCalls() const = 0;
    virtual int liveObjects() const = 0;
};
