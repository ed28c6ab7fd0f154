#include "LibmodbusSlave.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace modbus_testing {

LibmodbusSlave::LibmodbusSlave(const std::string& device, int address, SlaveTables tables, bool greet) {
    m_context = modbus_new_rtu(device.c_str(), 115200, 'N', 8, 1);
    if (m_context == nullptr)
        throw std::runtime_error("modbus_new_rtu failed");
    m_tables =
        modbus_mapping_new(tables.coils, tables.inputs, tables.holdingRegisters, tables.inputRegisters);
    if (m_tables == nullptr || modbus_set_slave(m_context, address) != 0 || modbus_connect(m_context) != 0) {
        const std::string reason = modbus_strerror(errno);
        modbus_mapping_free(m_tables);
        modbus_free(m_context);
        throw std::runtime_error("libmodbus slave on " + device + ": " + reason);
    }
    if (greet) {
        const std::uint8_t greeting = 0x00;
        if (::write(modbus_get_socket(m_context), &greeting, 1) != 1)
            throw std::runtime_error("greeting failed");
    }
    m_thread = std::thread([this] { serve(); });
}

LibmodbusSlave::~LibmodbusSlave() {
    m_stop = true;
    m_thread.join();
    modbus_mapping_free(m_tables);
    modbus_close(m_context);
    modbus_free(m_context);
}

void LibmodbusSlave::withTables(const std::function<void(modbus_mapping_t&)>& use) {
    std::lock_guard lock(m_mutex);
    use(*m_tables);
}

std::vector<Bytes> LibmodbusSlave::requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LibmodbusSlave::serve() {
    while (!m_stop) {
        pollfd ready{modbus_get_socket(m_context), POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0)
            continue;
        std::uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
        const int length = modbus_receive(m_context, request);
        if (length <= 0)
            continue; // another slave's request, or a broken one
        std::lock_guard lock(m_mutex);
        m_requests.emplace_back(request, request + length);
        modbus_reply(m_context, request, length, m_tables);
    }
}

} // namespace modbus_testing
