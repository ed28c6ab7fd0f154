/*
 * Checks the type table that is installed with the program and the schema that guards it. The
 * fixture loads the table afresh for each test and keeps the messages logged meanwhile; the tests
 * then go through its types, their defaults and each pair of conversions, comparing the latter
 * with an oracle built from the numeric limits of C++. The schema test damages copies of the table
 * in one place at a time and expects both the external validator and the loader to refuse them.
 * The registry belongs to the whole process, so the tests clear it before and after use.
 */
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>

#include "ModelTestSupport.h"
#include "orvogen/model/TypeRegistry.h"
#include "util/Exception.h"

namespace {

using orvogen::model::Type;
using orvogen::model::TypeRegistry;

const std::filesystem::path installedTable = model_testing::dataDirectory() / "config/types.xml";
const std::filesystem::path schema = model_testing::dataDirectory() / "schemas/types.xsd";

// Reads the file byte for byte. If it cannot be opened the result is empty, and the search for the
// text to replace then fails in the schema test.
std::string installedText() {
    std::ifstream stream(installedTable, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class InstalledTypeTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to precede the load, which validates the file and needs to find its schema.
        model_testing::useSchemaDirectory();
        TypeRegistry::done();
        // Captures only while the setup runs, so the lines kept below belong to the load and not
        // to a later test step.
        const model_testing::CapturedLog log;
        TypeRegistry::loadTypes(installedTable);
        m_loadMessages = log.lines();
    }
    void TearDown() override { TypeRegistry::done(); }

    static std::shared_ptr<Type> type(const std::string& name) {
        return TypeRegistry::singleton().getType(util::XmlString(name));
    }

    std::vector<std::string> m_loadMessages;
};

TEST_F(InstalledTypeTable, LoadsWithoutMessagesAndHoldsTheNamesOthersUse) {
    EXPECT_TRUE(m_loadMessages.empty());
    for (const char* name : {"int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64",
                             "float", "double", "bool", "string"})
        EXPECT_TRUE(type(name)) << name;
    EXPECT_NE(TypeRegistry::singleton().findGroup(util::XmlString("group_primitive")),
              TypeRegistry::singleton().getGroupsEnd());
}

// Each type's default text is a value of exactly that type.
TEST_F(InstalledTypeTable, EveryTypeCreatesAnInstanceFromItsDefault) {
    const model_testing::CapturedLog log;
    const TypeRegistry& table = TypeRegistry::singleton();
    // An empty table would let the loop pass without checking anything.
    ASSERT_GT(table.size(), 0u);
    for (auto entry = table.getByIdBegin(); entry != table.getByIdEnd(); ++entry) {
        const zeb::core::variant::Variant value = entry->second->createInstance();
        EXPECT_FALSE(value.isEmpty()) << entry->second->getXmlId(true);
        // The value must carry the type's own name: the default of "int16" has to give an int16,
        // not some wider integer that could hold the same number.
        EXPECT_EQ(value.typeName(), entry->second->getXmlId(true).toStdString());
    }
    EXPECT_TRUE(log.lines().empty());
}

// The values a type holds, for the oracle of widening conversions.
struct ValueSet {
    // Decides which fields count: integers use min and max, floating-point types use digits and
    // maxExponent, and the others stay 0.
    bool real;
    long double min;
    long double max;
    int digits;
    int maxExponent;
};

// The digits are the bits of the mantissa, 24 for float and 53 for double. Integer limits pass
// through long double, so their comparison is as exact as its mantissa.
template <class T> ValueSet valuesOf() {
    using Limits = std::numeric_limits<T>;
    if constexpr (Limits::is_integer)
        return {false, static_cast<long double>(Limits::min()), static_cast<long double>(Limits::max()), 0,
                0};
    else
        return {true, 0, 0, Limits::digits, Limits::max_exponent};
}

// Whether every value of `from` is exactly a value of `to`.
bool holdsEveryValue(const ValueSet& from, const ValueSet& to) {
    // Between integers the range decides: uint8 with 0 to 255 fits into int16, while int8 does not
    // fit into uint8 because of -128.
    if (!from.real && !to.real)
        return from.min >= to.min && from.max <= to.max;
    // A floating-point type holds each integer up to 2 to the power of its digits. The 32768 of
    // int16 is below 2^24 and fits float; the 2^31 of int32 needs double, and the 2^63 of int64
    // exceeds even 2^53.
    if (!from.real)
        return std::max(-from.min, from.max) <= std::ldexp(1.0L, to.digits);
    if (!to.real)
        return false;
    // Both precision and range must suffice: float goes into double, but not the other way round.
    return from.digits <= to.digits && from.maxExponent <= to.maxExponent;
}

// The rules accept exactly the conversions that keep every value; texts and
// byte arrays convert to nothing else.
TEST_F(InstalledTypeTable, ConversionsAreExactlyTheWideningOnes) {
    // Types missing here, such as string, are expected to convert to themselves only, through the
    // comparison of names below.
    const std::map<std::string, ValueSet> numbers{
        {"bool", {false, 0, 1, 0, 0}},         {"int8", valuesOf<std::int8_t>()},
        {"uint8", valuesOf<std::uint8_t>()},   {"int16", valuesOf<std::int16_t>()},
        {"uint16", valuesOf<std::uint16_t>()}, {"int32", valuesOf<std::int32_t>()},
        {"uint32", valuesOf<std::uint32_t>()}, {"int64", valuesOf<std::int64_t>()},
        {"uint64", valuesOf<std::uint64_t>()}, {"float", valuesOf<float>()},
        {"double", valuesOf<double>()},
    };
    const TypeRegistry& table = TypeRegistry::singleton();
    for (auto from = table.getByXmlIdBegin(); from != table.getByXmlIdEnd(); ++from) {
        for (auto to = table.getByXmlIdBegin(); to != table.getByXmlIdEnd(); ++to) {
            const std::string fromName = from->first.toStdString();
            const std::string toName = to->first.toStdString();
            const auto fromValues = numbers.find(fromName);
            const auto toValues = numbers.find(toName);
            const bool expected =
                fromName == toName || (fromValues != numbers.end() && toValues != numbers.end() &&
                                       holdsEveryValue(fromValues->second, toValues->second));
            EXPECT_EQ(table.typeChecker().isConvertible(from->second, to->second), expected)
                << fromName << " -> " << toName;
        }
    }
}

TEST(InstalledTypeTableSchema, AcceptsTheInstalledTableAndRejectsBrokenOnes) {
    model_testing::useSchemaDirectory();
    // The intact table has to pass first, otherwise the refusals below would prove nothing about
    // the damage.
    EXPECT_TRUE(model_testing::xmllintAccepts(schema, installedTable));

    const std::string text = installedText();
    // Each row names the damage, the text to find and its replacement; an empty replacement
    // deletes the attribute.
    const struct {
        const char* what;
        const char* replaced;
        const char* by;
    } breaks[] = {
        {"signed flag other than true or false", "types:signed=\"true\"", "types:signed=\"1\""},
        {"negative width", "types:width=\"16\"", "types:width=\"-16\""},
        {"missing width", "types:width=\"8\"", ""},
        {"conversion without target", "types:to=\"double\"", ""},
        {"unknown element", "<types:includeAll/>", "<types:includeNone/>"},
    };
    const model_testing::TemporaryDirectory directory;
    for (const auto& each : breaks) {
        SCOPED_TRACE(each.what);
        std::string broken = text;
        const std::size_t at = broken.find(each.replaced);
        // Fails when the installed table no longer contains the text, so a changed table cannot
        // turn this row into a test of an undamaged file.
        ASSERT_NE(at, std::string::npos);
        // Replaces just the first place found, which is enough to make the document invalid.
        broken.replace(at, std::string(each.replaced).size(), each.by);
        const std::filesystem::path file = directory.file("types.xml", broken);

        EXPECT_FALSE(model_testing::xmllintAccepts(schema, file));
        // Clears the registry so that the size checked below shows what this load left behind:
        // nothing, not the types read before the error.
        TypeRegistry::done();
        EXPECT_THROW(TypeRegistry::loadTypes(file), util::ErrorLoadingXmlFileException);
        EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    }
    TypeRegistry::done();
}

} // namespace
