#pragma once

// The installed step code of block types in its two forms: expanded in place,
// as installed, and the very same code with expansion in place forbidden, so
// that every firing calls the block type's step function.

#include "DifferentialGraph.h"
#include "testing/ProjectFiles.h"
#include "util/XmlSerializer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvogen {
class CodeTemplate;
}
namespace orvogen::sdf {
class BasicActorType;
}

namespace differential {

enum class StepForm { Expanded, Called };

class StepCodeForms {
public:
    StepCodeForms();
    ~StepCodeForms();

    // Gives the block types of the graph (and those given a form before) the
    // step code of that form. Throws std::logic_error for a block type the
    // unit library does not hold.
    void use(StepForm form, const Graph& graph);

private:
    struct Forms {
        std::shared_ptr<orvogen::sdf::BasicActorType> type;
        std::shared_ptr<orvogen::CodeTemplate> expanded;
        std::shared_ptr<orvogen::CodeTemplate> called;
    };

    // Reads the called form from the type's description: the installed
    // text with every expansion permission turned into a refusal. A type
    // whose step code may not be expanded has one form only.
    Forms formsOf(const std::string& unitId);

    util::XmlSerializer m_serializer;
    std::vector<project_file::DocumentPtr> m_documents;
    std::map<std::string, Forms> m_forms;
};

} // namespace differential
