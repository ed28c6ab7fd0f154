#pragma once

#include <memory>

#include "orvogen/model/TypeCheckerImpl.h"

namespace orvogen::model {

// The conversion judge of a type table: it owns one exchangeable rule set and,
// without one, accepts identical types only.
class TypeChecker {
public:
    TypeChecker();
    TypeChecker(const TypeChecker&) = delete;
    TypeChecker& operator=(const TypeChecker&) = delete;
    ~TypeChecker();

    // Replaces (and so deletes) the rule set; null leaves none.
    void setImpl(std::unique_ptr<TypeCheckerImpl> impl);

    // `from` is the source (an output's type), `to` the target (an input's
    // type). Types are compared by what they currently stand for.
    bool isConvertible(const std::shared_ptr<Type>& from, const std::shared_ptr<Type>& to) const;

private:
    std::unique_ptr<TypeCheckerImpl> m_impl;
};

} // namespace orvogen::model
