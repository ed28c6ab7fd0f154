// The holding registers a service or debug build offers the PC, through a
// driver (tests/remote/driver.c) that calls the holding-register callback as
// the Modbus slave does. The requests are the PC service's, by the register
// layouts of its value types.

#include "RemoteBuild.h"

#include <gmock/gmock.h>

namespace {

using namespace remote_testing;
using testing::ElementsAreArray;

const std::vector<RemoteVariable> debugVariables = {
    {"i8", "int8", "-5"},   {"u8", "uint8", "200"}, {"i16", "int16", "-2"},
    {"ro", "int16", "7"},   {"i32", "int32", "-2"}, {"u32", "uint32", "305419896"},
    {"i64", "int64", "-2"}, {"f", "float", "1.5f"}, {"d", "double", "0.0"},
    {"b", "bool", "1"},
};

// A constant of each value type; "ro" is read-only.
class DebugBuild : public ConstantsBuild {
protected:
    void SetUp() override {
        ConstantsBuild::SetUp();
        buildWith(debugVariables, {"ro"}, registerDriver());
    }
};

struct RegisterCase {
    const char* block;
    std::string request; // after the object identifier: ",count" to read, ",words" to write
    const char* answer;
};

// Reads by the layouts of the value types: a 1-byte value in the high byte
// with 0xCC below it, wider values most significant word first, reals as
// their IEEE 754 bits. A read that ends inside the object is refused.
TEST_F(DebugBuild, ReadsGiveEachTypeInItsRegisterLayout) {
    const RegisterCase cases[] = {
        {"i8", ",1", "ok FBCC"},
        {"u8", ",1", "ok C8CC"},
        {"b", ",1", "ok 01CC"},
        {"i16", ",1", "ok FFFE"},
        {"i32", ",2", "ok FFFF FFFE"},
        {"u32", ",2", "ok 1234 5678"},
        {"i64", ",4", "ok FFFF FFFF FFFF FFFE"},
        {"f", ",2", "ok 3FC0 0000"},
        {"d", ",4", "ok 0000 0000 0000 0000"},
        {"ro", ",1", "ok 0007"},
        {"i32", ",1", "refused"},
        {"i64", ",2", "refused"},
        {"i64", ",3", "refused"},
    };
    std::vector<std::string> requests, answers;
    for (const RegisterCase& c : cases) {
        requests.push_back("r," + objectId(c.block) + c.request);
        answers.push_back(c.answer);
    }
    EXPECT_THAT(run(requests), ElementsAreArray(answers));
}

// A read of several registers gives the neighbouring objects one after the
// other, each in its own layout, as their single reads do; one that runs past
// the last object or ends inside one is refused.
TEST_F(DebugBuild, NeighbouringObjectsAreReadInOneRequest) {
    struct Single {
        std::string words;
        unsigned count;
    };
    std::map<unsigned, Single> byIdentifier;
    for (const RemoteVariable& variable : debugVariables) {
        const unsigned count = registersOfType.at(variable.type);
        const std::string answer = run({"r," + objectId(variable.block) + "," + std::to_string(count)}).at(0);
        byIdentifier[session->getRemoteSession()->getObjectId(connector(variable.block))] = {answer.substr(2),
                                                                                             count};
    }
    const unsigned first = byIdentifier.begin()->first;
    std::string all = "ok";
    unsigned total = 0, insideWide = 0;
    for (const auto& [identifier, single] : byIdentifier) {
        ASSERT_EQ(identifier, first + total) << "the objects are not neighbours";
        if (single.count > 1 && insideWide == 0)
            insideWide = total + 1;
        all += single.words;
        total += single.count;
    }
    std::ostringstream from;
    from << "r," << std::hex << first << ",";
    EXPECT_THAT(run({from.str() + std::to_string(total), from.str() + std::to_string(total + 1),
                     from.str() + std::to_string(insideWide)}),
                ElementsAreArray({all, std::string("refused"), std::string("refused")}));
}

// Writes as the PC service sends them (function 6 for one register, 16 for
// several); refused ones change nothing.
TEST_F(DebugBuild, WritesStoreTheValueAndRefusalsChangeNothing) {
    const RegisterCase cases[] = {
        {"i8", ",FECC", "ok"},
        {"u8", ",FF00", "ok"},
        {"b", ",00CC", "ok"},
        {"i16", ",8000", "ok"},
        {"i32", ",1234,5678", "ok"},
        {"u32", ",FFFF,FFFF", "ok"},
        {"i64", ",8000,0000,0000,0001", "ok"},
        {"f", ",C020,0000", "ok"},
        {"d", ",3FF0,0000,0000,0000", "ok"},
        {"ro", ",0001", "refused"},
        {"i16", ",0001,0002", "refused"},
        {"i32", ",0001", "refused"},
        {"d", ",0001,0002", "refused"},
        {"i64", ",1,2,3", "refused"},
    };
    std::vector<std::string> requests, answers;
    for (const RegisterCase& c : cases) {
        requests.push_back("w," + objectId(c.block) + c.request);
        answers.push_back(c.answer);
    }
    requests.push_back("ports");
    answers.push_back("i8=-2 u8=255 i16=-32768 ro=7 i32=305419896 u32=4294967295 i64=-9223372036854775807 "
                      "f=-2.5 d=1 b=0 ");
    EXPECT_THAT(run(requests), ElementsAreArray(answers));
}

// Addresses the table gives nothing at, counts it does not give, and the
// registers that are only read or only written.
TEST_F(DebugBuild, WhatTheTableDoesNotGiveIsTheNoRegisterError) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"r,f000,1", "refused"}, // no such object
        {"w,f000,0001", "refused"},
        {"r,f,2", "refused"},    // starts in the skeleton's registers
        {"r,fffe,1", "refused"}, // the program identifier takes both registers
        {"r,fffd,2", "refused"},
        {"w,fffe,0001,0002", "refused"},
        {"r,fffc,1", "refused"},    // the command register is written only
        {"w,fffc,04CC", "refused"}, // no such command
        {"w,fffc,01CC,0000", "refused"},
        {"w,fff1,0100", "refused"}, // the stack is read only
        {"r,fff1,12", "refused"},   // deeper than its registers
        {"r,fffb,2", "refused"},
        {"r,fffd,1", "refused"},
        {"r,fff0,1", "refused"}, // an identifier no object has
        {"frozen", "frozen 0"},
        {"ports", "i8=-5 u8=200 i16=-2 ro=7 i32=-2 u32=305419896 i64=-2 f=1.5 d=0 b=1 "},
    };
    std::vector<std::string> requests, answers;
    for (const auto& [request, answer] : cases) {
        requests.push_back(request);
        answers.push_back(answer);
    }
    EXPECT_THAT(run(requests), ElementsAreArray(answers));
}

