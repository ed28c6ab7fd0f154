#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plugin::upload {

class Uploader;

// Turns the board's plug-and-play replies into device definitions for the host:
// known modules are announced through the uploader's PlugAndPlay base, modules
// announced before but missing now are withdrawn, and modules that cannot be
// placed are logged.
//
// Reply frame: 0xF8 0x02 N, then N payload bytes in triples. A triple is (stack
// position, module code high byte, low byte), or (0xFE, stack position, error
// code) for a device the board found but did not recognise.
class PlugAndPlayPacketParser {
public:
    struct DeviceKey {
        unsigned char stack;
        unsigned short code;

        bool operator==(const DeviceKey& other) const = default;
        bool operator<(const DeviceKey& other) const;
    };

    // Device name and device type identifier.
    using DeviceDescription = std::pair<std::string, std::string>;
    using DeviceMap = std::map<DeviceKey, DeviceDescription>;
    // Pairs of module codes that must not share a stack position.
    using IllegalCombinationContainer = std::vector<std::pair<unsigned short, unsigned short>>;

    // `uploader` may be null: then nothing is announced and every module is
    // logged as unknown.
    explicit PlugAndPlayPacketParser(Uploader* uploader);
    PlugAndPlayPacketParser(Uploader* uploader, const unsigned char* frame, std::size_t size,
                            std::string& baseDevice);

    // Handles one reply of `size` bytes; `baseDevice` receives the type
    // identifier of the first known module, or stays empty. A frame of another
    // kind is ignored. A frame whose payload does not fit in `size` bytes or does
    // not consist of whole triples is refused (false) and changes nothing.
    bool parse(const unsigned char* frame, std::size_t size, std::string& baseDevice);

    // Forgets what was announced, without telling the uploader.
    void removeAllDeviceDefinition();

    void registerDevice(unsigned char stack, unsigned short code, const std::string& deviceName,
                        const std::string& typeId);
    void removeDevice(unsigned char stack, unsigned short code);
    void removeDevice(const std::string& deviceName, const std::string& typeId);

private:
    static DeviceMap createDeviceMap();
    static IllegalCombinationContainer createIllegalCombinations();
    static const IllegalCombinationContainer _illegalCombinations;

    static void dropIllegalCombinations(std::vector<DeviceKey>& found);
    void announce(const std::vector<DeviceKey>& found, std::string& baseDevice);

    Uploader* m_uploader;
    DeviceMap m_devices;
    std::set<std::string> m_announced;
};

} // namespace plugin::upload
