/*
 * Checks how the text of a code template becomes C: tokens written inside C comments are replaced
 * by names or by expressions from the session's token map, and device placeholders by settings of
 * the project. A table drives the token tests, each row expanding one text in a session of its
 * own. The device tests read a project first, because the session takes it over on creation, and
 * then expand texts that use its Modbus settings. A faulty token leads to a warning and the
 * expansion still returns a text, whereas a bad device setting throws.
 */
#include "orvogen/gen/TokenExpansion.h"

#include "TemplateTestSupport.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace template_testing;
using orvogen::gen::expandTokens;

// Every warning names the token it removed.
std::string unknown(const std::string& token) {
    // The token is quoted as it stands once its references are processed: an unknown kind before "
    // + 1" is already gone, so the warning names " + 1". A malformed reference is quoted in full,
    // as in "$in(a) + 1".
    return "Warning: Unknown token \"" + token +
           "\" found in code template. Replaced token by an empty string.";
}

const std::string emptyToken =
    "Warning: Empty token found in code template. Replaced token by an empty string.";
// Reported once for a text, even when a second opener follows the unclosed one.
const std::string unclosed = "Warning: A code template contains a non-closed token expression!";

struct TokenCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* name;
    std::string text;
    // Chooses what references turn into. When false, input a becomes a, output y becomes *y and
    // state count becomes state->count; when true, the token map's expressions are used, giving
    // buf_a[0], port_3 and st[2].count.
    bool inlineExpansion;
    // Each entry holds a type and then an expression. Type references use the type in both modes,
    // while the expression serves expansion in place. The type "float " ends in a blank, so
    // followed by " v" it yields two blanks in the expected text.
    CodegenSession::TokenMap tokens;
    std::string expanded;
    // Compared whole and in order, so a row without warnings also demands that none is logged.
    std::vector<std::string> warnings;
};

// The token map of a block expanded in place into step code.
const CodegenSession::TokenMap inlineTokens{
    {"a", {"float ", "buf_a[0]"}}, {"y", {"int16_t", "port_3"}}, {"state", {"", "st[2]"}}};

// A short token ends in two asterisks and a slash, and its content is the expression. A long token
// is an ordinary comment, a default and an empty comment; the default is dropped, so the output
// token for y with the default dummy before " = 1;" gives "*y = 1;". A backslash before an opener
// or closer makes it plain text and is itself removed.
const TokenCase tokenCases[] = {
    {"ShortInputToken", "x = /*$in(\"a\")**/;", false, {}, "x = a;", {}},
    {"ShortInputTokenInPlace", "x = /*$in(\"a\")**/;", true, inlineTokens, "x = buf_a[0];", {}},
    {"LongOutputTokenDropsItsDefault", "/*$out(\"y\")*/ dummy /**/ = 1;", false, {}, "*y = 1;", {}},
    {"LongOutputTokenInPlace", "/*$out(\"y\")*/ dummy /**/ = 1;", true, inlineTokens, "port_3 = 1;", {}},
    {"StateToken", "/*$state(\"count\") += 1;**/", false, {}, "state->count += 1;", {}},
    {"StateTokenInPlace", "/*$state(\"count\") += 1;**/", true, inlineTokens, "st[2].count += 1;", {}},
    {"SeveralReferencesInOneToken",
     "/*$out(\"y\") = $in(\"a\") + $in(\"b\");**/",
     false,
     {},
     "*y = a + b;",
     {}},
    {"TypeReferenceFromTheTokenMap",
     "/*$type(\"a\") v = $in(\"a\");**/",
     false,
     inlineTokens,
     "float  v = a;",
     {}},
    {"TypeReferenceInPlace",
     "/*$type(\"y\") v = $in(\"a\");**/",
     true,
     inlineTokens,
     "int16_t v = buf_a[0];",
     {}},
    {"ACommentWithoutBlockVariablesIsNoToken",
     "/*$type(\"x\")*/ int /**/",
     false,
     {},
     "/*$type(\"x\")*/ int ",
     {}},
    {"OrdinaryCommentIsKept", "/* counter */ n++;", false, {}, "/* counter */ n++;", {}},
    {"EmptyCommentIsRemoved", "a/**/b", false, {}, "ab", {}},
    {"EscapedOpenerStartsNoToken", "x \\/*$in(\"a\")**/", false, {}, "x /*$in(\"a\")**/", {}},
    {"EscapedCloserDoesNotEndTheToken", "/*$in(\"a\") \\*/ b**/", false, {}, "a */ b", {}},
    {"ProseMentioningAnInputSwallowsUpToTheNextTokenEnd",
     "/* uses $input */ a = 1; /*$in(\"b\")**/",
     false,
     {},
     " uses ",
     {unknown(" uses ")}},
    {"UnknownKindIsRemovedFromItsExpression", "/*$inp(\"a\") + 1**/", false, {}, " + 1", {unknown(" + 1")}},
    {"KindsAreCaseSensitive", "/*$In(\"a\") + 1**/", false, {}, " + 1", {unknown(" + 1")}},
    {"TypeWithoutTokenMapEntry", "/*$type(\"z\") v;**/", false, {}, " v;", {unknown(" v;")}},
    {"InPlaceReferenceWithoutTokenMapEntry", "/*$in(\"b\");**/", true, inlineTokens, ";", {unknown(";")}},
    {"EmptyTokenIsRemoved", "a/***/b", false, {}, "ab", {emptyToken}},
    {"MalformedReferenceRemovesTheWholeToken",
     "a /*$in(a) + 1**/b",
     false,
     {},
     "a b",
     {unknown("$in(a) + 1")}},
    {"LongTokenWithoutExpressionCloserIsRemoved",
     "a /*$in(\"a\")/**/b",
     false,
     {},
     "a b",
     {unknown("$in(\"a\")/")}},
    {"UnclosedTokenLeavesTheRestAlone",
     "a = /*$in(\"a\") b; /* c",
     false,
     {},
     "a = /*$in(\"a\") b; /* c",
     {unclosed}},
    {"UnclosedCommentLeavesTheRestAlone", "/*$in(\"a\")**/ /* open", false, {}, "a /* open", {unclosed}},
    // A replacement is written once: text that a token map expression holds
    // is never taken for tokens or references again.
    {"ReplacementIsNotScannedAgain",
     "x = /*$in(\"a\")**/;",
     true,
     {{"a", {"char*", "/*$in(\"a\")**/"}}},
     "x = /*$in(\"a\")**/;",
     {}},
    {"ReplacedReferenceIsNotResolvedAgain",
     "x = /*$in(\"a\")**/;",
     true,
     {{"a", {"char*", "$in(\"a\")"}}},
     "x = $in(\"a\");",
     {}},
};

