#include "orvogen/CleanupGenerator.h"

#include "TemplateTestSupport.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sdf/SDFGraph.h"
#include "orvoutil/gen/c/CInclude.h"

#include <boost/range/iterator_range.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using namespace template_testing;
using orvoutil::gen::c::CGeneratable;
using orvoutil::gen::c::CInclude;

std::size_t includeCount(const CGeneratable& generatable) {
    return static_cast<std::size_t>(
        std::distance(generatable.getIncludesBegin(), generatable.getIncludesEnd()));
}

class CleanupGeneratorTest : public TemplateFixture {
protected:
    // Every subprogram and every block's specialization of the project, each
    // given an include as generation leaves them.
    std::vector<CGeneratable*> withIncludes() const {
        std::vector<CGeneratable*> marked;
        for (auto entry = project->getSDFModelsBegin(); entry != project->getSDFModelsEnd(); ++entry) {
            const auto& model = orvogen::model::Project::sdfModelFromIterator(entry);
            marked.push_back(model.get());
            const auto& graph = model->getSDFGraph();
            for (const auto vertex : boost::make_iterator_range(boost::vertices(graph->getGraph())))
                marked.push_back(graph->getActor(vertex)->getActorTypeSpecialization().get());
        }
        for (CGeneratable* generatable : marked)
            generatable->addInclude(CInclude::create("sdf/sdfmodel_main/my_sdf.h", CInclude::Quoted));
        return marked;
    }
};

TEST_F(CleanupGeneratorTest, EmptiesTheIncludeListsOfEverySubprogramAndBlockButNotTheProjects) {
    project = readProject(projectText("", constantSpecialization("cd", "double"),
                                      constantBlock("c1", "cd") + constantBlock("c2", "cd")));
    const std::vector<CGeneratable*> marked = withIncludes();
    ASSERT_EQ(marked.size(), 3u);
    project->addInclude(CInclude::create("sdf/my_global.h", CInclude::Quoted));

    orvogen::CleanupGenerator cleanup;
    project->acceptGenerator(cleanup);
    for (const CGeneratable* generatable : marked)
        EXPECT_EQ(includeCount(*generatable), 0u);
    EXPECT_EQ(includeCount(*project), 1u);
}

TEST_F(CleanupGeneratorTest, AProjectWithoutSubprogramsIsLeftAsItIs) {
    project = readProject(project_file::openingWithGenericDevice() + "<md:sdfs/><md:sfcs/></md:model>");
    project->addInclude(CInclude::create("sdf/my_global.h", CInclude::Quoted));
    orvogen::CleanupGenerator cleanup;
    project->acceptGenerator(cleanup);
    EXPECT_EQ(includeCount(*project), 1u);
}

} // namespace
