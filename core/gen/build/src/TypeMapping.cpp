// The model's data types name their C types through the current tool chain;
// these members of Type live beside the tool chains they ask.
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/model/Type.h"
#include "util/Exception.h"

namespace orvogen::model {

namespace {

std::shared_ptr<orvogen::gen::build::ToolChain> currentToolChain() {
    std::shared_ptr<orvogen::gen::build::ToolChain> toolChain =
        orvogen::gen::build::ToolChainRegistry::singleton().getCurrent();
    if (!toolChain)
        throw util::Exception("No tool chain is selected: the C types of the data types are unknown!");
    return toolChain;
}

} // namespace

std::string Type::getCIdentifier() const {
    return currentToolChain()->getCTypeName(getId(false), getXmlId(false));
}

orvoutil::gen::c::CIncludeContainer::order_iterator Type::getTypeIncludesBegin() const {
    return currentToolChain()->getTypeIncludesBegin(getId(false));
}

orvoutil::gen::c::CIncludeContainer::order_iterator Type::getTypeIncludesEnd() const {
    return currentToolChain()->getTypeIncludesEnd(getId(false));
}

} // namespace orvogen::model