class TokenExpansion : public TemplateFixture, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenExpansion, TurnsTemplateTextIntoC) {
    const TokenCase& expansion = GetParam();
    const auto session = sessionAt(ServiceLevel::none);
    // Token map and mode have to be in the session before the expansion, which is handed nothing
    // but the text and the session.
    session->getTokenMap() = expansion.tokens;
    session->setInlineExpansion(expansion.inlineExpansion);
    // The capture starts after the session is prepared, so the warnings compared below are those
    // of the expansion.
    const CapturedLog log;
    EXPECT_EQ(expandTokens(expansion.text, session), expansion.expanded);
    EXPECT_EQ(log.complaints(), expansion.warnings);
}

INSTANTIATE_TEST_SUITE_P(Tokens, TokenExpansion, ::testing::ValuesIn(tokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Modbus settings of a project's device, as a template writes them.
const std::string modbusSettings =
    "eMBInit(MB_RTU, /* @=device[type=\"Modbus Communication\"].config[name=\"slaveId\"].value@ */ 0x01 /* @ "
    "*/, "
    "/* @=device[type=\"Modbus Communication\"].config[name=\"baudRate\"].value@ */ UART_BAUD_38400 /* @ "
    "*/);";

// Both values go into XML attributes as they are, so they must not contain a double quote, an
// ampersand or a less-than sign. The instance name is fixed because the expected refusals quote
// it.
std::string modbusDevice(const std::string& slaveId, const std::string& baudRate) {
    return "<md:instance md:deviceType=\"Modbus Communication\" "
           "md:instanceName=\"Modbus\"><md:configVarExprs>"
           "<md:varExpr md:varname=\"slaveId\" md:value=\"" +
           slaveId + "\"/><md:varExpr md:varname=\"baudRate\" md:value=\"" + baudRate +
           "\"/></md:configVarExprs></md:instance>";
}

class DevicePlaceholders : public TemplateFixture {};

TEST_F(DevicePlaceholders, KeepTheirDefaultsWithoutAModbusDevice) {
    project = readProject(projectText("", "", ""));
    const CapturedLog log;
    // The text comes back with its placeholder comments and defaults intact, and without a
    // complaint; an unknown token, by contrast, is removed with a warning.
    EXPECT_EQ(expandTokens(modbusSettings, sessionAt(ServiceLevel::none)), modbusSettings);
    EXPECT_TRUE(log.complaints().empty());
}

TEST_F(DevicePlaceholders, TakeTheSettingsOfTheFirstModbusDevice) {
    // The second device's rate of 9600 would be refused if it were read, so the test also shows
    // that the search ends at the first device. The text is given twice to show that each
    // occurrence is replaced, together with its default.
    project = readProject(projectText(modbusDevice("5", "115200") + modbusDevice("6", "9600"), "", ""));
    EXPECT_EQ(expandTokens(modbusSettings + "\n" + modbusSettings, sessionAt(ServiceLevel::none)),
              "eMBInit(MB_RTU, 5, 115200);\neMBInit(MB_RTU, 5, 115200);");
}

// A text that uses one setting has both checked: the line's rate is the
// same for every program.
TEST_F(DevicePlaceholders, AreCheckedTogether) {
    // Address 5 is valid and the rate 9600 is not. The text asks for the address alone, yet the
    // rate still makes the expansion throw.
    project = readProject(projectText(modbusDevice("5", "9600"), "", ""));
    const std::string slaveIdOnly =
        "/* @=device[type=\"Modbus Communication\"].config[name=\"slaveId\"].value@ */ 0x01 /* @ */";
    EXPECT_THROW(expandTokens(slaveIdOnly, sessionAt(ServiceLevel::none)), util::Exception);
}

// One setting that must be refused. In each row the other setting is acceptable, so the refusal
// can be traced to a single cause.
struct BadSetting {
    const char* name;
    std::string slaveId;
    std::string baudRate;
    // Matters for the address: 5 is accepted at the level none but refused at debug, where the
    // address has to be 1.
    ServiceLevel level;
    // The whole message, not a part of it.
    std::string refusal;
};

std::string refusalOf(const std::string& variable, const std::string& value, const std::string& reason) {
    return "The configuration variable \"" + variable + "\" of the device \"Modbus\" holds \"" + value +
           "\", " + reason + "!";
}

// The table tries 0 and 248, the nearest values outside the range; the ends 1 and 247 are shown to
// be accepted by other tests here.
const std::string notAnAddress = "which is no whole number from 1 to 247";
// One other rate is let through, the old default 38400, which is written as 115200; 57600 and 9600
// are refused.
const std::string notTheLinesRate = "but the line between the board and the PC runs at 115200 baud only";

// Only checked numbers reach the board program, never the project's text,
// and only settings at which the board and the PC meet.
const BadSetting badSettings[] = {
    {"SlaveIdZero", "0", "115200", ServiceLevel::none, refusalOf("slaveId", "0", notAnAddress)},
    {"SlaveIdAboveTheModbusRange", "248", "115200", ServiceLevel::none,
     refusalOf("slaveId", "248", notAnAddress)},
    {"SlaveIdText", "1); reset(", "115200", ServiceLevel::none, refusalOf("slaveId", "", notAnAddress)},
    {"SlaveIdOtherThanTheDebuggers", "5", "115200", ServiceLevel::debug,
     refusalOf("slaveId", "5",
               "but the debugger talks to the board at address 1, so a program generated for debugging keeps "
               "that address")},
    {"BaudRateZero", "1", "0", ServiceLevel::none, refusalOf("baudRate", "0", notTheLinesRate)},
    {"BaudRateOtherThanTheLines", "1", "57600", ServiceLevel::service,
     refusalOf("baudRate", "57600", notTheLinesRate)},
    {"BaudRateText", "1", "UART_BAUD_9600", ServiceLevel::none, refusalOf("baudRate", "", notTheLinesRate)},
};

class BadDeviceSetting : public DevicePlaceholders, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadDeviceSetting, IsRefusedByName) {
    project = readProject(projectText(modbusDevice(GetParam().slaveId, GetParam().baudRate), "", ""));
    try {
        // The result is kept so that a setting wrongly let through shows the text it produced.
        const std::string written = expandTokens(modbusSettings, sessionAt(GetParam().level));
        ADD_FAILURE() << "written: " << written;
    } catch (const util::Exception& exception) {
        // The expected value is a std::string, so this compares the characters and not two
        // pointers.
        EXPECT_EQ(exception.what(), GetParam().refusal);
    }
}

// Takes the highest valid address at the two levels without debugging; the debug level would
// refuse it, as it insists on address 1.
TEST_F(DevicePlaceholders, AnyAddressServesAProgramNotDebugged) {
    project = readProject(projectText(modbusDevice("247", "115200"), "", ""));
    for (const ServiceLevel level : {ServiceLevel::none, ServiceLevel::service})
        EXPECT_EQ(expandTokens(modbusSettings, sessionAt(level)), "eMBInit(MB_RTU, 247, 115200);");
}

INSTANTIATE_TEST_SUITE_P(Modbus, BadDeviceSetting, ::testing::ValuesIn(badSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// Projects saved before the line had its one rate hold the device's old
// default; they generate as they are, at the line's rate, and the log says so.
TEST_F(DevicePlaceholders, TakeTheOldDefaultRateAsTheLines) {
    project = readProject(projectText(modbusDevice("1", "38400"), "", ""));
    const CapturedLog log;
    // Run at the debug level with address 1, so the address rule is met and the rate is what this
    // test is about: 38400 in the project comes out as 115200.
    EXPECT_EQ(expandTokens(modbusSettings, sessionAt(ServiceLevel::debug)), "eMBInit(MB_RTU, 1, 115200);");
    // The note is no complaint, so it has to be looked for among all the lines of the log.
    EXPECT_TRUE(log.complaints().empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Note: The configuration variable \"baudRate\" of the device \"Modbus\" holds "
                               "\"38400\", the device's old default: the line between the board and the "
                               "PC runs at 115200 baud."}));
}

TEST_F(DevicePlaceholders, AreCheckedOnlyWhereTheTextUsesThem) {
    // Both values are refused elsewhere in these tests. They do no harm here because the expanded
    // text has no placeholder, so a project with unusable settings still generates the templates
    // that don't use them.
    project = readProject(projectText(modbusDevice("0", "0"), "", ""));
    EXPECT_EQ(expandTokens("int x;", sessionAt(ServiceLevel::none)), "int x;");
}

} // namespace
