/*
 * Resolves a target device to a port name at open and then drives the ordinary serial port under
 * that name. The resolved name is kept until a close or a new target clears it, so repeated opens
 * do not search again.
 */
#include "SerialProxyImpl.h"

#include "SerialDevices.h"
#include "orvocom/com/ComException.h"
#include "util/InQuotes.h"

namespace orvocom::com {

SerialProxyImpl::SerialProxyImpl(const char* name, const baudRate_t& baudRate, const dataBits_t& dataBits,
                                 const flowControl_t& flowControl, const parityMode_t& parityMode,
                                 const stopBits_t& stopBits, const bool& lowLatency, BlockedCallback blocked,
                                 SerialPortFinder findPort)
    : SerialImpl(name, baudRate, dataBits, flowControl, parityMode, stopBits, lowLatency, blocked),
      m_findPort(std::move(findPort)) {}

void SerialProxyImpl::setTargetDevice(const char* targetDevice) {
    if (m_targetDevice == targetDevice)
        return;
    // Only the cached name goes; a port already open stays open until the next open or close.
    m_resolvedName.clear();
    m_targetDevice = targetDevice;
}

void SerialProxyImpl::open() {
    if (m_resolvedName.empty()) {
        const std::string port = m_findPort(m_targetDevice);
        // Thrown before the close below, so a failed search leaves an open connection as it was.
        if (port.empty())
            throw ComException("Target device " + util::inQuotes(m_targetDevice) + " could not be found.");
        m_resolvedName = port;
    }
    if (isConnected()) {
        if (m_resolvedName == getName())
            return;
        // The base close is called because this class's own would clear the name just resolved.
        SerialImpl::close();
    }
    setName(m_resolvedName.c_str());
    SerialImpl::open();
}

void SerialProxyImpl::close() {
    SerialImpl::close();
    m_resolvedName.clear();
}

std::string findSystemSerialPort(const std::string& targetDevice) {
    const std::string byIdentifier = portByIdentifier("/", targetDevice);
    return byIdentifier.empty() ? portByDescription("/", targetDevice) : byIdentifier;
}

} // namespace orvocom::com
