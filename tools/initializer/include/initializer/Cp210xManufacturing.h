#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace initializer {

// One USB bridge opened for reading and writing its identity. Every call
// reports success.
class Cp210xDevice {
public:
    virtual ~Cp210xDevice() = default;

    virtual bool vendorId(std::uint16_t& vendorId) = 0;
    virtual bool productId(std::uint16_t& productId) = 0;
    virtual bool setProductId(std::uint16_t productId) = 0;
    virtual bool productString(QString& text) = 0;
    virtual bool setProductString(const QString& text) = 0;
    // Makes the bridge take its new identity: it leaves the bus and comes back.
    virtual bool reset() = 0;
};

// The CP210x bridges attached, as the manufacturing tools see them, indexed
// in the order of the bridge ports' device numbers.
class Cp210xManufacturing {
public:
    virtual ~Cp210xManufacturing() = default;

    virtual bool deviceCount(unsigned& count) = 0;
    // The path by which the system names the device.
    virtual bool devicePath(unsigned index, QString& path) = 0;
    // Null when the device cannot be opened; it is closed when released.
    virtual std::unique_ptr<Cp210xDevice> open(unsigned index) = 0;

    // The bridges of this computer.
    static std::shared_ptr<Cp210xManufacturing> system();
};

} // namespace initializer
