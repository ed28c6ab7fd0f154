/*
 * Runs one bridge device in a worker thread and offers it to callers as a blocking port. A request
 * is queued as a job and an event wakes the worker; the caller waits for the result and gets
 * recorded failures as a ComException. Arriving bytes take another way: the worker reads them on a
 * socket notification or a timer and puts them in a ring, from which select and read serve
 * themselves. Settings sit under their own mutex and are copied into the jobs that need them. The
 * constructor waits until the worker has published its device, and the destructor ends the worker
 * before the members go.
 */
#include "orvocom/com/USBXpressThread.h"

#include "USBXpressImpl.h"
#include "orvocom/com/ComException.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <poll.h>
#include <functional>
#include <future>
#include <thread>
#include <type_traits>

namespace orvocom::com {

namespace {

using namespace std::chrono_literals;

// Every job in the worker ends within the device's time-outs; a worker that
// does not answer within this is stuck.
constexpr auto usbXpressRequestLimit = 10s;
// The length of one wait for the worker's start; usbXpressRequestLimit bounds the whole.
constexpr auto usbXpressStartStep = 500ms;
// How often the device is polled while no arrival watch is active.
constexpr auto usbXpressReadInterval = 50ms;
// How long select sleeps at most before it looks for errors and calls the blocked callback again.
constexpr auto usbXpressSelectStep = 100ms;
// The most one device read takes; a longer burst arrives in several reads and as many signals.
constexpr std::size_t usbXpressReadSize = 2048;

std::string usbXpressJoined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : " ") + text;
    return joined;
}

// Null pointers are checked before `known`, because the callers pass false for them too and the
// message has to tell the two apart. Each part is cut to its low byte: release 5.15.300 gives 5,
// 15, 44 and 0.
void usbXpressFillVersion(bool known, std::uint32_t high, std::uint32_t low, std::uint16_t* highMajor,
                          std::uint16_t* highMinor, std::uint16_t* lowMajor, std::uint16_t* lowMinor,
                          const char* failure) {
    if (!highMajor || !highMinor || !lowMajor || !lowMinor)
        throw ComException("Null pointer.");
    if (!known)
        throw ComException(failure);
    *highMajor = static_cast<std::uint16_t>((high >> 16) & 0xFF);
    *highMinor = static_cast<std::uint16_t>(high & 0xFF);
    *lowMajor = static_cast<std::uint16_t>((low >> 16) & 0xFF);
    *lowMinor = static_cast<std::uint16_t>(low & 0xFF);
}

// Lives in the worker: each event posted to it serves one queued request.
// The event carries nothing, so no memory of ours crosses Qt's event queue,
// which ThreadSanitizer does not see into.
class RequestContext : public QObject {
public:
    explicit RequestContext(std::function<void()> serve) : m_serve(std::move(serve)) {}

protected:
    void customEvent(QEvent*) override { m_serve(); }

private:
    const std::function<void()> m_serve;
};

} // namespace

USBXpressThread::USBXpressThread(const char* name, const nameMatchingMode_t& nameMatchingMode,
                                 const baudRate_t& baudRate, const std::uint32_t& customBaudRate,
                                 const dataBits_t& dataBits, const flowControl_t& flowControl,
                                 const parityMode_t& parityMode, const stopBits_t& stopBits,
                                 const bool& lowLatency, BlockedCallback blocked,
                                 std::shared_ptr<USBXpressBackend> backend)
    : ComImpl(blocked), m_backend(std::move(backend)) {
    // A std::string must not be built from a null pointer, so null becomes the empty name.
    m_settings.name = name ? name : "";
    m_settings.nameMatchingMode = nameMatchingMode;
    m_settings.baudRate = baudRate;
    m_settings.customBaudRate = customBaudRate;
    m_settings.dataBits = dataBits;
    m_settings.flowControl = flowControl;
    m_settings.parityMode = parityMode;
    m_settings.stopBits = stopBits;
    m_settings.lowLatency = lowLatency;
    start();
    // The worker publishes m_device under this mutex, so its notification cannot fall between the
    // check and the wait. The loop also catches wake-ups without a cause.
    std::unique_lock lock(m_deviceMutex);
    const auto deadline = std::chrono::steady_clock::now() + usbXpressRequestLimit;
    while (!m_device && std::chrono::steady_clock::now() < deadline)
        m_started.wait_for(lock, usbXpressStartStep);
    if (!m_device) {
        // endWorker takes the same mutex, so it is released first. The worker has to be ended here
        // because no destructor runs after a constructor throws.
        lock.unlock();
        endWorker();
        throw ComException("The USB bridge's worker thread did not start.");
    }
}

