#include "tolvane/sdf/model/ModelIndex.h"

#include <atomic>

namespace tolvane::sdf::model {

ModelIndex ModelIndex::next() {
    // 0 is the invalid index.
    static std::atomic<quint32> counter{1};
    return ModelIndex(counter.fetch_add(1, std::memory_order_relaxed));
}

} // namespace tolvane::sdf::model
