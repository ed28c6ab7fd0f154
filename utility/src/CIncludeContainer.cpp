#include "orvoutil/gen/c/CIncludeContainer.h"

#include <algorithm>
#include <vector>

namespace orvoutil::gen::c {

void CIncludeContainer::insertBefore(const std::shared_ptr<CInclude>& anchor,
                                     const std::shared_ptr<CInclude>& include) {
    const const_iterator anchorPosition = find(anchor);
    if (!insert(include).second || anchorPosition == end()) {
        return;
    }
    // The order only grows at its end: take out everything from the anchor up to
    // the new include and insert it again behind the new include.
    const order_iterator from = std::find(beginInOrder(), endInOrder(), anchorPosition);
    std::vector<std::shared_ptr<CInclude>> moved;
    for (order_iterator it = from; it != std::prev(endInOrder()); ++it) {
        moved.push_back(**it);
    }
    for (const std::shared_ptr<CInclude>& element : moved) {
        erase(element);
    }
    for (const std::shared_ptr<CInclude>& element : moved) {
        insert(element);
    }
}

} // namespace orvoutil::gen::c
