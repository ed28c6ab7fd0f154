#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/observer/Observable.h"
#include "zeb/core/variant/Variant.h"

namespace model_testing {

// An observable whose notifications the test sends by hand, each carrying its
// role as value.
class SentByHand
    : public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    using Observable::addChildObservable;
    using Observable::removeAllChildObservables;
    using Observable::removeChildObservable;

    void send(orvogen::observer::DataRole role = orvogen::observer::DataRole::ValueChanged) {
        notify(role, this, zeb::core::variant::Variant::fromInt(role));
    }
};

} // namespace model_testing
