#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>

#include <QMetaType>

#include "zeb/core/memory/ByteArray.h"
#include "zeb/core/variant/Type.h"

namespace zeb::core::image {
class Image;
}

namespace zeb::core::variant {

namespace detail {
struct Access;

// A value of a type the library does not know, beside its type: one allocation
// holds both. The shared pointer's control block destroys the whole HeldValue.
struct Held {
    const std::type_info& type;
};

template <class T>
struct HeldValue : Held {
    template <class U>
    explicit HeldValue(U&& held) : Held{typeid(T)}, value(std::forward<U>(held)) {}
    T value;
};
} // namespace detail

// The process-wide counter from which every new value takes its serial number.
struct Id {
    static std::atomic<std::uint64_t> g_id;
    static std::uint64_t next() { return g_id.fetch_add(1, std::memory_order_relaxed); }
};

// One immutable value of any type, or nothing. The value types, their text forms
// and the conversion rules are described in docs/values.md.
//
// Every value made from something other than a Variant takes a new serial number;
// copies keep the number of their source, so equal numbers mean the same write.
class Variant {
public:
    // The empty value.
    Variant();

    // Holds a copy of `value` with exactly its type. Numbers, bool and texts convert
    // implicitly; any other type must be named explicitly.
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Variant>)
    explicit(detail::typeOf<T>() == Type::Other) Variant(T&& value);
    Variant(const char* text);

    static Variant fromBool(bool value) { return Variant(value); }
    static Variant fromInt8(std::int8_t value) { return Variant(value); }
    static Variant fromUInt8(std::uint8_t value) { return Variant(value); }
    static Variant fromInt16(std::int16_t value) { return Variant(value); }
    static Variant fromUInt16(std::uint16_t value) { return Variant(value); }
    static Variant fromInt32(std::int32_t value) { return Variant(value); }
    static Variant fromUInt32(std::uint32_t value) { return Variant(value); }
    static Variant fromInt64(std::int64_t value) { return Variant(value); }
    static Variant fromUInt64(std::uint64_t value) { return Variant(value); }
    static Variant fromInt(int value) { return Variant(value); }
    static Variant fromUInt(unsigned int value) { return Variant(value); }
    static Variant fromFloat(float value) { return Variant(value); }
    static Variant fromDouble(double value) { return Variant(value); }
    static Variant fromStdString(const std::string& value) { return Variant(value); }

    bool isEmpty() const { return type() == Type::Empty; }
    Type type() const { return static_cast<Type>(m_value.index()); }
    // The type name of docs/values.md; empty for the empty value and other types.
    std::string typeName() const { return std::string(variant::typeName(type())); }
    std::uint64_t id() const { return m_id; }

    // True when the value holds exactly T.
    template <class T>
    bool holds() const;

    // The held value as exactly T; a value-initialised T (0, false, empty) when the
    // value holds another type. `ok` tells which.
    template <class T>
    T get(bool* ok = nullptr) const;

    // Conversions by the rules of docs/values.md. `ok`, when given, is set to
    // whether the conversion succeeded without saturating.
    bool toBool(bool* ok = nullptr) const;
    std::int8_t toInt8(bool* ok = nullptr) const;
    std::uint8_t toUInt8(bool* ok = nullptr) const;
    std::int16_t toInt16(bool* ok = nullptr) const;
    std::uint16_t toUInt16(bool* ok = nullptr) const;
    std::int32_t toInt32(bool* ok = nullptr) const;
    std::uint32_t toUInt32(bool* ok = nullptr) const;
    std::int64_t toInt64(bool* ok = nullptr) const;
    std::uint64_t toUInt64(bool* ok = nullptr) const;
    int toInt(bool* ok = nullptr) const { return toInt32(ok); }
    unsigned int toUInt(bool* ok = nullptr) const { return toUInt32(ok); }
    float toFloat(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    std::string toString(bool* ok = nullptr) const;
    memory::ByteArray toByteArray(bool* ok = nullptr) const;
    // The held image; the null image when the value holds none (include
    // zeb/core/image/Image.h to call it).
    image::Image toImage(bool* ok = nullptr) const;

private:
    using Storage = std::variant<std::monostate, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                                 std::shared_ptr<const std::string>, std::shared_ptr<const memory::ByteArray>,
                                 std::shared_ptr<const detail::Held>>;

    template <class T>
    static Storage store(T&& value);

    // The library's converters read the storage through this.
    friend struct detail::Access;

    Storage m_value;
    std::uint64_t m_id;
};

// Registers Variant with Qt's meta types under "zeb::core::variant::Variant" and
// "zeb::core::Variant", so that it travels in queued signals and QVariant.
void registerMetaType();

template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Variant>)
Variant::Variant(T&& value) : m_value(store(std::forward<T>(value))), m_id(Id::next()) {}

template <class T>
Variant::Storage Variant::store(T&& value) {
    using U = std::remove_cvref_t<T>;
    constexpr Type type = detail::typeOf<U>();
    if constexpr (type == Type::String)
        return std::make_shared<const std::string>(std::forward<T>(value));
    else if constexpr (type == Type::ByteArray)
        return std::make_shared<const memory::ByteArray>(std::forward<T>(value));
    else if constexpr (type == Type::Other)
        return std::make_shared<const detail::HeldValue<U>>(std::forward<T>(value));
    else
        return Storage(std::in_place_index<static_cast<std::size_t>(type)>, value);
}

template <class T>
bool Variant::holds() const {
    constexpr Type type = detail::typeOf<T>();
    if constexpr (type == Type::Other) {
        auto held = std::get_if<std::shared_ptr<const detail::Held>>(&m_value);
        return held && (*held)->type == typeid(T);
    } else {
        return this->type() == type;
    }
}

template <class T>
T Variant::get(bool* ok) const {
    constexpr Type type = detail::typeOf<T>();
    bool matches = holds<T>();
    if (ok)
        *ok = matches;
    if (!matches)
        return T{};
    if constexpr (type == Type::String || type == Type::ByteArray)
        return *std::get<static_cast<std::size_t>(type)>(m_value);
    else if constexpr (type == Type::Other)
        return static_cast<const detail::HeldValue<T>&>(*std::get<std::shared_ptr<const detail::Held>>(m_value))
            .value;
    else
        return static_cast<T>(std::get<static_cast<std::size_t>(type)>(m_value));
}

} // namespace zeb::core::variant

namespace zeb::core {
// The short name, which is also a registered meta type name: signals of
// widgets that carry a value use it.
using Variant = variant::Variant;
} // namespace zeb::core

Q_DECLARE_METATYPE(zeb::core::variant::Variant)