TEST_F(DebugBuild, TheProgramIdentifierIsReadMostSignificantWordFirst) {
    EXPECT_THAT(run({"r,fffe,2"}), ElementsAreArray({programIdRegisters()}));
}

// One entry per register, the state in the high byte, innermost last; the
// markers may nest deeper than the registers show, and leave without enter
// does nothing.
TEST_F(DebugBuild, TheStackShowsTheEnteredStates) {
    std::vector<std::string> requests, answers;
    const auto add = [&](const std::string& request, const std::string& answer, int times = 1) {
        requests.insert(requests.end(), times, request);
        answers.insert(answers.end(), times, answer);
    };
    add("r,fff1,3", "ok 0000 0000 0000");
    add("enter,5", "done");
    add("enter,2", "done");
    add("r,fff1,3", "ok 0500 0200 0000");
    add("leave", "done");
    add("r,fff1,3", "ok 0500 0000 0000");
    add("leave", "done", 3);
    add("r,fff1,11", "ok 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000");
    // 300 has no 8-bit form.
    add("enter,300", "done");
    add("enter,9", "done");
    add("r,fff1,2", "ok 0000 0900");
    add("r,fff2,1", "ok 0900");
    // 14 more states go 5 deeper than the registers; they leave first.
    for (int state = 1; state <= 14; ++state)
        add("enter," + std::to_string(state), "done");
    const std::string full = "ok 0000 0900 0100 0200 0300 0400 0500 0600 0700 0800 0900";
    add("r,fff1,11", full);
    add("leave", "done", 5);
    add("r,fff1,11", full);
    add("leave", "done", 2);
    add("r,fff1,11", "ok 0000 0900 0100 0200 0300 0400 0500 0600 0700 0000 0000");
    EXPECT_THAT(run(requests), ElementsAreArray(answers));
}

// Run and stop hold at most one freeze of the debugger's own; terminate
// marks the chart's end and leaves the freeze alone.
TEST_F(DebugBuild, CommandsMoveTheDebuggersOneFreeze) {
    EXPECT_THAT(run({"w,fffc,02CC", "frozen", "w,fffc,0200", "frozen", "w,fffc,01CC", "frozen", "w,fffc,01CC",
                     "frozen", "terminated", "w,fffc,02CC", "w,fffc,03CC", "terminated", "frozen"}),
                ElementsAreArray({"ok", "frozen 1", "ok", "frozen 1", "ok", "frozen 0", "ok", "frozen 0",
                                  "terminated 0", "ok", "ok", "terminated 1", "frozen 1"}));
}

