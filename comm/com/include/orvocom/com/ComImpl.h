#pragma once

#include "orvocom/com/ComIntf.h"

namespace orvocom::com {

// Base of every port's implementation: the connected flag and the blocked
// callback, fixed at construction. An implementation's destructor closes
// its channel when it is still connected.
class ComImpl : public ComIntf {
public:
    explicit ComImpl(BlockedCallback blocked) : m_blocked(blocked) {}
    ComImpl(const ComImpl&) = delete;
    ComImpl& operator=(const ComImpl&) = delete;

    bool isConnected() const override { return m_connected; }
    virtual ~ComImpl() = default;

protected:
    // Throws ComException with the system's text for the calling thread's
    // last error (errno).
    [[noreturn]] virtual void raiseException() const;

    void setConnected(const bool& connected) { m_connected = connected; }
    BlockedCallback getBlockedCallback() const { return m_blocked; }

private:
    bool m_connected = false;
    const BlockedCallback m_blocked;
};

} // namespace orvocom::com
