/*
 * Loads small type tables into the process-wide TypeRegistry and checks what they leave behind:
 * the log lines, the types with their attributes, and the groups with their members and default.
 * The fixture writes a snippet to a temporary types.xml and loads it, then the tests look types
 * and groups up by name through the singleton and compare ids. Because the registry outlives a
 * test, it is emptied with done() before and after each one. Problems inside groups and missing
 * sections are only logged, while an invalid type entry ends the load with an exception.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "util/Exception.h"

namespace {

using orvogen::model::PrimitiveType;
using orvogen::model::TypeRegistry;
using Members = TypeRegistry::GroupMemberSet;

class TypeTableLoader : public ::testing::Test {
protected:
    void SetUp() override {
        model_testing::useSchemaDirectory();
        // Here init() would not do, because it empties the types but keeps the groups, so groups
        // of an earlier load would show up in this test.
        TypeRegistry::done();
    }
    void TearDown() override { TypeRegistry::done(); }

    // Takes only the sections; typeTable() makes the text of the file from them. A test that needs
    // a file broken at its root has to call loadTypes() itself.
    void load(const std::string& content) {
        TypeRegistry::loadTypes(m_directory.file("types.xml", model_testing::typeTable(content)));
    }

    // Works only after a load that registered the name: getType() gives a null pointer for an
    // unknown name, and the result is dereferenced unchecked.
    static util::UniqueId<orvogen::model::Type> id(const char* name) {
        return TypeRegistry::singleton().getType(util::XmlString(name))->getId(false);
    }
    // Messages name a type by its quoted id once it has been found, and by its quoted name when it
    // has not. Ids are known only after the load, so the expected lines are put together then.
    static std::string quotedId(const char* name) { return "\"" + id(name).toString() + "\""; }

    // The reference points into the registry, so it must not be used after done(). A missing group
    // throws, which fails the test with the group's name instead of dereferencing the end
    // iterator.
    static const TypeRegistry::Group& group(const char* name) {
        const auto found = TypeRegistry::singleton().findGroup(util::XmlString(name));
        if (found == TypeRegistry::singleton().getGroupsEnd())
            throw std::runtime_error(std::string("no group ") + name);
        return found->second;
    }

    model_testing::TemporaryDirectory m_directory;
};

// The order matters: ids rise in document order, here int8, int16, int32, float, bool, and a group
// without a usable default falls back to its member with the lowest id.
const char* const primitives = "<types:primitive>"
                               "<types:type types:id='int8' types:width='8' types:signed='true'/>"
                               "<types:type types:id='int16' types:width='16' types:signed='true'/>"
                               "<types:type types:id='int32' types:width='32' types:signed='true'/>"
                               "<types:type types:id='float' types:width='32' types:signed='true'/>"
                               "<types:type types:id='bool' types:width='8' types:signed='false'/>"
                               "</types:primitive>";

// Every group message in document order, and the sets the groups end with.
TEST_F(TypeTableLoader, GroupsAreBuiltInDocumentOrderWithTheirMessages) {
    // Has to exist before the load, as the group messages are written while the table is read.
    const model_testing::CapturedLog log;
    load(std::string(primitives) +
         "<types:groups>"
         "<types:group types:name='ordered' types:default='int16'>"
         "<types:include types:type='int8'/><types:include types:type='int16'/>"
         "<types:exclude types:type='int8'/><types:exclude types:type='int32'/>"
         "<types:include types:type='float'/></types:group>"
         "<types:group types:name='reversed' types:default='int8'>"
         "<types:exclude types:type='int8'/><types:include types:type='int8'/>"
         "</types:group>"
         "<types:group types:name='forward' types:default='int8'>"
         "<types:includeGroup types:group='later'/><types:include types:type='int8'/>"
         "</types:group>"
         "<types:group types:name='unknownDefault' types:default='nosuch'>"
         "<types:include types:type='int32'/><types:include types:type='int8'/>"
         "</types:group>"
         "<types:group types:name='excludedDefault' types:default='int16'>"
         "<types:includeGroup types:group='ordered'/>"
         "<types:exclude types:type='int16'/></types:group>"
         "<types:group types:name='emptied' types:default='bool'>"
         "<types:include types:type='bool'/><types:exclude types:type='bool'/>"
         "</types:group>"
         "<types:group types:name='noDefault'>"
         "<types:include types:type='ghost'/><types:exclude types:type='spectre'/>"
         "<types:excludeGroup types:group='nowhere'/>"
         "<types:include types:type='bool'/></types:group>"
         "<types:group types:name='later' types:default='int32'>"
         "<types:includeAll/><types:excludeGroup types:group='ordered'/></types:group>"
         "</types:groups>");

    // The order of the lines shows the steps for one group. Its default type is looked up first,
    // then the include and exclude elements run in document order, and last comes the check that
    // the default is a member. So for "noDefault" the error about the default precedes the
    // warnings for ghost, spectre and nowhere, and the chosen replacement follows them.
    const std::vector<std::string> expected{
        "Warning: Data type group \"later\", which is referenced from group \"forward\", could not be found! "
        "Note "
        "that groups must be defined before they can be referenced!",
        "Error: The primitive data type \"nosuch\", which is to be used as default type for data type group "
        "\"unknownDefault\", could not be found!",
        "Warning: Using default type " + quotedId("int8") +
            " as default type for data type group \"unknownDefault\"!",
        "Warning: Primitive data type " + quotedId("int16") +
            ", which has been specified as default type for group \"excludedDefault\", is not part of that "
            "group!",
        "Warning: Using default type " + quotedId("float") +
            " as default type for data type group \"excludedDefault\"!",
        "Warning: Primitive data type " + quotedId("bool") +
            ", which has been specified as default type for group \"emptied\", is not part of that group!",
        "Error: The primitive data type \"\", which is to be used as default type for data type group "
        "\"noDefault\", "
        "could not be found!",
        "Warning: The primitive data type \"ghost\", which should be included in the \"noDefault\" group, "
        "could not be "
        "found!",
        "Warning: The primitive data type \"spectre\", which should be excluded from the \"noDefault\" "
        "group, could "
        "not be found!",
        "Warning: Data type group \"nowhere\", which is referenced from group \"noDefault\", could not be "
        "found! Note "
        "that groups must be defined before they can be referenced!",
        "Warning: Using default type " + quotedId("bool") +
            " as default type for data type group \"noDefault\"!",
    };
    EXPECT_EQ(log.lines(), expected);

    // int8 and int16 go in, int8 comes out again, and float is added. Excluding int32, which was
    // never a member, changes nothing and logs nothing.
    EXPECT_EQ(group("ordered"), TypeRegistry::Group(Members{id("int16"), id("float")}, id("int16")));
    // The exclusion runs while the group is still empty, so the later inclusion wins.
    EXPECT_EQ(group("reversed"), TypeRegistry::Group(Members{id("int8")}, id("int8")));
    // "later" is defined further down, so the reference adds nothing but a warning and only int8
    // remains.
    EXPECT_EQ(group("forward"), TypeRegistry::Group(Members{id("int8")}, id("int8")));
    // int32 is included first, yet int8 becomes the default because it has the lower id.
    EXPECT_EQ(group("unknownDefault"), TypeRegistry::Group(Members{id("int8"), id("int32")}, id("int8")));
    // Starts with the finished members of "ordered", int16 and float. Excluding int16 removes the
    // group's own default, so float, the only member left, replaces it.
    EXPECT_EQ(group("excludedDefault"), TypeRegistry::Group(Members{id("float")}, id("float")));
    // With no member left there is nothing to fall back to: the default is the null id, and no
    // "Using default type" line follows the warning.
    EXPECT_EQ(group("emptied"), TypeRegistry::Group(Members{}, util::UniqueId<orvogen::model::Type>::nullId));
    // A missing default attribute is treated like an unknown type with an empty name, hence the
    // \"\" in the error.
    EXPECT_EQ(group("noDefault"), TypeRegistry::Group(Members{id("bool")}, id("bool")));
    // All five types minus the final members of "ordered", int16 and float, leave int8, int32 and
    // bool.
    EXPECT_EQ(group("later"), TypeRegistry::Group(Members{id("int8"), id("int32"), id("bool")}, id("int32")));
}

// Both orders in the table are the reverse of the expected ones, b before a and bool before int8,
// so document order cannot pass for sorting.
TEST_F(TypeTableLoader, GroupsIterateByNameAndMembersById) {
    load(std::string(primitives) + "<types:groups>"
                                   "<types:group types:name='b' types:default='bool'>"
                                   "<types:include types:type='bool'/><types:include types:type='int8'/>"
                                   "</types:group>"
                                   "<types:group types:name='a' types:default='int8'><types:includeAll/>"
                                   "</types:group></types:groups>");
    const TypeRegistry& table = TypeRegistry::singleton();
    std::vector<std::string> names;
    for (auto entry = table.getGroupsBegin(); entry != table.getGroupsEnd(); ++entry)
        names.push_back(entry->first.toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));

    const auto b = table.findGroup(util::XmlString("b"));
    EXPECT_EQ(std::vector(table.getGroupTypesBegin(b), table.getGroupTypesEnd(b)),
              (std::vector{id("int8"), id("bool")}));
    // Group names are case-sensitive.
    EXPECT_EQ(table.findGroup(util::XmlString("B")), table.getGroupsEnd());
}

TEST_F(TypeTableLoader, ReportsMissingSections) {
    // An empty section counts as present, so only a section that is absent altogether is reported.
    // The primitive section is reported before the groups.
    const struct {
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"",
         {"Error: types.xml lacks a <types:primitive> element! Data types can not be correctly registered!",
          "Error: types.xml lacks a <types:groups> element! Data type groups can not be correctly "
          "registered!"}},
        {"<types:primitive/>",
         {"Error: types.xml lacks a <types:groups> element! Data type groups can not be correctly "
          "registered!"}},
        {"<types:groups/><types:convs/>",
         {"Error: types.xml lacks a <types:primitive> element! Data types can not be correctly registered!"}},
        {"<types:primitive/><types:groups/>", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.content);
        // A new capture for each case keeps the lines apart. The registry is not emptied between
        // cases, which does no harm as none of them defines a type or a group.
        const model_testing::CapturedLog log;
        load(each.content);
        EXPECT_EQ(log.lines(), each.lines);
    }
}

TEST_F(TypeTableLoader, RegistersPrimitiveTypesWithTheirAttributes) {
    const model_testing::CapturedLog log;
    load("<types:primitive>"
         "<types:type types:id='uint16' types:width='16' types:signed='false' types:defaultval='7'/>"
         "<types:type types:id='int16' types:width='16' types:signed='true'/>"
         "<types:type types:id='uint16' types:width='99' types:signed='true'/>"
         "<types:type types:id='odd' types:width='0' types:signed='false'/>"
         "</types:primitive><types:groups/>");
    // The repeated uint16 and the width of 0 are both accepted without a message.
    EXPECT_TRUE(log.lines().empty());

    const TypeRegistry& table = TypeRegistry::singleton();
    // Four elements give three types, because the second uint16 is dropped.
    ASSERT_EQ(table.size(), 3u);
    const auto uint16 = std::dynamic_pointer_cast<PrimitiveType>(table.getType(util::XmlString("uint16")));
    ASSERT_TRUE(uint16);
    // The first of two types with one name stays.
    EXPECT_EQ(uint16->getWidth(), 16u);
    // The dropped duplicate says signed and 99 bits wide, so these values can come only from the
    // first element.
    EXPECT_FALSE(uint16->isSigned());
    EXPECT_EQ(uint16->defaultValue().toStdString(), "7");
    EXPECT_EQ(table.getType(uint16->getId(true)), uint16);
    // A type without a defaultval attribute has an empty default.
    EXPECT_TRUE(table.getType(util::XmlString("int16"))->defaultValue().isEmpty());
    EXPECT_EQ(std::dynamic_pointer_cast<PrimitiveType>(table.getType(util::XmlString("odd")))->getWidth(),
              0u);
    EXPECT_FALSE(table.getType(util::XmlString("Int16")));

    std::vector<std::string> byId;
    for (auto entry = table.getByIdBegin(); entry != table.getByIdEnd(); ++entry)
        byId.push_back(entry->second->getXmlId(true).toStdString());
    // Iteration by id follows the order of registration; by name, int16 would come first.
    EXPECT_EQ(byId, (std::vector<std::string>{"uint16", "int16", "odd"}));
}

TEST_F(TypeTableLoader, InitEmptiesTheTypesAndKeepsTheGroups) {
    load(std::string(primitives) +
         "<types:groups><types:group types:name='g' types:default='int8'><types:includeAll/></types:group>"
         "</types:groups>");
    // Unlike done(), init() leaves the groups, so "g" can still be found although its member types
    // are gone.
    TypeRegistry::init();
    EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    EXPECT_FALSE(TypeRegistry::singleton().getType(util::XmlString("int8")));
    EXPECT_NE(TypeRegistry::singleton().findGroup(util::XmlString("g")),
              TypeRegistry::singleton().getGroupsEnd());
    TypeRegistry::done();
    EXPECT_EQ(TypeRegistry::singleton().getGroupsBegin(), TypeRegistry::singleton().getGroupsEnd());
}

TEST_F(TypeTableLoader, AnInvalidFileIsAnErrorAndRegistersNothing) {
    // In turn: a flag that is no boolean, a negative width, a missing width and an unknown
    // element. The groups section is absent as well, but that alone would only be logged, so the
    // exception is due to the entry.
    for (const char* type : {"<types:type types:id='a' types:width='8' types:signed='yes'/>",
                             "<types:type types:id='a' types:width='-1' types:signed='true'/>",
                             "<types:type types:id='a' types:signed='true'/>", "<types:unknown/>"}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(load(std::string("<types:primitive>") + type + "</types:primitive>"),
                     util::ErrorLoadingXmlFileException);
        // Checked after each case, since the next one loads into the same registry.
        EXPECT_EQ(TypeRegistry::singleton().size(), 0u);
    }
    // Text that is not even well-formed XML ends in the same exception as a well-formed table with
    // an invalid entry.
    EXPECT_THROW(TypeRegistry::loadTypes(m_directory.file("broken.xml", "<types:table")),
                 util::ErrorLoadingXmlFileException);
}

} // namespace
