#include "ChartCodeTestSupport.h"
#include "orvogen/expr/gen/CGenerator.h"
#include "orvogen/expr/model/Parser.h"
#include "orvogen/sdf/StateVariable.h"
#include "util/Exception.h"

#include <limits>
#include <regex>

namespace {

using namespace chart_code_testing;
using orvogen::expr::model::Parser;

struct ConditionTextCase {
    const char* title;
    const char* condition;
    // The C text with the variables' names for their ports.
    const char* text;
};

// Interface variables of every kind the cases name: reals a, b, c, x, y,
// truth values flag, p, q, r, and 16-bit integers i, j.
class ConditionText : public ChartCodeFixture, public ::testing::WithParamInterface<ConditionTextCase> {
protected:
    void SetUp() override {
        ChartCodeFixture::SetUp();
        const auto subprogram = program("Drive");
        for (const char* name : {"a", "b", "c", "x", "y"})
            add(subprogram, name, "float");
        for (const char* name : {"flag", "p", "q", "r"})
            add(subprogram, name, "bool");
        for (const char* name : {"i", "j"})
            add(subprogram, name, "int16");
    }

    void add(const std::shared_ptr<orvogen::sdf::Model>& subprogram, const std::string& name,
             const std::string& typeName) {
        const auto connector = output(subprogram, name, typeName);
        m_variables[name] = connector;
        m_ports[name] = portName(connector);
    }

    // The text with every variable's name replaced by its port's.
    std::string withPorts(const std::string& text) const {
        static const std::regex word("[A-Za-z_][A-Za-z_0-9]*");
        std::string result;
        auto last = text.cbegin();
        for (std::sregex_iterator match(text.begin(), text.end(), word), end; match != end; ++match) {
            result.append(last, text.cbegin() + match->position());
            const auto port = m_ports.find(match->str());
            result += port != m_ports.end() ? port->second : match->str();
            last = text.cbegin() + match->position() + match->length();
        }
        return result.append(last, text.cend());
    }

    std::string cText(const std::string& condition) {
        const auto expression =
            Parser::singleton().parseBooleanExpression(util::XmlString(condition), {}, m_variables, false);
        EXPECT_TRUE(expression) << condition;
        if (!expression)
            return std::string();
        orvogen::expr::gen::CGenerator generator(m_session);
        expression->acceptGenerator(generator);
        return generator.generatedText();
    }

    Parser::VariableMap m_variables;
    std::map<std::string, std::string> m_ports;
};

TEST_P(ConditionText, IsOneLineOfC) {
    EXPECT_EQ(cText(GetParam().condition), withPorts(GetParam().text));
}

// Real operands leave the operators as they are, with the parentheses the
// grouping needs. Literals are "float" constants, written as such.
const ConditionTextCase conditionTextCases[] = {
    {"AVariableAlone", "flag", "flag"},
    {"ASumCompared", "a + b < c", "a + b < c"},
    {"ASumMultiplied", "(a + b) * c < x", "(a + b) * c < x"},
    {"AProductAdded", "a * b + c < x", "a * b + c < x"},
    {"ADifferenceSubtracted", "a - (b - c) < x", "a - (b - c) < x"},
    {"AProductDividing", "a / (b * c) < x", "a / (b * c) < x"},
    {"AProductDivided", "a * b / c < x", "a * b / c < x"},
    {"ANegation", "-x < y", "-x < y"},
    {"ANegatedSum", "-(x + 1) < y", "-(x + 1.0f) < y"},
    {"ADoubleNegation", "-(-x) < y", "-(-x) < y"},
    {"ANegatedLiteral", "x > -2", "x > -2.0f"},
    {"ANotOfAVariable", "!flag", "!(flag)"},
    {"ANotOfAComparison", "!(x < 5)", "!(x < 5.0f)"},
    {"ANotInAConjunction", "!flag && p", "(!(flag)) && p"},
    {"AConjunctionInADisjunction", "p && q || r", "(p && q) || r"},
    {"AConjunctionOnTheRightOfADisjunction", "p || q && r", "p || (q && r)"},
    {"ADisjunctionInAConjunction", "(p || q) && r", "(p || q) && r"},
    {"ComparisonsJoined", "x < 5 || y > 2 && flag", "x < 5.0f || (y > 2.0f && flag)"},
    {"ACommaFraction", "x > 1,5", "x > 1.5f"},
    {"AFractionWithoutWholePart", "x > .5", "x > 0.5f"},
    {"TheLiteralsTrueAndFalse", "true && !false", "1 && (!(0))"},
    // An integer by a literal divides as reals do, as in the simulation.
    {"AnIntegerByALiteral", "i / 2 > 1", "i / 2.0f > 1.0f"},
    {"AnIntegerRemainderByALiteral", "i % 2 == 1", "fmodf(i, 2.0f) == 1.0f"},
    // Integers wrap in their own width, computed where C cannot overflow.
    {"AnIntegerSum", "i + j > x", "(int16_t)((uint32_t)i + (uint32_t)j) > x"},
    // A quotient by 0 has no value: the comparison does not hold then.
    {"AnIntegerQuotient", "i / j > x", "((j != 0) && (int16_t)((int64_t)i / (int64_t)j) > x)"},
    {"AnIntegerQuotientUnequal", "i / j != x", "(!(j != 0) || (int16_t)((int64_t)i / (int64_t)j) != x)"},
};

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionText, ::testing::ValuesIn(conditionTextCases),
                         [](const auto& info) { return std::string(info.param.title); });