USBXpressThread::~USBXpressThread() {
    // The worker uses this object's members, so it must have finished before they are destroyed.
    endWorker();
}

void USBXpressThread::endWorker() {
    // The worker ends once its current job is done, which the device's
    // time-outs bound; ending it closes the device. The end is also handed
    // over under the device mutex both ways, so that ThreadSanitizer, which
    // does not see into Qt's quit and wait, knows what came before it.
    quit();
    {
        std::lock_guard lock(m_deviceMutex);
        // run waits for this flag after its event loop; without it the wait below would not
        // return.
        m_endAsked = true;
    }
    m_ending.notify_all();
    wait();
    const std::lock_guard lock(m_deviceMutex);
}

// The device, the request context and the timer are made and destroyed here, so that they belong
// to the worker. The thread object itself belongs to the thread that created it.
void USBXpressThread::run() {
    auto device = std::make_unique<USBXpressImpl>(m_backend);
    RequestContext requestContext([this] { serveRequest(); });
    QTimer readTimer;
    readTimer.setInterval(usbXpressReadInterval);
    // The context is an object of the worker, and the direct connection runs the lambda where the
    // timer fires, which is the worker as well.
    connect(
        &readTimer, &QTimer::timeout, &requestContext,
        [this] {
            // A device read waits up to the read time-out when nothing has
            // come; the arrival watch, where there is one, reads without it.
            if (!m_arrivalWatch || !m_arrivalWatch->isEnabled())
                takeArrivedBytes();
        },
        Qt::DirectConnection);
    readTimer.start();
    {
        std::lock_guard lock(m_deviceMutex);
        // Published without ownership. Both pointers are set before the notification, because
        // perform needs both as soon as the constructor returns.
        m_device = device.get();
        m_requestContext = &requestContext;
    }
    m_started.notify_all();
    exec();
    // Timer and watch end before the device does, so that neither reads from a closed device or
    // watches a closed descriptor.
    readTimer.stop();
    m_arrivalWatch.reset();
    std::unique_lock lock(m_deviceMutex);
    m_ending.wait(lock, [this] { return m_endAsked; });
    // Cleared under the mutex before the objects they point to are destroyed.
    m_device = nullptr;
    m_requestContext = nullptr;
    {
        // Their callers gave up waiting; the device they were for is going.
        std::lock_guard requestsLock(m_requestsMutex);
        m_requests.clear();
    }
    // Closes the device, in the thread it belongs to.
    device.reset();
}

