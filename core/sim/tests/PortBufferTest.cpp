#include "orvogen/sdf/Port.h"
#include "orvogen/sdf/sim/session/PortExecutionSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvogen::sdf::sim::session::PortExecutionSession;
using zeb::core::variant::Variant;

std::shared_ptr<PortExecutionSession> session(unsigned size, unsigned delay, const Variant& initial) {
    return PortExecutionSession::create(orvogen::sdf::Port::create(nullptr, size), delay, initial);
}

// A producer's write: the front token gives way to the new one.
Variant write(PortExecutionSession& port, const Variant& value) {
    const Variant previous = port.pop();
    port.push(value);
    return previous;
}

TEST(PortBuffer, StartsFullOfTheInitialValue) {
    const Variant initial(7);
    const auto port = session(3, 0, initial);
    EXPECT_EQ(port->front().id(), initial.id());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(port->pop().id(), initial.id()) << i;
}

// However large the ring, the front token is always the one written last, the
// very value written, and a write hands back the token it displaces.
class PortBufferSize : public ::testing::TestWithParam<unsigned> {};

TEST_P(PortBufferSize, ActsAsARegisterOfTheLastWrite) {
    const auto port = session(GetParam(), 0, Variant());
    Variant expectedFront = port->front();
    for (int i = 0; i < 7; ++i) {
        const Variant value(i);
        EXPECT_EQ(write(*port, value).id(), expectedFront.id()) << i;
        EXPECT_EQ(port->front().id(), value.id()) << i;
        expectedFront = value;
    }
}

INSTANTIATE_TEST_SUITE_P(PortBuffer, PortBufferSize, ::testing::Values(1u, 2u, 3u, 5u));

TEST(PortBuffer, FillPutsTheValueInEveryPlaceAndKeepsTheDelay) {
    const auto port = session(4, 2, Variant());
    port->countDelayDown();
    for (int i = 0; i < 6; ++i)
        write(*port, Variant(i));
    const Variant fill(std::string("reset"));
    port->fill(fill);
    EXPECT_EQ(port->getDelay(), 1u);
    EXPECT_EQ(port->front().id(), fill.id());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(port->pop().id(), fill.id()) << i;
}

} // namespace
