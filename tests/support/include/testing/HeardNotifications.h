#pragma once

#include "orvogen/observer/DataRole.h"
#include "util/observer/Observer.h"
#include "zeb/core/variant/Variant.h"

#include <vector>

namespace testing_support {

// An observer of the model that keeps every notification it hears, in order.
class HeardNotifications
    : public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    ~HeardNotifications() override { detachFromObservables(); }

    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override {
        roles.push_back(role);
        senders.push_back(sender);
        values.push_back(value);
    }

    void clear() {
        roles.clear();
        senders.clear();
        values.clear();
    }

    std::vector<orvogen::observer::DataRole> roles;
    std::vector<ObservableType*> senders;
    std::vector<zeb::core::variant::Variant> values;
};

} // namespace testing_support