// Runs a job on the device in the worker and returns its value with the failures it recorded.
// Device failures are not thrown here, which lets open() keep them for later; call() is the
// variant that throws.
template <typename Job> auto USBXpressThread::perform(Job job) {
    using Value = decltype(job(std::declval<USBXpressImpl&>()));
    struct Outcome {
        // A member cannot be void, so a job without a result gets an unused bool.
        std::conditional_t<std::is_void_v<Value>, bool, Value> value{};
        std::vector<std::string> errors;
    };
    auto run = [this, job](USBXpressImpl& device) {
        Outcome outcome;
        if constexpr (std::is_void_v<Value>)
            job(device);
        else
            outcome.value = job(device);
        // Taken within the same job, so that the next request does not receive this one's
        // failures.
        outcome.errors = device.takeErrors();
        // The job may have opened or closed the device.
        watchArrivals(device);
        return outcome;
    };
    USBXpressImpl* device = m_device;
    // A receiver of messageReceived connected directly asks from the worker
    // itself, which must not wait for itself.
    if (QThread::currentThread() == this)
        return run(*device);
    // The job owns what it touches: a caller that gave up waiting is gone
    // when the job runs.
    auto promise = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> outcome = promise->get_future();
    {
        std::lock_guard lock(m_requestsMutex);
        // The promise is shared because std::function needs a callable that can be copied, and a
        // promise can only be moved.
        m_requests.emplace_back([promise, run, device] { promise->set_value(run(*device)); });
    }
    // Posted after the job is queued. The other way round, the worker could find the queue empty
    // and the job would lie there until a later request's event.
    QCoreApplication::postEvent(m_requestContext.load(), new QEvent(QEvent::User));
    // The job is not withdrawn when the wait runs out: it may still run later, and its result is
    // then dropped.
    if (outcome.wait_for(usbXpressRequestLimit) != std::future_status::ready)
        throw ComException("The USB bridge's worker thread did not answer.");
    return outcome.get();
}

// Serves the oldest request, one for each event. It is moved out under the lock and run after it,
// so that other threads can queue requests while the device is busy.
void USBXpressThread::serveRequest() {
    std::function<void()> request;
    {
        std::lock_guard lock(m_requestsMutex);
        if (m_requests.empty())
            return;
        request = std::move(m_requests.front());
        m_requests.pop_front();
    }
    request();
}

// Throws when the job recorded a failure or an earlier open() left one; the job's value is then
// lost, although the job has run.
template <typename Job> auto USBXpressThread::call(Job job) {
    auto outcome = perform(std::move(job));
    checkErrors(std::move(outcome.errors));
    return outcome.value;
}

void USBXpressThread::checkErrors(std::vector<std::string> errors) {
    {
        std::lock_guard lock(m_errorsMutex);
        // Kept failures are older, so they go in front: a pending A and a new B are reported as "A
        // B". Clearing them makes each appear once.
        errors.insert(errors.begin(), m_pendingErrors.begin(), m_pendingErrors.end());
        m_pendingErrors.clear();
    }
    if (!errors.empty())
        throw ComException(usbXpressJoined(errors));
}

void USBXpressThread::clearRing() {
    std::lock_guard lock(m_receiveMutex);
    m_ring.clear();
}

std::vector<std::string> USBXpressThread::openDevice(int index) {
    // Copied before the job is queued, so that a setting changed meanwhile does not mix into this
    // open.
    const USBXpressSettings chosen = settings();
    auto outcome = perform([this, index, chosen](USBXpressImpl& device) {
        // What the line carried before belongs to no reply of this session.
        clearRing();
        device.open(index, chosen);
    });
    // Once the device is open, failures kept from earlier attempts no longer concern the caller.
    // Those of this attempt are still returned.
    if (isConnected()) {
        std::lock_guard lock(m_errorsMutex);
        m_pendingErrors.clear();
    }
    return outcome.errors;
}

// Opens the first matching device. Its failures are not thrown but kept for the next select, read
// or request; only a worker that does not answer throws at once.
void USBXpressThread::open() {
    if (isConnected())
        return;
    std::vector<std::string> errors = openDevice(-1);
    std::lock_guard lock(m_errorsMutex);
    m_pendingErrors.insert(m_pendingErrors.end(), errors.begin(), errors.end());
}

// Throws its failures at once, together with those kept. An open port is left as it is, even when
// another index is asked for.
void USBXpressThread::open(int index) {
    if (isConnected())
        return;
    checkErrors(openDevice(index));
}

// May also throw failures that an earlier open() left.
void USBXpressThread::close() {
    call([](USBXpressImpl& device) { device.close(); });
}

