#pragma once

#include "orvoutil/gen/Generatable.h"
#include "util/KeyValue.h"
#include "util/SharedForThisEnabled.h"

#include <memory>
#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::model {

// The settings tree of a project: groups of case-insensitive keys with text
// values, kept in the order they were first set. Reading a group that is
// missing adds it empty.
class ProjectSettings : public util::SharedForThisEnabled<ProjectSettings>,
                        public orvoutil::gen::Generatable,
                        public util::KeyValue {
public:
    // The top-level groups.
    static const std::string GENERIC;
    static const std::string CODEGEN;
    static const std::string UPLOADER;
    static const std::string DEBUGGER;
    static const std::string SKILL;

    static std::shared_ptr<ProjectSettings> create();
    // The tree of the element's "kv:item" children; the element's own
    // attributes are not part of it.
    static std::shared_ptr<ProjectSettings> create(const xercesc::DOMElement* element);

    ProjectSettings() = default;
    ProjectSettings(const ProjectSettings& other) = default;
    ProjectSettings& operator=(const ProjectSettings& other) = default;
    ~ProjectSettings() override;

    // Hands the settings to the generator's visitProjectSettings; throws
    // orvogen::gen::NoProjectVisitor for a generator that is no ProjectVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

private:
    explicit ProjectSettings(const xercesc::DOMElement* element);
};

} // namespace orvogen::model
