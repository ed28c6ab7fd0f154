/*
 * Checks that data operations called on a block or device arrive at the callback its delegate
 * holds at that time. A table generates the operations for four kinds of variable, plus three
 * calls that concern no variable. Each runs as its own test against an editing and a session fake,
 * which are seeded with different values. The returned text shows whose data was used, and the
 * call logs show that one fake was reached and the other left alone.
 */
#include "FakeCallbacks.h"
#include "Probes.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using plugin::simulation::DataCallback;
using zeb::core::variant::Variant;

namespace {

// One data operation as a plug-in object calls it on itself, the call the
// callback must see, and the result it must pass back ("@" stands for the tag
// of the callback reached).
struct Operation {
    // Also becomes the test name's suffix, so it must be unique and consist of letters, digits or
    // underscores.
    std::string label;
    // Returns text whatever the operation itself returns, so one comparison serves them all: a
    // bool turns into "set" or "refused", and a void call into an empty string.
    std::function<std::string(DataCallback&)> invoke;
    std::string call;
    std::string result;
};

// Found by the test framework through argument-dependent lookup; failure output then shows the
// label instead of raw bytes.
void PrintTo(const Operation& op, std::ostream* out) {
    *out << op.label;
}

// The four member functions that serve one kind of variable. They point into DataCallback, so a
// call through them is dispatched to the overriding function of the actual object.
struct KindOperations {
    const char* name;
    fake::Kind kind;
    Variant (DataCallback::*read)(const char*) const;
    void (DataCallback::*write)(const char*, const Variant&);
    Variant (DataCallback::*getProperty)(const char*, const char*) const;
    bool (DataCallback::*setProperty)(const char*, const char*, const Variant&);
};

// The name is pasted into the expected log text, so it has to match the spelling in the method
// names: "read" and "Input" give "readInput".
const KindOperations kinds[] = {
    {"Input", fake::Input, &DataCallback::readInput, &DataCallback::writeInput,
     &DataCallback::getInputProperty, &DataCallback::setInputProperty},
    {"Output", fake::Output, &DataCallback::readOutput, &DataCallback::writeOutput,
     &DataCallback::getOutputProperty, &DataCallback::setOutputProperty},
    {"StateVariable", fake::StateVariable, &DataCallback::readStateVariable,
     &DataCallback::writeStateVariable, &DataCallback::getStateVariableProperty,
     &DataCallback::setStateVariableProperty},
    {"ConfigVariable", fake::ConfigVariable, &DataCallback::readConfigVariable,
     &DataCallback::writeConfigVariable, &DataCallback::getConfigVariableProperty,
     &DataCallback::setConfigVariableProperty},
};

// Five operations for each of the four kinds and three general ones make 23 in total.
std::vector<Operation> operations() {
    std::vector<Operation> result;
    for (const KindOperations& k : kinds) {
        const std::string kind = k.name;
        // The lambda holds its own copy of the table row. Seeding stores the tag as the value of
        // "x", so a read at the session fake returns "session".
        result.push_back({"read" + kind, [k](DataCallback& d) { return (d.*k.read)("x").toString(); },
                          "read" + kind + " x", "@"});
        // A write returns nothing, so the log entry, such as "writeInput x 7", is what proves that
        // name and value arrived.
        result.push_back({"write" + kind,
                          [k](DataCallback& d) {
                              (d.*k.write)("x", Variant(7));
                              return std::string();
                          },
                          "write" + kind + " x 7", ""});
        // Seeding sets "debug" to the tag plus "-debug", so the placeholder expands to
        // "editing-debug" or "session-debug".
        result.push_back({"get" + kind + "Property",
                          [k](DataCallback& d) { return (d.*k.getProperty)("x", "debug").toString(); },
                          "get" + kind + "Property x debug", "@-debug"});
        result.push_back({"set" + kind + "Property",
                          [k](DataCallback& d) {
                              return std::string(
                                  (d.*k.setProperty)("x", "visible", Variant(true)) ? "set" : "refused");
                          },
                          "set" + kind + "Property x visible true", "set"});
        // Seeding never defines "nope", so the fake logs the call and then returns false. Together
        // with the case above, this shows that the result is passed back and is not a constant.
        result.push_back({"set" + kind + "PropertyOfUnknownName",
                          [k](DataCallback& d) {
                              return std::string(
                                  (d.*k.setProperty)("nope", "visible", Variant(true)) ? "set" : "refused");
                          },
                          "set" + kind + "Property nope visible true", "refused"});
    }
    // These concern no variable, so they stand outside the loop and the log entry is their whole
    // evidence.
    result.push_back({"beginTransaction",
                      [](DataCallback& d) {
                          d.beginTransaction(QStringLiteral("Change gain"));
                          return std::string();
                      },
                      "beginTransaction Change gain", ""});
    result.push_back({"endTransaction",
                      [](DataCallback& d) {
                          d.endTransaction();
                          return std::string();
                      },
                      "endTransaction", ""});
    result.push_back({"setValueChangedAsync",
                      [](DataCallback& d) {
                          d.setValueChangedAsync();
                          return std::string();
                      },
                      "setValueChangedAsync", ""});
    return result;
}

// Gives "x" a tagged value and a tagged "debug" property in every kind. The variable must be
// defined first, because the fake refuses properties of unknown names.
template <class Callback> void seed(Callback& callback, const std::string& tag) {
    for (const KindOperations& k : kinds) {
        callback.define(k.kind, "x", Variant(tag));
        (callback.*k.setProperty)("x", "debug", Variant(tag + "-debug"));
    }
    // Setting the properties was logged too; without clearing, those entries would show up in the
    // comparisons of the tests.
    callback.calls().clear();
}

// Four fakes in two pairs, with the same tags for blocks and devices. The fixture is built anew
// for every operation, so a write cannot spoil the value that a read expects.
class DataOperation : public ::testing::TestWithParam<Operation> {
protected:
    void SetUp() override {
        seed(m_editingUnit, "editing");
        seed(m_sessionUnit, "session");
        seed(m_editingDevice, "editing");
        seed(m_sessionDevice, "session");
    }

