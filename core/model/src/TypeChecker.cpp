/*
 * Decides whether one type converts to another. The installed implementation answers; without one,
 * only types with equal effective ids convert.
 */
#include "orvogen/model/TypeChecker.h"

#include "orvogen/model/Type.h"

namespace orvogen::model {

TypeChecker::TypeChecker() = default;

TypeChecker::~TypeChecker() = default;

void TypeChecker::setImpl(std::unique_ptr<TypeCheckerImpl> impl) {
    m_impl = std::move(impl);
}

bool TypeChecker::isConvertible(const std::shared_ptr<Type>& from, const std::shared_ptr<Type>& to) const {
    if (m_impl)
        return m_impl->isConvertible(from, to);
    return from->getId(false) == to->getId(false);
}

} // namespace orvogen::model
