/*
 * Checks that a watcher signals once for each change in the number of bridges, by running this
 * thread's Qt events while boards appear and the count is refused.
 */
#include "orvocom/com/USBXpressArrivals.h"

#include "USBXpressTestPort.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

namespace {

using namespace usbxpress_testing;
using orvocom::com::USBXpressArrivals;
using orvocom::com::USBXpressPtyOperation;

// Runs this thread's events until `condition` holds, at most `limit`.
template <typename Condition> bool arrivalsRunUntil(Condition condition, std::chrono::milliseconds limit) {
    // The timer also ends the wait for events: with nothing else due, processEvents would block
    // and the limit would never be looked at.
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    limitTimer.start(limit);
    while (!condition() && limitTimer.isActive())
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

TEST_F(USBXpressTest, ArrivalsTellEachChangeOfTheBridgeCount) {
    USBXpressArrivals arrivals(backend);
    int told = 0;
    QObject::connect(&arrivals, &USBXpressArrivals::arrivedOrRemoved, [&told] { ++told; });
    backend->addBoard("Trenvik Vesk");
    ASSERT_TRUE(arrivalsRunUntil([&] { return told == 1; }, 10s));
    // A backend that cannot count counts no bridges: the board is gone.
    backend->refuse(USBXpressPtyOperation::DeviceCount);
    ASSERT_TRUE(arrivalsRunUntil([&] { return told == 2; }, 10s));
    // The condition never holds, so this runs events for the full 2.5 s and gives a surplus signal
    // time to show up.
    arrivalsRunUntil([] { return false; }, 2500ms);
    EXPECT_EQ(told, 2) << "nothing changed since";
}

} // namespace
