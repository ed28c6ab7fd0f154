#pragma once

#include "orvoutil/gen/Generatable.h"
#include "orvoutil/gen/c/CIncludeContainer.h"

#include <memory>

namespace orvoutil::gen::c {

// A model element that collects the includes its generated code needs.
class CGeneratable : public Generatable {
public:
    // Ignored when an equal include is present.
    void addInclude(const std::shared_ptr<CInclude>& include) { m_includes.insert(include); }
    void clearIncludes() { m_includes = CIncludeContainer(); }

    // In insertion order; each element designates the include's set entry.
    CIncludeContainer::order_iterator getIncludesBegin() const { return m_includes.beginInOrder(); }
    CIncludeContainer::order_iterator getIncludesEnd() const { return m_includes.endInOrder(); }

private:
    CIncludeContainer m_includes;
};

} // namespace orvoutil::gen::c
