/*
 * Gives tests of dataflow graphs a fixture with ready block types, a way to put actors of them
 * into the graph, and a recorder of what the graph announces. SetUp builds the types through
 * blockType and withTemplate, which enter each one in the global actor type registry; add then
 * names a type to the graph by id alone. TearDown takes the types out again, so they are available
 * only between the two.
 */
#pragma once

// Block types with fixed and template connectors for building dataflow graphs
// of real actors, and a recorder of the graph's notifications.

#include "ActorTestSupport.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace graph_testing {

using namespace actor_testing;
using orvogen::sdf::Actor;
using orvogen::sdf::SDFGraph;

// Besides the gain block of ActorFixture ("a", "b" and "y" of template T,
// int16 or float): sources and sinks of fixed types, blocks with templates
// of other specializations, the interface unit and the global-variable
// blocks.
class GraphFixture : public ActorFixture {
protected:
    void SetUp() override {
        // The base goes first, since the graph observed below belongs to it.
        ActorFixture::SetUp();
        // withTemplate passes specializations on by id only, so uint8 is registered before narrow
        // refers to it.
        orvogen::model::TypeRegistry::singleton().addType(uint8->getId(true), uint8->getXmlId(true), uint8);
        source = blockType("ZEB GmbH Test Source", {}, {{"y", float32}});
        boolSource = blockType("ZEB GmbH Test Bool Source", {}, {{"y", boolean}});
        sink = blockType("ZEB GmbH Test Sink", {{"x", float32}}, {});
        floatOrBool = withTemplate("ZEB GmbH Test Switch", "U", {float32, boolean}, boolean);
        wide = withTemplate("ZEB GmbH Test Wide", "W", {int16, float32, boolean}, boolean);
        narrow = withTemplate("ZEB GmbH Test Narrow", "X", {int16, float32, uint8}, uint8);
        inputInterface = blockType("ZEB GmbH Input Interface", {}, {{"y", float32}});
        graph->registerObserver(&heard);
    }

    void TearDown() override {
        // The registry is a singleton that outlives the test; types left in it would meet the next
        // SetUp, which makes the same ids again.
        for (const auto& type : m_made)
            orvogen::sdf::ActorTypeRegistry::singleton().removeType(type->getId(), type->getXmlId());
        ActorFixture::TearDown();
    }

    using Declarations = std::vector<std::pair<std::string, std::shared_ptr<orvogen::model::Type>>>;

    std::shared_ptr<orvogen::sdf::BasicActorType> blockType(const char* id, const Declarations& inputs,
                                                            const Declarations& outputs) {
        const auto type = orvogen::sdf::BasicActorType::create(id);
        for (const auto& [name, declared] : inputs)
            type->addInConnectorType(declared, name);
        for (const auto& [name, declared] : outputs)
            type->addOutConnectorType(declared, name);
        // Registered once its connectors are complete, so the registry does not hold a half-built
        // type.
        orvogen::sdf::ActorTypeRegistry::singleton().addType(type->getId(), type->getXmlId(), type);
        m_made.push_back(type);
        return type;
    }

    // A block with input "in" and output "out" of one template.
    std::shared_ptr<orvogen::sdf::BasicActorType>
    withTemplate(const char* id, const char* templateName,
                 std::initializer_list<std::shared_ptr<orvogen::model::PrimitiveType>> allowed,
                 const std::shared_ptr<orvogen::model::PrimitiveType>& current) {
        const auto type = orvogen::sdf::BasicActorType::create(id);
        const std::shared_ptr<orvogen::model::Type> made = orvogen::model::TypeTemplate::create(templateName);
        // Held as a plain Type because that is how it is handed on below; the cast back is valid,
        // since the object was just made as a TypeTemplate.
        auto& t = static_cast<orvogen::model::TypeTemplate&>(*made);
        for (const auto& specialization : allowed)
            t.addSpecialization(specialization->getId(true));
        // Default and current specialization start equal; floatOrBool, for example, allows float32
        // and boolean and starts as boolean.
        t.setDefaultSpecializationId(current->getId(true));
        t.setCurrentSpecializationId(current->getId(true));
        type->addType(made->getId(true), made->getXmlId(true), made);
        // Both connectors are declared with the same template object, which ties the type of the
        // output to that of the input.
        type->addInConnectorType(made, "in");
        type->addOutConnectorType(made, "out");
        orvogen::sdf::ActorTypeRegistry::singleton().addType(type->getId(), type->getXmlId(), type);
        m_made.push_back(type);
        return type;
    }

    // A new actor of the block type in the graph.
    std::shared_ptr<Actor> add(const std::shared_ptr<orvogen::sdf::BasicActorType>& type, const char* name) {
        const auto actor =
            graph->addVertex(type->getId(), name, &device, variantOf(type, "variant")->getId());
        // Not an ASSERT, which cannot be used in a function that returns a value; on failure the
        // caller receives the null pointer.
        EXPECT_TRUE(actor);
        return actor;
    }

    static std::string typeOf(const std::shared_ptr<orvogen::model::Variable>& variable) {
        return variable->getType()->getXmlId(false).toStdString();
    }

    std::size_t edgeCount() const { return boost::num_edges(graph->getGraph()); }
    std::size_t actorCount() const { return boost::num_vertices(graph->getGraph()); }

    // Made with the fixture object itself, so it exists before SetUp registers it.
    const std::shared_ptr<orvogen::model::PrimitiveType> uint8 =
        orvogen::model::PrimitiveType::create("uint8", 8, false, "0");
    std::shared_ptr<orvogen::sdf::BasicActorType> source;
    std::shared_ptr<orvogen::sdf::BasicActorType> boolSource;
    std::shared_ptr<orvogen::sdf::BasicActorType> sink;
    std::shared_ptr<orvogen::sdf::BasicActorType> floatOrBool;
    std::shared_ptr<orvogen::sdf::BasicActorType> wide;
    std::shared_ptr<orvogen::sdf::BasicActorType> narrow;
    std::shared_ptr<orvogen::sdf::BasicActorType> inputInterface;
    // Every notification of the graph.
    Recorder heard;

private:
    // The block types made here, kept so that TearDown can remove each by its ids.
    std::vector<std::shared_ptr<orvogen::sdf::BasicActorType>> m_made;
};

} // namespace graph_testing
