/*
 * Checks the instance header and source of a subprogram in the cases where no state array can be
 * made. The fixture reads a project with two subprograms, takes the specialisation of Main's hold
 * element and runs both instance generators on it for a subprogram that the test picks.
 */
#include "UnitsTestSupport.h"
#include "util/Exception.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace units_testing;

class InstanceFiles : public UnitFilesFixture {
protected:
    struct Texts {
        std::string header;
        std::string source;
    };

    // The instance files of the hold element of Main in `subprogram`.
    Texts instanceFilesIn(const std::shared_ptr<orvogen::sdf::Model>& subprogram) {
        const auto header = CHeaderFile::create(outputDirectory(), "sdf", "instance.h");
        const auto source = CSourceFile::create(outputDirectory(), "sdf", "instance.c");
        orvogen::sdf::ActorPrototypeGenerator declaring(header, session);
        orvogen::sdf::ActorImplementationGenerator defining(source, session);
        // Both generators need the subprogram before they visit the specialisation, as each keeps
        // its own pointer to it.
        declaring.visitModel(subprogram);
        defining.visitModel(subprogram);
        holdElement->acceptGenerator(declaring);
        holdElement->acceptGenerator(defining);
        // Written only after both visits, so an exception from a generator leaves this function
        // before either file is written.
        header->write(true);
        source->write(true);
        return {readFile(header->getFullPath()), readFile(source->getFullPath())};
    }

    void SetUp() override {
        UnitFilesFixture::SetUp();
        // Main comes first and has the hold element; Other comes second and has only a constant,
        // so it has no block of that specialisation.
        project = readProject(subprogram("Main", hold("first")) + subprogram("Other", constant("c")));
        session = startGeneration(project, "");
        prepare(*session, *project);
        holdElement = subprogramsOf(*project)
                          .front()
                          ->getSDFGraph()
                          ->getActorByName(util::XmlString("first"))
                          ->getActorTypeSpecialization();
    }

    std::shared_ptr<Project> project;
    std::shared_ptr<CodegenSession> session;
    std::shared_ptr<ActorTypeSpecialization> holdElement;
};

// A subprogram whose code calls a block function it has no block of (only
// entered by the call) keeps no state array: C has no arrays of size 0.
TEST_F(InstanceFiles, ASubprogramWithoutBlocksOfTheSpecializationDefinesNoArray) {
    const auto other = subprogramsOf(*project).back();
    // Enters the hold element in Other's session without adding a block, so its instance count
    // stays 0 while a used function is recorded.
    session->getActorTypeSpecializationSession(other.get())
        ->markUsed(holdElement, ActorTypeSpecializationSession::stepFunction);
    const Texts texts = instanceFilesIn(other);
    // The hold element does have state, so the heading stands alone; a stateless block type would
    // add a second comment.
    EXPECT_EQ(texts.source, "\n/* Implementation of zeb_gmbh_hold_element_int16's internal state */\n");
    EXPECT_EQ(texts.header.find("extern"), std::string::npos) << texts.header;
}

TEST_F(InstanceFiles, NeedTheSubprogramToNameTheArray) {
    // The null subprogram passes through visitModel unnoticed, and instanceArray throws once the
    // declaring generator visits the specialisation.
    EXPECT_THROW(instanceFilesIn(nullptr), util::Exception);
}

} // namespace
