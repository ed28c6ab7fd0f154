#pragma once

#include "orvoutil/gen/c/CInclude.h"
#include "util/unordered_set.h"

#include <memory>

namespace orvoutil::gen::c {

struct CIncludePtrCompare {
    bool operator()(const std::shared_ptr<CInclude>& a, const std::shared_ptr<CInclude>& b) const {
        return *a < *b;
    }
};

// Include lines without duplicates (same path text and type), kept in the order
// of their first insertion.
class CIncludeContainer : public util::unordered_set<std::shared_ptr<CInclude>, CIncludePtrCompare> {
public:
    // Inserts `include` unless an equal one is present, directly before `anchor`
    // when that is present, else at the end.
    void insertBefore(const std::shared_ptr<CInclude>& anchor, const std::shared_ptr<CInclude>& include);
};

} // namespace orvoutil::gen::c
