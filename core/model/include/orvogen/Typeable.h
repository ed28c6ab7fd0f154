#pragma once

namespace orvogen {

// Holds the data type of the deriving object (a variable or a variable
// declaration); the type is shared with everything else that uses it.
template <class TypePtr> class Typeable {
public:
    explicit Typeable(const TypePtr& type) : m_type(type) {}
    Typeable(const Typeable&) = default;
    Typeable& operator=(const Typeable&) = default;
    virtual ~Typeable() = default;

    virtual const TypePtr& getType() const { return m_type; }

protected:
    Typeable() = default;

private:
    TypePtr m_type;
};

} // namespace orvogen
