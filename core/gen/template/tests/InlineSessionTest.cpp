/*
 * Checks the store that keeps a template and its flags for each block type and role, and the
 * search for flags by template. The tests register templates, write flags straight into the map
 * that getTemplates hands out, and then ask getFlags with or without a block type as hint. How the
 * two inline bits are read is checked separately on plain numbers.
 */
#include "orvogen/sdf/gen/session/InlineSession.h"

#include "orvogen/CodeTemplate.h"
#include "orvogen/sdf/BasicActorType.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using orvogen::CodeTemplate;
using orvogen::sdf::ActorType;
using orvogen::sdf::BasicActorType;
using orvogen::sdf::gen::session::InlineSession;

// Templates are told apart by identity only.
std::shared_ptr<CodeTemplate> anyTemplate() {
    // The cast selects the overload that takes a DOM element.
    return CodeTemplate::create(static_cast<const xercesc::DOMElement*>(nullptr));
}

class InlineSessionTest : public ::testing::Test {
protected:
    // The message of the util::Exception that getFlags throws.
    std::string refusal(const std::shared_ptr<CodeTemplate>& codeTemplate,
                        const std::shared_ptr<ActorType>& hint) {
        try {
            session->getFlags(codeTemplate, hint);
        } catch (const util::Exception& exception) {
            return exception.what();
        }
        // Returned as text, so a missing exception shows up as a mismatch with the expected
        // message.
        return "no exception";
    }

    const std::shared_ptr<InlineSession> session = InlineSession::create(nullptr);
    const std::shared_ptr<ActorType> adder = BasicActorType::create("Adder");
    const std::shared_ptr<ActorType> gain = BasicActorType::create("Gain");
    const std::shared_ptr<CodeTemplate> step = anyTemplate();
    const std::shared_ptr<CodeTemplate> stop = anyTemplate();
};

TEST_F(InlineSessionTest, FlagsAreFoundUnderTheHintOnly) {
    session->addCodeTemplate(step, CodeTemplate::StepRole, adder);
    session->addCodeTemplate(stop, CodeTemplate::StopRole, gain);
    EXPECT_EQ(session->getFlags(step, adder), 0);
    session->getTemplates()[adder][CodeTemplate::StepRole].flags = 5;
    EXPECT_EQ(session->getFlags(step, adder), 5);
    // A null hint makes the search go through the registered block types.
    EXPECT_EQ(session->getFlags(step, nullptr), 5);
    EXPECT_EQ(refusal(stop, adder), "Inline session: Wrong actor type hint!");
    // A hint without entries of its own reports the template as unknown, although it is registered
    // under another type; a hint with entries that lack the template is called wrong.
    EXPECT_EQ(refusal(step, BasicActorType::create("Other")), "Inline session: Unknown code template!");
    EXPECT_EQ(refusal(anyTemplate(), nullptr), "Inline session: Unknown code template!");
}

TEST_F(InlineSessionTest, WithoutHintTheFirstBlockTypeInItsOrderAnswers) {
    session->addCodeTemplate(step, CodeTemplate::StepRole, adder);
    session->addCodeTemplate(step, CodeTemplate::StepRole, gain);
    session->getTemplates()[adder][CodeTemplate::StepRole].flags = 1;
    session->getTemplates()[gain][CodeTemplate::StepRole].flags = 2;
    // The order of the block types is read from the map, since the test must not assume which of
    // the two comes first.
    const auto& first = session->getTemplates().begin()->first;
    EXPECT_EQ(session->getFlags(step, nullptr), first == adder ? 1 : 2);
}

TEST_F(InlineSessionTest, RegisteringARoleAgainKeepsTheLaterTemplateWithFlagsZero) {
    session->addCodeTemplate(step, CodeTemplate::StepRole, adder);
    session->getTemplates()[adder][CodeTemplate::StepRole].flags = 3;
    session->addCodeTemplate(stop, CodeTemplate::StepRole, adder);
    ASSERT_EQ(session->getTemplates().at(adder).size(), 1u);
    // The new registration replaces the whole entry: the 3 set before is gone, and the earlier
    // template is no longer found.
    EXPECT_EQ(session->getFlags(stop, adder), 0);
    EXPECT_EQ(refusal(step, adder), "Inline session: Wrong actor type hint!");
}

TEST(InlineSessionFlags, ATemplateIsInlinedWhenItMayAndNothingForbidsIt) {
    EXPECT_FALSE(InlineSession::isInlined(0));
    EXPECT_TRUE(InlineSession::isInlined(InlineSession::MayInline));
    EXPECT_FALSE(InlineSession::isInlined(InlineSession::MustNotInline));
    EXPECT_FALSE(InlineSession::isInlined(InlineSession::MayInline | InlineSession::MustNotInline));
    // Bits other than the two inline bits have no say.
    EXPECT_TRUE(InlineSession::isInlined(InlineSession::MayInline | 4));
}

} // namespace
