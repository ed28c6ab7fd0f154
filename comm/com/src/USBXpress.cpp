/*
 * Presents a USBXpress bridge as a port and passes its work to a USBXpressThread, which the
 * constructor creates and hands to Com. Calls common to ports go through Com, while line settings,
 * pins, time-outs and device queries go to the thread directly. USBXpressProxy adds one
 * process-wide port, which init creates or replaces, done drops and singleton hands out. A mutex
 * guards that shared pointer, not the port behind it.
 */
#include "orvocom/com/USBXpress.h"

#include <mutex>

namespace orvocom::com {

std::shared_ptr<USBXpress> USBXpress::create(const char* name, const nameMatchingMode_t& nameMatchingMode,
                                             const baudRate_t& baudRate, const std::uint32_t& customBaudRate,
                                             const dataBits_t& dataBits, const flowControl_t& flowControl,
                                             const parityMode_t& parityMode, const stopBits_t& stopBits,
                                             const bool& lowLatency, BlockedCallback blocked,
                                             std::shared_ptr<USBXpressBackend> backend) {
    // The backend pointer is moved along to the thread object, so the port shares ownership of it
    // with the caller.
    return std::shared_ptr<USBXpress>(new USBXpress(name, nameMatchingMode, baudRate, customBaudRate,
                                                    dataBits, flowControl, parityMode, stopBits, lowLatency,
                                                    blocked, std::move(backend)));
}

// customBaudRate is passed beside the baudRate setting because USBXpressImpl uses it only when
// that setting is BAUD_CUSTOM and the number is above zero.
USBXpress::USBXpress(const char* name, const nameMatchingMode_t& nameMatchingMode, const baudRate_t& baudRate,
                     const std::uint32_t& customBaudRate, const dataBits_t& dataBits,
                     const flowControl_t& flowControl, const parityMode_t& parityMode,
                     const stopBits_t& stopBits, const bool& lowLatency, BlockedCallback blocked,
                     std::shared_ptr<USBXpressBackend> backend)
    : Com(std::make_unique<USBXpressThread>(name, nameMatchingMode, baudRate, customBaudRate, dataBits,
                                            flowControl, parityMode, stopBits, lowLatency, blocked,
                                            std::move(backend))) {}

// The downcast relies on the constructor having given Com a USBXpressThread. The reference is
// non-const even from a const port, which lets const getters and setters share this one access
// path.
USBXpressThread& USBXpress::thread() const {
    return static_cast<USBXpressThread&>(implementation());
}

void USBXpress::open() {
    // The Com qualifier is required here and in the forwarders below; an unqualified open() would
    // find this method again and recurse.
    Com::open();
}

void USBXpress::close() {
    Com::close();
}

std::uint32_t USBXpress::select(const bool& read, const bool& write, double timeout) {
    return Com::select(read, write, timeout);
}

std::uint32_t USBXpress::read(std::uint8_t* buffer, std::uint32_t length) {
    return Com::read(buffer, length);
}

std::uint32_t USBXpress::write(const std::uint8_t* buffer, std::uint32_t length) {
    return Com::write(buffer, length);
}

// The byte-array form goes straight to the thread's own overload instead of through Com, which is
// given a pointer and a length.
std::uint32_t USBXpress::write(const QByteArray& bytes) {
    return thread().write(bytes);
}

bool USBXpress::flush(const bool& receive, const bool& transmit) {
    return Com::flush(receive, transmit);
}

const char* USBXpress::getName() const {
    return Com::getName();
}

baudRate_t USBXpress::getBaudRate() const {
    return thread().getBaudRate();
}

void USBXpress::setBaudRate(const baudRate_t& baudRate) {
    thread().setBaudRate(baudRate);
}

dataBits_t USBXpress::getDataBits() const {
    return thread().getDataBits();
}

void USBXpress::setDataBits(const dataBits_t& dataBits) {
    thread().setDataBits(dataBits);
}

flowControl_t USBXpress::getFlowControl() const {
    return thread().getFlowControl();
}

void USBXpress::setFlowControl(const flowControl_t& flowControl) {
    thread().setFlowControl(flowControl);
}

bool USBXpress::getLowLatency() const {
    return thread().getLowLatency();
}

void USBXpress::setLowLatency(bool lowLatency) {
    thread().setLowLatency(lowLatency);
}

parityMode_t USBXpress::getParityMode() const {
    return thread().getParityMode();
}

void USBXpress::setParityMode(const parityMode_t& parityMode) {
    thread().setParityMode(parityMode);
}

stopBits_t USBXpress::getStopBits() const {
    return thread().getStopBits();
}

void USBXpress::setStopBits(const stopBits_t& stopBits) {
    thread().setStopBits(stopBits);
}

void USBXpress::setName(const char* name) {
    thread().setName(name);
}

std::uint32_t USBXpress::getCustomBaudRate() const {
    return thread().getCustomBaudRate();
}

void USBXpress::setCustomBaudRate(const std::uint32_t& customBaudRate) {
    thread().setCustomBaudRate(customBaudRate);
}

// Takes a place for device indices and its capacity, and asks this port's own thread. The overload
// without arguments is answered by the thread class instead.
std::uint32_t USBXpress::getNumDevices(std::uint32_t* devices, std::uint32_t maximum) {
    return thread().getNumDevices(devices, maximum);
}

// USBXpressImpl takes a negative index as a request to search the devices in order. With another
// index it tries that device alone, which must still match the configured name.
void USBXpress::open(int index) {
    thread().open(index);
}

nameMatchingMode_t USBXpress::getNameMatchingMode() const {
    return thread().getNameMatchingMode();
}

void USBXpress::setNameMatchingMode(const nameMatchingMode_t& mode) {
    thread().setNameMatchingMode(mode);
}

void USBXpress::getDeviceProductString(std::uint8_t* buffer, std::uint32_t size, bool unicode) {
    thread().getDeviceProductString(buffer, size, unicode);
}

void USBXpress::getTimeouts(std::uint32_t* readTimeout, std::uint32_t* writeTimeout) {
    thread().getTimeouts(readTimeout, writeTimeout);
}

// Each open that reaches USBXpressImpl::configure sets the backend's time-outs to 20 ms for
// reading and 100 ms for writing, so values set before it do not outlast it.
void USBXpress::setTimeouts(std::uint32_t readTimeout, std::uint32_t writeTimeout) {
    thread().setTimeouts(readTimeout, writeTimeout);
}

std::uint8_t USBXpress::getGpioPins() {
    return thread().getGpioPins();
}

// USBXpressImpl drives the pins in the mask to one common level; mixed levels take two calls, one
// for each level.
void USBXpress::setGpioPins(std::uint8_t mask, gpioValue_t value) {
    thread().setGpioPins(mask, value);
}

// Asked of the class rather than of thread(), so the answer does not depend on this port's
// settings or connection. The two version queries below work the same way.
std::uint32_t USBXpress::getNumDevices() {
    return USBXpressThread::getNumDevices();
}

void USBXpress::getLibVersion(std::uint16_t* highMajor, std::uint16_t* highMinor, std::uint16_t* lowMajor,
                              std::uint16_t* lowMinor) {
    USBXpressThread::getLibVersion(highMajor, highMinor, lowMajor, lowMinor);
}

void USBXpress::getDriverVersion(std::uint16_t* highMajor, std::uint16_t* highMinor, std::uint16_t* lowMajor,
                                 std::uint16_t* lowMinor) {
    USBXpressThread::getDriverVersion(highMajor, highMinor, lowMajor, lowMinor);
}

namespace {

// Held only while the pointer below is swapped or copied.
std::mutex usbXpressProxyMutex;
std::shared_ptr<USBXpressProxy> usbXpressProxyInstance;

} // namespace

void USBXpressProxy::init(std::shared_ptr<USBXpressBackend> backend) {
    // Built before the lock is taken, so other threads can go on using the current port meanwhile.
    // The rate 19200 appears twice: as the setting in force and as the custom rate, which stays
    // idle until BAUD_CUSTOM is chosen.
    std::shared_ptr<USBXpressProxy> port(
        new USBXpressProxy("", NAME_MATCH_EXACT, BAUD_19200, 19200, DATA_BITS_8, FLOW_CONTROL_NONE,
                           PARITY_NONE, STOP_BITS_ONE, true, nullptr, std::move(backend)));
    std::lock_guard lock(usbXpressProxyMutex);
    // After the swap `port` holds the former instance. It was declared before the lock and so is
    // destroyed after it, which keeps a closing port from running under the mutex.
    usbXpressProxyInstance.swap(port);
    // The former port, if any, closes as its last holder lets go.
}

void USBXpressProxy::done() {
    // Declared ahead of the lock for the same reason as in init: the mutex is released first, then
    // the port. Without an instance the swap exchanges two null pointers.
    std::shared_ptr<USBXpressProxy> released;
    std::lock_guard lock(usbXpressProxyMutex);
    usbXpressProxyInstance.swap(released);
}

std::shared_ptr<USBXpressProxy> USBXpressProxy::singleton() {
    std::lock_guard lock(usbXpressProxyMutex);
    // Null before init and after done. The copy keeps its port alive for the holder even if done
    // or another init follows.
    return usbXpressProxyInstance;
}

} // namespace orvocom::com