bool USBXpressThread::isConnected() const {
    return m_device.load()->isConnected();
}

// Waits for received bytes whatever the two flags say, and returns how many the ring holds without
// taking them.
std::uint32_t USBXpressThread::select(const bool&, const bool&, double timeout) {
    // Fetched once, so a callback set during the wait counts from the next select.
    const BlockedCallback blocked = getBlockedCallback();
    // Capped so that the deadline cannot overflow; a time-out of zero or less
    // still looks at the ring once.
    const double seconds = std::isnan(timeout) ? 0.0 : std::clamp(timeout, 0.0, 1e6);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    for (;;) {
        // Looked at before the ring, so that a kept failure is reported even when bytes are there.
        checkErrors();
        {
            std::unique_lock lock(m_receiveMutex);
            if (const std::size_t buffered = m_ring.size())
                return static_cast<std::uint32_t>(buffered);
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                throw TimeoutException();
            // Waits in steps: a time-out of 0.25 s wakes at about 100, 200 and 250 ms and then
            // throws. The worker appends under the same mutex, so no arrival is missed between the
            // size check and this wait.
            m_arrived.wait_until(lock, std::min(now + usbXpressSelectStep, deadline));
        }
        // Called without the ring's lock, so that the callback may use the port.
        if (blocked)
            blocked();
    }
}

// Does not wait: it takes what the ring holds, up to `length`, and returns 0 when that is nothing.
std::uint32_t USBXpressThread::read(std::uint8_t* buffer, std::uint32_t length) {
    checkErrors();
    std::lock_guard lock(m_receiveMutex);
    return static_cast<std::uint32_t>(m_ring.take(buffer, length));
}

std::uint32_t USBXpressThread::write(const std::uint8_t* buffer, std::uint32_t length) {
    // Copied because the job can outlive this call, and with it the caller's buffer, when the wait
    // runs out.
    std::vector<std::uint8_t> bytes(buffer, buffer + length);
    return call([bytes = std::move(bytes)](USBXpressImpl& device) {
        device.write(bytes);
        // Read within the same job, before another write can change it.
        return device.writtenCount();
    });
}

std::uint32_t USBXpressThread::write(const QByteArray& bytes) {
    return write(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                 static_cast<std::uint32_t>(bytes.size()));
}

bool USBXpressThread::flush(const bool& receive, const bool& transmit) {
    // Purge and clearing share one job, so the worker cannot move bytes from the device into the
    // ring between them.
    call([this, receive, transmit](USBXpressImpl& device) {
        device.flush(receive, transmit);
        // Bytes the timer took from the device before the purge are as stale.
        if (receive)
            clearRing();
    });
    return true;
}

// Runs in the worker. Returns 0 when the device is closed, when nothing came and when the read
// failed.
std::uint32_t USBXpressThread::takeArrivedBytes() {
    USBXpressImpl* device = m_device;
    if (!device->isConnected())
        return 0;
    std::array<std::uint8_t, usbXpressReadSize> buffer;
    const std::uint32_t count = device->read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    // A failed read closes the device.
    watchArrivals(*device);
    if (count == 0)
        return 0;
    {
        std::lock_guard lock(m_receiveMutex);
        m_ring.append(buffer.data(), count);
    }
    // The lock is released by now, so a directly connected receiver may call read. The signal
    // carries a copy; the same bytes stay in the ring until they are taken.
    m_arrived.notify_all();
    emit messageReceived(
        QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(count)));
    return count;
}

// Fits the watch to the descriptor the device has now. It runs after each job and each read, since
// both can change whether the device is open.
void USBXpressThread::watchArrivals(USBXpressImpl& device) {
    const int descriptor = device.arrivalDescriptor();
    // An unchanged descriptor keeps its watch, and so one that onArrival switched off stays off.
    if (m_arrivalWatch && m_arrivalWatch->socket() == descriptor)
        return;
    m_arrivalWatch.reset();
    if (descriptor < 0)
        return;
    // Made in the worker, whose event loop then delivers its notifications.
    m_arrivalWatch = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(m_arrivalWatch.get(), &QSocketNotifier::activated, m_arrivalWatch.get(), [this] { onArrival(); });
}

