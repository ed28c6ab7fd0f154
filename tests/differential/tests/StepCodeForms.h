#pragma once

// The installed step code of the compared block types in its two forms:
// expanded in place, as installed, and the very same code with expansion in
// place forbidden, so that every firing calls the block type's step function.

#include "testing/ProjectFiles.h"
#include "util/XmlSerializer.h"

#include <filesystem>
#include <memory>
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
    // Reads the descriptions of the unit library below `unitsDirectory`,
    // which the unit library has loaded.
    explicit StepCodeForms(const std::filesystem::path& unitsDirectory);
    ~StepCodeForms();

    // Gives the block types the step code of that form.
    void use(StepForm form);

private:
    struct Forms {
        std::shared_ptr<orvogen::sdf::BasicActorType> type;
        std::shared_ptr<orvogen::CodeTemplate> expanded;
        std::shared_ptr<orvogen::CodeTemplate> called;
    };

    util::XmlSerializer m_serializer;
    std::vector<project_file::DocumentPtr> m_documents;
    std::vector<Forms> m_forms;
};

} // namespace differential
