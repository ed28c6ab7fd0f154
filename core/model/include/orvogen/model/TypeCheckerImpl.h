#pragma once

#include <memory>

namespace orvogen::model {

class Type;

// A rule set that decides whether a value of one data type may flow into
// another.
class TypeCheckerImpl {
public:
    TypeCheckerImpl() = default;
    TypeCheckerImpl(const TypeCheckerImpl&) = delete;
    TypeCheckerImpl& operator=(const TypeCheckerImpl&) = delete;
    virtual ~TypeCheckerImpl() = default;

    virtual bool isConvertible(const std::shared_ptr<Type>& from, const std::shared_ptr<Type>& to) const = 0;
};

} // namespace orvogen::model
