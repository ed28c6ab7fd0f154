#pragma once

#include "orvocom/com/ComIntf.h"

#include <memory>

namespace orvocom::com {

class ComImpl;

// The port callers hold, through a shared pointer, whatever its kind: it
// forwards every operation to the implementation its concrete kind (serial
// port, USB bridge, socket) made, which it owns alone; the last owner's
// release closes an open channel.
class Com : public ComIntf {
public:
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    virtual ~Com();

    void open() override;
    void close() override;
    bool isConnected() const override;
    std::uint32_t select(const bool& read, const bool& write, double timeout) override;
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t length) override;
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t length) override;
    bool flush(const bool& receive, const bool& transmit) override;
    const char* getName() const override;

protected:
    explicit Com(std::unique_ptr<ComImpl> implementation);

    // For a concrete kind's own operations (its settings).
    ComImpl& implementation() const { return *m_implementation; }

private:
    std::unique_ptr<ComImpl> m_implementation;
};

} // namespace orvocom::com
