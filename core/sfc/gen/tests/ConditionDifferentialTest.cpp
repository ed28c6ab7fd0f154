// Random well-typed conditions over variables of every numeric type, written
// as C and compiled into one host program that evaluates them all over a
// table of values; every truth value must be the one the simulation's
// evaluator computes for the same condition and values.

#include "ChartCodeTestSupport.h"
#include "orvogen/expr/gen/CGenerator.h"
#include "orvogen/expr/model/Parser.h"
#include "orvogen/expr/sim/RunSession.h"
#include "orvogen/expr/sim/Simulator.h"
#include "orvogen/expr/sim/session/ExprSession.h"
#include "orvogen/gen/CLiteral.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using namespace chart_code_testing;
using zeb::core::variant::Variant;

constexpr std::uint32_t differentialSeed = 20240611u;
constexpr std::size_t differentialConditions = 400;
constexpr std::size_t differentialRows = 48;

// The run holds no value: every variable is read from the model.
class ModelValuesOnly : public orvogen::expr::sim::RunSession {
public:
    bool read(const std::shared_ptr<orvogen::model::Variable>&, Variant&) const override { return false; }
};

struct ValueType {
    const char* name;
    const char* cName;
    // One value per theme (themeTitles): each row of the first themes gives
    // every variable its type's value of one theme, so values of different
    // types that lie close together meet.
    std::vector<Variant> values;
};

const char* const themeTitles[] = {"zero",      "one",       "minus one", "small",          "lowest",
                                   "highest",   "2^24 + 1",  "2^31",      "2^53 + 1",       "2^60 + 2^36 + 1",
                                   "2^63",      "no number", "infinity",  "minus infinity", "a half",
                                   "minus zero"};
constexpr std::size_t themeCount = std::size(themeTitles);

template <class T> std::vector<Variant> themed(std::initializer_list<T> values) {
    std::vector<Variant> list;
    for (const T value : values)
        list.push_back(Variant(value));
    return list;
}

constexpr float floatInfinity = std::numeric_limits<float>::infinity();
constexpr double doubleInfinity = std::numeric_limits<double>::infinity();
constexpr float floatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double doubleNaN = std::numeric_limits<double>::quiet_NaN();

const std::vector<ValueType>& valueTypes() {
    using i8 = std::int8_t;
    using u8 = std::uint8_t;
    using i16 = std::int16_t;
    using u16 = std::uint16_t;
    using i32 = std::int32_t;
    using u32 = std::uint32_t;
    using i64 = std::int64_t;
    using u64 = std::uint64_t;
    static const std::vector<ValueType> types = {
        {"int8", "int8_t", themed<i8>({0, 1, -1, 2, -128, 127, 100, -128, 127, 99, 127, 3, -3, -2, 1, 0})},
        {"uint8", "uint8_t", themed<u8>({0, 1, 255, 7, 0, 255, 200, 128, 255, 199, 255, 3, 5, 5, 0, 0})},
        {"int16", "int16_t",
         themed<i16>({0, 1, -1, 2, -32768, 32767, 3000, -32768, 32767, 2999, 32767, 3, -3, -2, 1, 0})},
        {"uint16", "uint16_t",
         themed<u16>({0, 1, 65535, 7, 0, 65535, 40000, 32768, 65535, 39999, 65535, 3, 5, 5, 0, 0})},
        {"int32", "int32_t",
         themed<i32>({0, 1, -1, 2, std::numeric_limits<i32>::min(), std::numeric_limits<i32>::max(), 16777217,
                      std::numeric_limits<i32>::min(), std::numeric_limits<i32>::max(), -16777217,
                      std::numeric_limits<i32>::max(), 3, -3, -2, 1, 0})},
        {"uint32", "uint32_t",
         themed<u32>({0, 1, 4294967295u, 7, 0, 4294967295u, 16777217, 2147483648u, 4294967295u, 16777215,
                      4294967295u, 3, 5, 5, 0, 0})},
        {"int64", "int64_t",
         themed<i64>({0, 1, -1, 2, std::numeric_limits<i64>::min(), std::numeric_limits<i64>::max(), 16777217,
                      2147483648, 9007199254740993, 1152921573326323713, std::numeric_limits<i64>::max(), 3,
                      -3, -9007199254740993, 1, 0})},
        {"uint64", "uint64_t",
         themed<u64>({0, 1, std::numeric_limits<u64>::max(), 7, 0, std::numeric_limits<u64>::max(), 16777217,
                      2147483648u, 9007199254740993u, 1152921573326323713u, 9223372036854775808u, 3, 5, 5, 0,
                      0})},
        {"float", "float",
         themed<float>({0.0f, 1.0f, -1.0f, 2.5f, -3.4e38f, 3.4e38f, 16777216.0f, 2147483648.0f,
                        9007199254740992.0f, 1152921504606846976.0f, 9223372036854775808.0f, floatNaN,
                        floatInfinity, -floatInfinity, 0.5f, -0.0f})},
        {"double", "double",
         themed<double>({0.0, 1.0, -1.0, 2.5, -1e300, 1e300, 16777217.0, 2147483648.0, 9007199254740992.0,
                         1152921573326323712.0, 9223372036854775808.0, doubleNaN, doubleInfinity,
                         -doubleInfinity, -0.5, -0.0})},
        {"bool", "uint8_t",
         themed<bool>({false, true, true, false, false, true, true, false, true, false, true, false, true,
                       false, true, false})},
    };
    return types;
}