    // Runs the operation on `object` and expects it at `reached` only.
    template <class Callback>
    void expectReached(DataCallback& object, Callback& reached, Callback& other, const std::string& tag) {
        const Operation& op = GetParam();
        std::string expected = op.result;
        // Operations without the placeholder, such as a write, keep their expected text unchanged.
        if (auto at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, tag);
        EXPECT_EQ(op.invoke(object), expected);
        // Compares the whole log, so a doubled or additional call fails as well.
        EXPECT_EQ(reached.calls(), std::vector<std::string>{op.call});
        EXPECT_TRUE(other.calls().empty());
        // Empties the log so that the same fake can be checked again later in the test.
        reached.calls().clear();
    }

    fake::UnitCallback m_editingUnit;
    fake::UnitCallback m_sessionUnit;
    fake::DeviceCallback m_editingDevice;
    fake::DeviceCallback m_sessionDevice;
};

// Switches from editing to session and back with one and the same block. The return trip would
// expose a block that caches the first or the latest callback it saw.
TEST_P(DataOperation, ABlockReachesTheCallbackItsDelegateHoldsAtTheTimeOfTheCall) {
    probe::UnitDelegate delegate(&m_editingUnit);
    probe::Unit unit(delegate);
    expectReached(unit.data(), m_editingUnit, m_sessionUnit, "editing");
    delegate.setSimCallback(&m_sessionUnit);
    expectReached(unit.data(), m_sessionUnit, m_editingUnit, "session");
    delegate.setSimCallback(&m_editingUnit);
    expectReached(unit.data(), m_editingUnit, m_sessionUnit, "editing");
}

// The same check for a device, whose callback has a different type.
TEST_P(DataOperation, ADeviceReachesTheCallbackItsDelegateHoldsAtTheTimeOfTheCall) {
    plugin::simulation::DeviceDelegate delegate(&m_editingDevice);
    probe::Device device(delegate, nullptr);
    expectReached(device.data(), m_editingDevice, m_sessionDevice, "editing");
    delegate.setSimCallback(&m_sessionDevice);
    expectReached(device.data(), m_sessionDevice, m_editingDevice, "session");
}

INSTANTIATE_TEST_SUITE_P(All, DataOperation, ::testing::ValuesIn(operations()),
                         [](const auto& info) { return info.param.label; });

// Checks the stored values as well as the call: both fakes know "y", with 1 and 2, so a write that
// went to the wrong one would be visible.
TEST(DataWrite, ChangesTheValueOfTheCurrentCallbackOnly) {
    fake::UnitCallback editing;
    fake::UnitCallback session;
    editing.define(fake::Output, "y", Variant(1));
    session.define(fake::Output, "y", Variant(2));
    probe::UnitDelegate delegate(&editing);
    probe::Unit unit(delegate);

    // The switch comes after the block was constructed, so the callback present at construction
    // must not receive the write.
    delegate.setSimCallback(&session);
    unit.data().writeOutput("y", Variant(3));
    EXPECT_EQ(session.value(fake::Output, "y").toInt(), 3);
    EXPECT_EQ(editing.value(fake::Output, "y").toInt(), 1);
}

} // namespace
