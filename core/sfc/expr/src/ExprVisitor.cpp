/*
 * Finds the expression visitor in a generator, or throws NoExprVisitor.
 */
#include "orvogen/expr/gen/ExprVisitor.h"

#include "orvogen/Exceptions.h"

namespace orvogen::expr::gen {

ExprVisitor& exprVisitor(orvoutil::gen::Generator& generator) {
    // Simulator, for one, has both types as separate bases, so this cast goes sideways and needs
    // the run-time check.
    auto* visitor = dynamic_cast<ExprVisitor*>(&generator);
    if (!visitor)
        throw NoExprVisitor();
    return *visitor;
}

} // namespace orvogen::expr::gen