// Literals of the condition language: whole numbers up to its limit and
// fractions, with a point or a comma.
const char* const differentialLiterals[] = {
    "0",   "1",   "2",     "3",     "7",     "10",    "100",        "127",        "128",
    "255", "256", "32767", "32768", "65535", "65536", "2147483647", "2147483648", "4294967295",
    "0.5", "1.5", "1,5",   ".25",   "0.1",   "2.75",  "16777216",   "16777217"};

// A variable of the condition and the type of its values.
struct ConditionVariable {
    std::string name;
    const ValueType* type;
    std::shared_ptr<orvogen::sdf::Connector> connector;
};

// Writes random conditions of the condition language from one seed.
class ConditionWriter {
public:
    ConditionWriter(std::uint32_t seed, const std::vector<ConditionVariable>& numbers,
                    const std::vector<ConditionVariable>& truths)
        : m_random(seed), m_numbers(numbers), m_truths(truths) {}

    std::string condition(int depth) {
        const unsigned choice = pick(depth > 0 ? 10 : 5);
        if (choice < 3)
            return comparison(2);
        if (choice == 3)
            return m_truths[pick(static_cast<unsigned>(m_truths.size()))].name;
        if (choice == 4)
            return pick(2) ? "true" : "false";
        if (choice == 5)
            return "!(" + condition(depth - 1) + ")";
        if (choice == 6)
            return "!" + comparison(1);
        if (choice == 7)
            return "(" + condition(depth - 1) + ")";
        return condition(depth - 1) + (choice == 8 ? " && " : " || ") + condition(depth - 1);
    }

private:
    unsigned pick(unsigned count) { return static_cast<unsigned>(m_random() % count); }

    // Two different sides: compilers warn of comparing a value with itself.
    std::string comparison(int depth) {
        static const char* const relations[] = {" < ", " <= ", " > ", " >= ", " == ", " != "};
        const std::string left = number(depth);
        std::string right = number(depth);
        while (right == left)
            right = number(depth);
        return left + relations[pick(6)] + right;
    }

    std::string number(int depth) {
        const unsigned choice = pick(depth > 0 ? 9 : 3);
        if (choice < 2)
            return m_numbers[pick(static_cast<unsigned>(m_numbers.size()))].name;
        if (choice == 2)
            return differentialLiterals[pick(static_cast<unsigned>(std::size(differentialLiterals)))];
        if (choice == 3)
            return "-" + (pick(2) ? m_numbers[pick(static_cast<unsigned>(m_numbers.size()))].name
                                  : "(" + number(depth - 1) + ")");
        if (choice == 4)
            return "(" + number(depth - 1) + ")";
        static const char* const operators[] = {" + ", " - ", " * ", " / ", " % "};
        return number(depth - 1) + operators[pick(5)] + number(depth - 1);
    }

    std::mt19937 m_random;
    const std::vector<ConditionVariable>& m_numbers;
    const std::vector<ConditionVariable>& m_truths;
};

