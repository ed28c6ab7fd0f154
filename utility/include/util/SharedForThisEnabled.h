#pragma once

#include <memory>

namespace util {

// Gives an object the shared pointer that owns it; throws std::bad_weak_ptr
// when no shared pointer owns it.
template <class T>
class SharedForThisEnabled : public std::enable_shared_from_this<T> {
public:
    std::shared_ptr<T> getPtr() { return this->shared_from_this(); }
    std::shared_ptr<const T> getPtr() const { return this->shared_from_this(); }
};

} // namespace util
