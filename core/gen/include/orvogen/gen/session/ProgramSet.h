#pragma once

#include "util/unordered_set.h"

#include <memory>
#include <vector>

namespace orvogen::model {
class Program;
}

namespace orvogen::gen::session {

// The programs one generation writes: those reachable from the main program,
// iterated in the order they were found (insertion order).
class ProgramSet : public util::unordered_set<std::shared_ptr<orvogen::model::Program>> {
public:
    static std::shared_ptr<ProgramSet> create() { return std::make_shared<ProgramSet>(); }

    bool contains(const std::shared_ptr<orvogen::model::Program>& program) const {
        return find(program) != end();
    }

    // The programs in the order they were found.
    std::vector<std::shared_ptr<orvogen::model::Program>> inInsertionOrder() const {
        std::vector<std::shared_ptr<orvogen::model::Program>> programs;
        programs.reserve(size());
        for (auto place = beginInOrder(); place != endInOrder(); ++place)
            programs.push_back(**place);
        return programs;
    }
};

} // namespace orvogen::gen::session