class ConditionDifferential : public ChartCodeFixture {
protected:
    void SetUp() override {
        ChartCodeFixture::SetUp();
        const auto subprogram = program("Values");
        for (const ValueType& type : valueTypes()) {
            auto& list = std::string(type.name) == "bool" ? m_truths : m_numbers;
            for (const char* suffix : {"a", "b"}) {
                const std::string name = std::string(type.name) + suffix;
                const auto connector = output(subprogram, name, type.name);
                list.push_back({name, &type, connector});
                m_scope[name] = connector;
            }
        }
    }

    std::vector<const ConditionVariable*> variables() const {
        std::vector<const ConditionVariable*> all;
        for (const auto* list : {&m_numbers, &m_truths})
            for (const ConditionVariable& variable : *list)
                all.push_back(&variable);
        return all;
    }

    // The first rows give every variable the value of one theme; two more
    // give the "a" variables one theme and the "b" variables another, so
    // that the quotient that overflows and wide differences come up; the
    // others draw each variable's value from its type's at random.
    std::vector<std::vector<Variant>> rows() const {
        static const std::pair<std::size_t, std::size_t> pairedThemes[] = {{4, 2}, {5, 4}};
        std::mt19937 random(differentialSeed + 1);
        std::vector<std::vector<Variant>> table;
        for (std::size_t row = 0; row < differentialRows; ++row) {
            std::vector<Variant> values;
            for (const ConditionVariable* variable : variables()) {
                std::size_t theme = random() % themeCount;
                if (row < themeCount)
                    theme = row;
                else if (row < themeCount + std::size(pairedThemes))
                    theme = variable->name.back() == 'a' ? pairedThemes[row - themeCount].first
                                                         : pairedThemes[row - themeCount].second;
                values.push_back(variable->type->values.at(theme));
            }
            table.push_back(std::move(values));
        }
        return table;
    }

    // A C constant of the value, which may be no number.
    static std::string cValue(const Variant& value) {
        const double real = value.toDouble();
        if (std::isnan(real))
            return "NAN";
        if (std::isinf(real))
            return real > 0 ? "INFINITY" : "-INFINITY";
        return orvogen::gen::cLiteral(value);
    }

    std::string cProgram(const std::vector<std::string>& conditions,
                         const orvogen::expr::gen::CSupportSet& support,
                         const std::vector<std::vector<Variant>>& table) const {
        std::ostringstream text;
        text << "#include <math.h>\n#include <stdint.h>\n#include <stdio.h>\n\n";
        orvogen::expr::gen::writeCSupport(text, support, "");
        const auto all = variables();
        for (const ConditionVariable* variable : all)
            text << "static " << variable->type->cName << " " << portName(variable->connector) << ";\n";
        for (std::size_t i = 0; i < conditions.size(); ++i)
            text << "static int condition" << i << "(void) { return (" << conditions[i] << ") ? 1 : 0; }\n";
        text << "static int (*const conditions[])(void) = {";
        for (std::size_t i = 0; i < conditions.size(); ++i)
            text << (i ? ", " : "") << "condition" << i;
        text << "};\n\n";
        for (std::size_t v = 0; v < all.size(); ++v) {
            text << "static const " << all[v]->type->cName << " values" << v << "[] = {";
            for (std::size_t row = 0; row < table.size(); ++row)
                text << (row ? ", " : "") << cValue(table[row][v]);
            text << "};\n";
        }
        text << "\nint main(void) {\n\tunsigned row, i;\n\n\tfor (row = 0; row < " << table.size()
             << "u; ++row) {\n";
        for (std::size_t v = 0; v < all.size(); ++v)
            text << "\t\t" << portName(all[v]->connector) << " = values" << v << "[row];\n";
        text << "\t\tfor (i = 0; i < " << conditions.size()
             << "u; ++i)\n\t\t\tputchar('0' + conditions[i]());\n\t\tputchar('\\n');\n\t}\n\treturn 0;\n}\n";
        return text.str();
    }

    std::vector<ConditionVariable> m_numbers;
    std::vector<ConditionVariable> m_truths;
    orvogen::expr::model::Parser::VariableMap m_scope;
};

