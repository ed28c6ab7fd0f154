#pragma once

#include <ostream>

namespace util {

// An object that writes itself as text.
class Printable {
public:
    virtual ~Printable() = default;

protected:
    Printable() = default;
    Printable(const Printable&) = default;
    Printable& operator=(const Printable&) = default;

    virtual void printOn(std::ostream& stream) const = 0;

    friend std::ostream& operator<<(std::ostream& stream, const Printable& object);
};

inline std::ostream& operator<<(std::ostream& stream, const Printable& object) {
    object.printOn(stream);
    return stream;
}

} // namespace util
