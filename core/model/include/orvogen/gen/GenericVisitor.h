#pragma once

#include <memory>

namespace orvogen {
class CodeTemplate;
namespace gen::build {
class Platform;
}
namespace model {
class Type;
class Variable;
} // namespace model
} // namespace orvogen

namespace orvogen::gen {

// The visitor of code templates, platforms, types and variables. A generator
// derives from it and overrides the visits it needs; the others do nothing.
class GenericVisitor {
public:
    GenericVisitor() = default;
    GenericVisitor(const GenericVisitor&) = default;
    GenericVisitor& operator=(const GenericVisitor&) = default;
    virtual ~GenericVisitor() = default;

    virtual void visitCodeTemplate(std::shared_ptr<orvogen::CodeTemplate> /*codeTemplate*/) {}
    virtual void visitPlatform(std::shared_ptr<orvogen::gen::build::Platform> /*platform*/) {}
    virtual void visitType(std::shared_ptr<orvogen::model::Type> /*type*/) {}
    virtual void visitVariable(std::shared_ptr<orvogen::model::Variable> /*variable*/) {}
};

} // namespace orvogen::gen