void USBXpressThread::onArrival() {
    // The read may have closed the device and removed the watch, hence the second check.
    if (takeArrivedBytes() > 0 || !m_arrivalWatch)
        return;
    // Readable without data: a device that hung up wakes us for ever, so it
    // is left to the timer's polls.
    pollfd state{static_cast<int>(m_arrivalWatch->socket()), POLLIN, 0};
    // A wait of 0 only looks. These three states are reported without being asked for. With the
    // watch off, the read timer takes over, as its handler tests isEnabled.
    if (::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        m_arrivalWatch->setEnabled(false);
}

// Fills in the indices of matching devices, at most `maximum`, for which `devices` must have room.
// The result is the number written, so a list that was cut cannot be told from one that just
// fitted.
std::uint32_t USBXpressThread::getNumDevices(std::uint32_t* devices, std::uint32_t maximum) {
    const USBXpressSettings chosen = settings();
    const std::vector<std::uint32_t> mapped = call([chosen](USBXpressImpl& device) {
        device.getNumDevicesMapped(chosen);
        return device.mappedDevices();
    });
    const auto count = std::min<std::size_t>(mapped.size(), maximum);
    std::copy_n(mapped.begin(), count, devices);
    return static_cast<std::uint32_t>(count);
}

void USBXpressThread::getDeviceProductString(std::uint8_t* buffer, std::uint32_t size, bool unicode) {
    const auto product = call([unicode](USBXpressImpl& device) {
        device.getDeviceProductString(unicode);
        return device.productString();
    });
    // Copies the array's bytes as they are, up to `size`, and not just as far as the text goes.
    std::copy_n(product.begin(), std::min<std::size_t>(size, product.size()), buffer);
}

// Either pointer may be null when that value is not wanted.
void USBXpressThread::getTimeouts(std::uint32_t* readTimeout, std::uint32_t* writeTimeout) {
    const auto timeouts = call([](USBXpressImpl& device) {
        device.getTimeouts();
        return std::pair(device.readTimeout(), device.writeTimeout());
    });
    if (readTimeout)
        *readTimeout = timeouts.first;
    if (writeTimeout)
        *writeTimeout = timeouts.second;
}

void USBXpressThread::setTimeouts(std::uint32_t, std::uint32_t) {}

std::uint8_t USBXpressThread::getGpioPins() {
    return call([](USBXpressImpl& device) {
        device.getGpioPins();
        return device.latch();
    });
}

void USBXpressThread::setGpioPins(std::uint8_t mask, gpioValue_t value) {
    call([mask, value](USBXpressImpl& device) { device.setGpioPins(mask, value); });
}

// Asks the backend in the caller's thread, without a worker. It counts all its devices whatever
// their names, unlike the other overload, and a failed count gives 0.
std::uint32_t USBXpressThread::getNumDevices(const std::shared_ptr<USBXpressBackend>& backend) {
    std::uint32_t count = 0;
    return backend->deviceCount(count) ? count : 0;
}

void USBXpressThread::getLibVersion(std::uint16_t* highMajor, std::uint16_t* highMinor,
                                    std::uint16_t* lowMajor, std::uint16_t* lowMinor,
                                    const std::shared_ptr<USBXpressBackend>& backend) {
    std::uint32_t high = 0, low = 0;
    // The backend is not asked when a pointer is null; usbXpressFillVersion then throws for the
    // pointer.
    const bool known = highMajor && highMinor && lowMajor && lowMinor && backend->libraryVersion(high, low);
    usbXpressFillVersion(known, high, low, highMajor, highMinor, lowMajor, lowMinor,
                         "USBXpress GetDLLVersion failed.");
}

void USBXpressThread::getDriverVersion(std::uint16_t* highMajor, std::uint16_t* highMinor,
                                       std::uint16_t* lowMajor, std::uint16_t* lowMinor,
                                       const std::shared_ptr<USBXpressBackend>& backend) {
    std::uint32_t high = 0, low = 0;
    const bool known = highMajor && highMinor && lowMajor && lowMinor && backend->driverVersion(high, low);
    usbXpressFillVersion(known, high, low, highMajor, highMinor, lowMajor, lowMinor,
                         "USBXpress GetDriverVersion failed.");
}

// Returns a copy, so that a job works with one consistent set while setters go on changing the
// original.
USBXpressSettings USBXpressThread::settings() const {
    std::lock_guard lock(m_settingsMutex);
    return m_settings;
}

// Changes the stored settings and sends nothing to the device; they reach it with the copy that
// the next open takes.
template <typename Change> void USBXpressThread::changeSettings(Change change) {
    std::lock_guard lock(m_settingsMutex);
    change(m_settings);
}

const char* USBXpressThread::getName() const {
    // Valid until the name is set again.
    std::lock_guard lock(m_settingsMutex);
    return m_settings.name.c_str();
}

void USBXpressThread::setName(const char* name) {
    // Capturing the raw pointer is sound because the change runs before setName returns.
    changeSettings([name](USBXpressSettings& chosen) { chosen.name = name ? name : ""; });
}

// As with the other getters that call settings(), this is the stored choice, which an open device
// may not have yet.
baudRate_t USBXpressThread::getBaudRate() const {
    return settings().baudRate;
}

void USBXpressThread::setBaudRate(const baudRate_t& baudRate) {
    changeSettings([baudRate](USBXpressSettings& chosen) { chosen.baudRate = baudRate; });
}

std::uint32_t USBXpressThread::getCustomBaudRate() const {
    return settings().customBaudRate;
}

// Stored apart from the baud rate setting, which this leaves as it was.
void USBXpressThread::setCustomBaudRate(const std::uint32_t& customBaudRate) {
    changeSettings([customBaudRate](USBXpressSettings& chosen) { chosen.customBaudRate = customBaudRate; });
}

dataBits_t USBXpressThread::getDataBits() const {
    return settings().dataBits;
}

void USBXpressThread::setDataBits(const dataBits_t& dataBits) {
    changeSettings([dataBits](USBXpressSettings& chosen) { chosen.dataBits = dataBits; });
}

flowControl_t USBXpressThread::getFlowControl() const {
    return settings().flowControl;
}

void USBXpressThread::setFlowControl(const flowControl_t& flowControl) {
    changeSettings([flowControl](USBXpressSettings& chosen) { chosen.flowControl = flowControl; });
}

bool USBXpressThread::getLowLatency() const {
    return settings().lowLatency;
}

void USBXpressThread::setLowLatency(bool lowLatency) {
    changeSettings([lowLatency](USBXpressSettings& chosen) { chosen.lowLatency = lowLatency; });
}

parityMode_t USBXpressThread::getParityMode() const {
    return settings().parityMode;
}

void USBXpressThread::setParityMode(const parityMode_t& parityMode) {
    changeSettings([parityMode](USBXpressSettings& chosen) { chosen.parityMode = parityMode; });
}

stopBits_t USBXpressThread::getStopBits() const {
    return settings().stopBits;
}

void USBXpressThread::setStopBits(const stopBits_t& stopBits) {
    changeSettings([stopBits](USBXpressSettings& chosen) { chosen.stopBits = stopBits; });
}

nameMatchingMode_t USBXpressThread::getNameMatchingMode() const {
    return settings().nameMatchingMode;
}

// Takes effect at the next open and also at the next getNumDevices, which passes the settings on
// as well.
void USBXpressThread::setNameMatchingMode(const nameMatchingMode_t& mode) {
    changeSettings([mode](USBXpressSettings& chosen) { chosen.nameMatchingMode = mode; });
}

} // namespace orvocom::com