// Conditions every run holds besides the random ones: integers that wrap,
// quotients that overflow or divide by 0, negation that widens, and the
// comparisons that need more than C's operator.
const char* const fixedConditions[] = {
    "int8a + int8b > 0",
    "uint8a * uint8b > 60000",
    "int16a * int16b < 0",
    "uint16a * uint16b > 0",
    "int32a - int32b > 0",
    "uint32a + uint32b < 2",
    "int64a * int64b > 0",
    "int8a / int8b < 0",
    "int32a / int32b < 0",
    "int64a / int64b < 0",
    "int64a % int64b == 0",
    "int32a % int32b == 0",
    "uint64a / int8b < 0",
    "int8a % uint64b != 0",
    "int8a / int8b == int16a / int16b",
    "int8a / int8b != int16a / int16b",
    "-int8a > 127",
    "-uint32a < 0",
    "-uint64a > 0",
    "-int64a < 0",
    "int32a == floata",
    "uint32a > floata",
    "int64a <= doublea",
    "uint64a >= floata",
    "int64a < uint64a",
    "uint64b == int8a",
    "int32a < uint32a",
    "int64a + 0 == int64a + 0,5",
    "floata % doublea < 1",
    "uint64a / 2 > 1",
    "16777217 == int32a",
    "int32a / 2 == 8388608,5",
    "doublea != doubleb",
};

TEST_F(ConditionDifferential, TheBoardComputesWhatTheSimulationComputes) {
    ConditionWriter writer(differentialSeed, m_numbers, m_truths);
    std::vector<std::string> texts(std::begin(fixedConditions), std::end(fixedConditions));
    std::vector<std::shared_ptr<orvogen::expr::model::BooleanExpression>> expressions;
    std::vector<std::string> conditions;
    orvogen::expr::gen::CSupportSet support;
    while (texts.size() < std::size(fixedConditions) + differentialConditions)
        texts.push_back(writer.condition(3));
    for (const std::string& text : texts) {
        const auto expression = orvogen::expr::model::Parser::singleton().parseBooleanExpression(
            util::XmlString(text), {}, m_scope, false);
        ASSERT_TRUE(expression) << text;
        orvogen::expr::gen::CGenerator generator(m_session);
        expression->acceptGenerator(generator);
        support.insert(generator.getSupport().begin(), generator.getSupport().end());
        expressions.push_back(expression);
        conditions.push_back(generator.generatedText());
    }
    const auto table = rows();

    const std::filesystem::path directory = outputDirectory();
    writeFile(directory / "conditions.c", cProgram(conditions, support, table));
    const auto built = testing_support::compileC("gcc", {directory / "conditions.c"},
                                                 directory / "conditions.o", {"-O1", "-c"});
    ASSERT_TRUE(built.finished && built.exitCode == 0) << built.errors.substr(0, 4000);
    // The math library after the object that needs it.
    const auto linked = testing_support::runProcess(
        "gcc", {(directory / "conditions.o").string(), "-o", (directory / "conditions").string(), "-lm"});
    ASSERT_TRUE(linked.finished && linked.exitCode == 0) << linked.errors;
    const auto ran = testing_support::runProcess((directory / "conditions").string(), {});
    ASSERT_TRUE(ran.finished && ran.exitCode == 0) << ran.errors;
    std::istringstream lines(ran.output);

    const ModelValuesOnly run;
    const auto all = variables();
    int disagreements = 0;
    for (std::size_t row = 0; row < table.size(); ++row) {
        std::string board;
        ASSERT_TRUE(std::getline(lines, board)) << "row " << row;
        ASSERT_EQ(board.size(), expressions.size());
        for (std::size_t v = 0; v < all.size(); ++v)
            all[v]->connector->write(table[row][v]);
        for (std::size_t i = 0; i < expressions.size(); ++i) {
            const auto session = orvogen::expr::sim::session::ExprSession::create();
            orvogen::expr::sim::Simulator evaluator(session, &run);
            expressions[i]->acceptGenerator(evaluator);
            const bool simulated = session->boolStack().back().toBool();
            if (simulated == (board[i] == '1'))
                continue;
            if (++disagreements > 10)
                continue;
            std::string values;
            for (std::size_t v = 0; v < all.size(); ++v)
                values += " " + all[v]->name + "=" + table[row][v].toString();
            ADD_FAILURE() << "condition " << i << ": " << texts[i] << "\nC: " << conditions[i]
                          << "\nsimulation " << simulated << ", board " << board[i] << "\nvalues:" << values;
        }
    }
    EXPECT_EQ(disagreements, 0);
}

} // namespace
