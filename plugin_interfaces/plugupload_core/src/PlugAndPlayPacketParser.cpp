#include "plugin/upload/PlugAndPlayPacketParser.h"

#include "orvoutil/Log.h"
#include "plugin/upload/Uploader.h"
#include "util/InQuotes.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace plugin::upload {

namespace {

constexpr unsigned char frameStart = 0xF8;
constexpr unsigned char plugAndPlayReply = 0x02;
constexpr std::size_t headerSize = 3;
constexpr std::size_t tripleSize = 3;
constexpr unsigned char unrecognizedDevice = 0xFE;
constexpr unsigned char baseBoard = 0xFF;

std::string hex(unsigned value, int digits) {
    std::ostringstream text;
    text << std::uppercase << std::hex << std::setw(digits) << std::setfill('0') << value;
    return text.str();
}

} // namespace

bool PlugAndPlayPacketParser::DeviceKey::operator<(const DeviceKey& other) const {
    return code != other.code ? code < other.code : stack < other.stack;
}

const PlugAndPlayPacketParser::IllegalCombinationContainer PlugAndPlayPacketParser::_illegalCombinations =
    PlugAndPlayPacketParser::createIllegalCombinations();

PlugAndPlayPacketParser::PlugAndPlayPacketParser(Uploader* uploader)
    : m_uploader(uploader), m_devices(createDeviceMap()) {}

PlugAndPlayPacketParser::PlugAndPlayPacketParser(Uploader* uploader, const unsigned char* frame,
                                                 std::size_t size, std::string& baseDevice)
    : PlugAndPlayPacketParser(uploader) {
    parse(frame, size, baseDevice);
}

PlugAndPlayPacketParser::IllegalCombinationContainer PlugAndPlayPacketParser::createIllegalCombinations() {
    return {{0x0410, 0x0412}, {0x0411, 0x0413}, {0x0420, 0x0422}, {0x0421, 0x0423}};
}

PlugAndPlayPacketParser::DeviceMap PlugAndPlayPacketParser::createDeviceMap() {
    DeviceMap devices;
    const auto add = [&devices](unsigned char stack, unsigned short code, const std::string& name) {
        devices[{stack, code}] = {name, name};
    };
    add(baseBoard, 0x0300, "Trenvik Vesk");
    add(baseBoard, 0x0310, "Trenvik Vesk Lumbrel Vesk");
    add(baseBoard, 0x0100, "Trenvik Quennel");

    const std::pair<unsigned short, const char*> modules[] = {
        {0x0410, "Trenvik Quennel Analog I/O Channel 1 V2"},
        {0x0411, "Trenvik Quennel Analog I/O Channel 2 V2"},
        {0x0412, "Trenvik Quennel Analog I/O 10V Channel 1 V1"},
        {0x0413, "Trenvik Quennel Analog I/O 10V Channel 2 V1"},
        {0x0420, "Trenvik Quennel Digital I/O Channel 1 V2"},
        {0x0421, "Trenvik Quennel Digital I/O Channel 2 V2"},
        {0x0422, "Trenvik Quennel Digital I/O 24V Channel 1 V1"},
        {0x0423, "Trenvik Quennel Digital I/O 24V Channel 2 V1"},
        {0x0430, "Trenvik Quennel Inductive Load Driver Channel 1 V1"},
        {0x0431, "Trenvik Quennel Inductive Load Driver Channel 2 V1"},
    };
    for (const auto& [code, name] : modules) {
        for (unsigned char stack : {1, 2}) {
            add(stack, code, std::string(name) + " On Stack " + std::to_string(stack));
        }
    }
    return devices;
}

bool PlugAndPlayPacketParser::parse(const unsigned char* frame, std::size_t size, std::string& baseDevice) {
    baseDevice.clear();
    if (size < headerSize) {
        return false;
    }
    if (frame[0] != frameStart || frame[1] != plugAndPlayReply) {
        return true;
    }
    // The length byte comes from the board: it must neither lead past the bytes
    // received nor cut a triple.
    const std::size_t end = headerSize + frame[2];
    if (end > size || frame[2] % tripleSize != 0) {
        return false;
    }

    std::vector<DeviceKey> found;
    for (std::size_t offset = headerSize; offset < end; offset += tripleSize) {
        const unsigned char* triple = frame + offset;
        if (triple[0] == unrecognizedDevice) {
            orvoutil::Log::singleton()
                << orvoutil::Log::Note << "Unrecognized device found on stack "
                << static_cast<unsigned>(triple[1]) << " of base device " << util::inQuotes(baseDevice)
                << " (error code 0x" << hex(triple[2], 2) << ")!" << '\n';
        } else {
            found.push_back({triple[0], static_cast<unsigned short>((triple[1] << 8) | triple[2])});
        }
    }
    dropIllegalCombinations(found);
    announce(found, baseDevice);
    return true;
}

void PlugAndPlayPacketParser::dropIllegalCombinations(std::vector<DeviceKey>& found) {
    std::set<DeviceKey> marked;
    for (const DeviceKey& module : found) {
        std::set<unsigned short> excluded;
        for (const auto& [first, second] : _illegalCombinations) {
            if (first == module.code || second == module.code) {
                excluded.insert(first);
                excluded.insert(second);
            }
        }
        for (const DeviceKey& other : found) {
            if (other.stack == module.stack && other.code != module.code && excluded.count(other.code) != 0) {
                marked.insert(module);
                marked.insert(other);
            }
        }
    }
    std::erase_if(found, [&marked](const DeviceKey& key) { return marked.count(key) != 0; });
}

void PlugAndPlayPacketParser::announce(const std::vector<DeviceKey>& found, std::string& baseDevice) {
    std::set<std::string> seen;
    for (const DeviceKey& module : found) {
        const auto entry = m_devices.find(module);
        if (entry != m_devices.end() && m_uploader) {
            const auto& [deviceName, typeId] = entry->second;
            m_uploader->addDeviceDefinition(deviceName.c_str(), typeId.c_str());
            m_announced.insert(typeId);
            seen.insert(typeId);
            if (baseDevice.empty()) {
                baseDevice = typeId;
            }
        } else {
            orvoutil::Log::singleton()
                << orvoutil::Log::Note << "Unknown or incompatible device 0x" << hex(module.code, 4)
                << " found on stack " << static_cast<unsigned>(module.stack) << " of base device "
                << util::inQuotes(baseDevice) << "!" << '\n';
        }
    }
    for (auto it = m_announced.begin(); it != m_announced.end();) {
        if (seen.count(*it) == 0) {
            m_uploader->removeDeviceDefinition(it->c_str());
            it = m_announced.erase(it);
        } else {
            ++it;
        }
    }
}

void PlugAndPlayPacketParser::removeAllDeviceDefinition() {
    m_announced.clear();
}

void PlugAndPlayPacketParser::registerDevice(unsigned char stack, unsigned short code,
                                             const std::string& deviceName, const std::string& typeId) {
    m_devices[{stack, code}] = {deviceName, typeId};
}

void PlugAndPlayPacketParser::removeDevice(unsigned char stack, unsigned short code) {
    m_devices.erase({stack, code});
}

void PlugAndPlayPacketParser::removeDevice(const std::string& deviceName, const std::string& typeId) {
    const auto entry =
        std::find_if(m_devices.begin(), m_devices.end(), [&](const DeviceMap::value_type& item) {
            return item.second == DeviceDescription(deviceName, typeId);
        });
    if (entry != m_devices.end()) {
        m_devices.erase(entry);
    }
}

} // namespace plugin::upload