// Several variables of each width in one row of the object table, the
// doubles "r0" and "r1" read-only in a row of their own.
const std::vector<RemoteVariable> rowVariables = {
    {"d0", "double", "1.0"}, {"d1", "double", "2.0"}, {"d2", "double", "3.0"}, {"l0", "int64", "-7"},
    {"l1", "int64", "8"},    {"f0", "float", "0.5f"}, {"f1", "float", "1.5f"}, {"f2", "float", "2.5f"},
    {"i0", "int32", "-9"},   {"i1", "int32", "10"},   {"u0", "uint32", "11"},  {"u1", "uint32", "12"},
    {"s0", "int16", "-13"},  {"s1", "int16", "14"},   {"c0", "int8", "-15"},   {"c1", "int8", "16"},
    {"r0", "double", "0.25"}, {"r1", "double", "0.75"},
};

class MultiObjectRows : public ConstantsBuild {
protected:
    void SetUp() override {
        ConstantsBuild::SetUp();
        buildWith(rowVariables, {"r0", "r1"}, registerDriver());
    }
};

// A request whose first register lies inside an object addresses no object:
// every register behind the first of every wider object, read or written with
// any count, is refused and leaves every value as it was; the objects
// themselves are still served.
TEST_F(MultiObjectRows, ARangeStartingInsideAnObjectIsRefused) {
    std::vector<std::string> requests, answers;
    for (const RemoteVariable& variable : rowVariables) {
        const unsigned registers = registersOfType.at(variable.type);
        const unsigned object = session->getRemoteSession()->getObjectId(connector(variable.block));
        std::ostringstream own;
        own << "r," << std::hex << object << "," << std::dec << registers;
        requests.push_back(own.str());
        answers.push_back("served");
        for (unsigned inside = 1; inside < registers; ++inside) {
            std::ostringstream address;
            address << std::hex << object + inside;
            for (unsigned count = 1; count <= 4; ++count) {
                requests.push_back("r," + address.str() + "," + std::to_string(count));
                answers.push_back("refused");
            }
            for (const char* words : {",0102", ",0102,0304", ",0102,0304,0506,0708"}) {
                requests.push_back("w," + address.str() + words);
                answers.push_back("refused");
            }
        }
    }
    requests.push_back("ports");
    answers.push_back("d0=1 d1=2 d2=3 l0=-7 l1=8 f0=0.5 f1=1.5 f2=2.5 i0=-9 i1=10 u0=11 u1=12 s0=-13 s1=14 c0=-15 "
                      "c1=16 r0=0.25 r1=0.75 ");
    // Each answer beside its request, so that a failure names the request.
    const std::vector<std::string> got = run(requests);
    ASSERT_EQ(got.size(), requests.size());
    std::vector<std::string> heard, expected;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const bool served = got[i].rfind("ok ", 0) == 0;
        heard.push_back(requests[i] + " -> " + (served ? "served" : got[i]));
        expected.push_back(requests[i] + " -> " + answers[i]);
    }
    EXPECT_THAT(heard, ElementsAreArray(expected));
}

// A service build offers its service interface variables and the program
// identifier; the debugger's registers are not there.
class ServiceBuild : public RemoteAccess {
protected:
    void SetUp() override {
        RemoteAccess::SetUp();
        project = serviceBlocks();
        session = startGeneration(ServiceLevel::service);
        prepare(*session, *project);
        build(ServiceLevel::service, {{"speed", "-3"}, {"gain", "0.5f"}}, registerDriver());
    }

    // What serviceBlocks offers: the value a service interface writes, or
    // the default value it reads when its value goes nowhere.
    std::shared_ptr<orvogen::sdf::Connector> connector(const std::string& block) const override {
        const auto actor = GenerationFixture::block(*project, block);
        const auto value = actor->getOutConnector("value");
        return value->getNumConnectedEdges() > 0 ? value : actor->getInConnector("default_value");
    }
};

TEST_F(ServiceBuild, ServesItsVariablesAndProgramIdentifierOnly) {
    EXPECT_THAT(run({"r,fffe,2", "r," + objectId("speed") + ",1", "w," + objectId("speed") + ",0001",
                     "w," + objectId("gain") + ",4080,0000", "r," + objectId("gain") + ",2", "r,fff1,1",
                     "w,fffc,02CC", "frozen", "ports"}),
                ElementsAreArray(std::vector<std::string>{programIdRegisters(), "ok FFFD", "refused", "ok",
                                                          "ok 4080 0000", "refused", "refused", "frozen 0",
                                                          "speed=-3 gain=4 "}));
}

} // namespace
