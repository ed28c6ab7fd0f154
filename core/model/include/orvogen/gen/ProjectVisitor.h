#pragma once

#include <memory>

namespace orvogen::model {
class Project;
class ProjectSettings;
} // namespace orvogen::model

namespace orvogen::gen {

// The visitor of a project and its settings; the project writer and the code
// generator implement it.
class ProjectVisitor {
public:
    ProjectVisitor() = default;
    ProjectVisitor(const ProjectVisitor&) = default;
    ProjectVisitor& operator=(const ProjectVisitor&) = default;
    virtual ~ProjectVisitor() = default;

    virtual void visitProject(std::shared_ptr<orvogen::model::Project> project) = 0;
    virtual void visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings> settings) = 0;
};

} // namespace orvogen::gen
