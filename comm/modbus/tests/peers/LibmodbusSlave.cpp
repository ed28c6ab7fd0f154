#include "LibmodbusSlave.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace modbus_testing {

LibmodbusSlave::LibmodbusSlave(const PtyPair& pair, int address, SlaveTables tables, bool greet) {
    // The controlling end has no name to open: libmodbus is handed a
    // descriptor of its own instead, and never closes it, since closing would
    // restore line settings it never saved.
    m_descriptor = ::dup(pair.controller());
    m_context = modbus_new_rtu("/dev/null", 115200, 'N', 8, 1);
    m_tables =
        modbus_mapping_new(tables.coils, tables.inputs, tables.holdingRegisters, tables.inputRegisters);
    if (m_descriptor < 0 || m_context == nullptr || m_tables == nullptr ||
        modbus_set_socket(m_context, m_descriptor) != 0 || modbus_set_slave(m_context, address) != 0) {
        const std::string reason = modbus_strerror(errno);
        release();
        throw std::runtime_error("libmodbus slave: " + reason);
    }
    if (greet)
        m_greeting.emplace(pair);
    m_thread = std::thread([this] { serve(); });
}

LibmodbusSlave::~LibmodbusSlave() {
    m_stop = true;
    m_thread.join();
    m_greeting.reset();
    release();
}

void LibmodbusSlave::release() {
    modbus_mapping_free(m_tables);
    modbus_free(m_context);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void LibmodbusSlave::withTables(const std::function<void(modbus_mapping_t&)>& use) {
    std::lock_guard lock(m_mutex);
    use(*m_tables);
}

std::vector<Bytes> LibmodbusSlave::requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LibmodbusSlave::refuseWritesTo(std::uint16_t address) {
    std::lock_guard lock(m_mutex);
    m_refused.insert(address);
}

// Writes one register (function 6) or several from the address (function
// 16): the address follows the slave and the function code.
bool LibmodbusSlave::refuses(const std::uint8_t* request, int length) const {
    if (length < 4 || (request[1] != 0x06 && request[1] != 0x10))
        return false;
    return m_refused.count(static_cast<std::uint16_t>(request[2] << 8 | request[3])) != 0;
}

void LibmodbusSlave::serve() {
    while (!m_stop) {
        pollfd ready{m_descriptor, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0)
            continue;
        std::uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
        const int length = modbus_receive(m_context, request);
        if (length <= 0)
            continue; // another slave's request, or a broken one
        std::lock_guard lock(m_mutex);
        m_requests.emplace_back(request, request + length);
        if (refuses(request, length))
            modbus_reply_exception(m_context, request, MODBUS_EXCEPTION_SLAVE_OR_SERVER_FAILURE);
        else
            modbus_reply(m_context, request, length, m_tables);
    }
}

} // namespace modbus_testing
