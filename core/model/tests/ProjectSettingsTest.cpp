/*
 * Checks the project settings as a tree of groups and values: how keys compare, how booleans are
 * stored, when a group comes into being, what is read from XML and how far a copy reaches. The
 * tests write and read through getChildren, which gives a reference into the tree, so what is set
 * through it is seen by a later lookup of the same group.
 */
#include "orvogen/model/ProjectSettings.h"

#include "ModelTestSupport.h"
#include "orvogen/gen/build/CodegenSettings.h"

#include <gtest/gtest.h>

namespace {

using orvogen::gen::build::CodegenSettings;
using orvogen::model::ProjectSettings;

TEST(ProjectSettings, GroupKeysIgnoreCaseAndKeepTheirFirstSpelling) {
    const auto settings = ProjectSettings::create();
    settings->getChildren("CodeGen").setValue(CodegenSettings::PLATFORM, "vesk");

    EXPECT_EQ(settings->getChildren(ProjectSettings::CODEGEN).getValue("PLATFORM", ""), "vesk");
    // A single entry shows that the lookup through CODEGEN found the group made as "CodeGen" and
    // did not add a second one.
    ASSERT_EQ(settings->size(), 1u);
    EXPECT_EQ(ProjectSettings::keyFromIterator(settings->beginInOrder()), "CodeGen");
}

TEST(ProjectSettings, BooleansAreStoredAsDigitsAndMissingOnesReadFalse) {
    const auto settings = ProjectSettings::create();
    util::KeyValue& codegen = settings->getChildren(ProjectSettings::CODEGEN);
    EXPECT_FALSE(codegen.getBooleanValue(CodegenSettings::NO_UPLOAD, false));

    codegen.setBooleanValue(CodegenSettings::NO_UPLOAD, true);
    EXPECT_EQ(codegen.getValue(CodegenSettings::NO_UPLOAD, ""), "1");
    codegen.setBooleanValue(CodegenSettings::NO_UPLOAD, false);
    EXPECT_EQ(codegen.getValue(CodegenSettings::NO_UPLOAD, ""), "0");
    // The default is true here, so false can only come from the stored "0".
    EXPECT_FALSE(codegen.getBooleanValue(CodegenSettings::NO_UPLOAD, true));
}

TEST(ProjectSettings, ReadingAMissingGroupAddsItEmpty) {
    const auto settings = ProjectSettings::create();
    // isSet has to be asked before getChildren, since that lookup is what creates the group.
    EXPECT_FALSE(settings->isSet(ProjectSettings::UPLOADER));
    EXPECT_EQ(settings->getChildren(ProjectSettings::UPLOADER).size(), 0u);
    EXPECT_TRUE(settings->isSet(ProjectSettings::UPLOADER));
}

TEST(ProjectSettings, AreReadFromTheItemsOfTheirElementOnly) {
    const model_testing::ParsedXml xml(
        "<md:settings xmlns:md='urn:md' xmlns:kv='urn:kv' md:ignored='x'>"
        "<kv:item kv:key='debugger' kv:value='swd'><kv:item kv:key='speed' kv:value='4000'/></kv:item>"
        "<kv:item kv:key='skill' kv:value=''/></md:settings>");
    const auto settings = ProjectSettings::create(xml.root());

    // Debugger and skill count, the latter despite its empty value; the nested speed item belongs
    // to the debugger group.
    EXPECT_EQ(settings->size(), 2u);
    EXPECT_FALSE(settings->isSet("md:ignored"));
    EXPECT_EQ(settings->getValue(ProjectSettings::DEBUGGER, ""), "swd");
    EXPECT_EQ(settings->getChildren(ProjectSettings::DEBUGGER).getIntegerValue("speed", 0), 4000);
}

TEST(ProjectSettings, CopiesAreDeep) {
    ProjectSettings original;
    original.getChildren(ProjectSettings::SKILL).setValue("units", "expert");
    ProjectSettings copy(original);
    copy.getChildren(ProjectSettings::SKILL).setValue("units", "beginner");
    EXPECT_EQ(original.getChildren(ProjectSettings::SKILL).getValue("units", ""), "expert");
}

} // namespace