// What the variable "level" of the refused condition is.
enum class RefusedVariable { inputInterface, outputWithoutPort, globalVariable, stateVariable, notANumber };

struct ConditionRefusalCase {
    const char* title;
    RefusedVariable variable;
    const char* message;
};

// A condition naming what generated code cannot read is refused as a whole,
// never written with a gap.
class ConditionRefusal : public ChartCodeFixture, public ::testing::WithParamInterface<ConditionRefusalCase> {
protected:
    std::shared_ptr<orvogen::model::Variable> level(const std::shared_ptr<orvogen::sdf::Model>& subprogram) {
        switch (GetParam().variable) {
        case RefusedVariable::inputInterface:
            return orvogen::sdf::Actor::connectorFromIterator(
                block(subprogram, "ZEB GmbH Input Interface", "level", "int16")
                    ->getOutConnectorsSortedBegin());
        case RefusedVariable::outputWithoutPort: {
            const auto source = block(subprogram, "ZEB GmbH Input Interface", "source", "int16");
            const auto sink = block(subprogram, "ZEB GmbH Output Interface", "level", "int16");
            const auto in = orvogen::sdf::Actor::connectorFromIterator(sink->getInConnectorsSortedBegin());
            subprogram->getSDFGraph()->addEdge(
                source, sink,
                orvogen::sdf::Actor::connectorFromIterator(source->getOutConnectorsSortedBegin()), in);
            return in;
        }
        case RefusedVariable::globalVariable:
            m_project->addGlobalVariable("level", chart_testing::type("int16"));
            return m_project->globalVariableByName("level");
        case RefusedVariable::stateVariable: {
            const auto typeId =
                orvogen::sdf::ActorTypeRegistry::singleton().getId(util::XmlString("PXR Differentiation"));
            const auto variant = m_project->actorVariantRegistry()->getAVD(
                subprogram, typeId, util::XmlString("PXR Differentiation"), m_device.get());
            return subprogram->getSDFGraph()
                ->addVertex(typeId, util::XmlString("slope"), m_device.get(), variant->getId())
                ->getStateVariable("z_1");
        }
        case RefusedVariable::notANumber:
            break;
        }
        const auto sink = block(subprogram, "ZEB GmbH Output Interface", "level", "float");
        const auto in = orvogen::sdf::Actor::connectorFromIterator(sink->getInConnectorsSortedBegin());
        in->write(zeb::core::variant::Variant::fromFloat(std::numeric_limits<float>::quiet_NaN()));
        return in;
    }
};

TEST_P(ConditionRefusal, ThrowsTheReason) {
    const auto subprogram = program("Drive");
    const auto speed = output(subprogram, "speed", "int16");
    const auto expression =
        Parser::singleton().parseBooleanExpression(util::XmlString("speed > 0 && level > 1"), {},
                                                   {{"speed", speed}, {"level", level(subprogram)}}, false);
    ASSERT_TRUE(expression);
    orvogen::expr::gen::CGenerator generator(m_session);
    try {
        expression->acceptGenerator(generator);
        FAIL() << "written: " << generator.generatedText();
    } catch (const util::Exception& exception) {
        EXPECT_STREQ(exception.what(), GetParam().message);
    }
    EXPECT_EQ(generator.generatedText(), "");
}

const ConditionRefusalCase conditionRefusalCases[] = {
    {"AnInputInterface", RefusedVariable::inputInterface,
     "Transition conditions must not depend on the value of input interfaces!"},
    {"AnOutputInterfaceWithoutPort", RefusedVariable::outputWithoutPort,
     "Unable to replace expression \"value\": no port is assigned to the respective connector!"},
    {"AGlobalVariableWithoutPort", RefusedVariable::globalVariable,
     "Unable to replace expression \"level\": no port is assigned to the global variable!"},
    {"AStateVariable", RefusedVariable::stateVariable,
     "Code generation for transition conditions involving state variables is not implemented yet."},
    {"AValueCHasNoConstantFor", RefusedVariable::notANumber,
     "The value \"nan\" cannot be written into C: C has no constant for it."},
};

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionRefusal, ::testing::ValuesIn(conditionRefusalCases),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
