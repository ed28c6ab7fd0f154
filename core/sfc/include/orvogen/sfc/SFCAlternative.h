#pragma once

#include "orvogen/sfc/SFCComplex.h"
#include "zeb/core/Containers.h"

#include <memory>
#include <string>

namespace orvogen::sfc {

class SFCTransition;

// Alternative branches: the interpreter follows the one branch whose opening
// transition holds first.
class SFCAlternative final : public SFCComplex {
public:
    // A new container without branches.
    static std::shared_ptr<SFCItem> create(Model* model);

    // The transitions that open the branches, in branch order; an alternative
    // container that opens a branch contributes its own, in its place. Branches
    // that open with another kind of item contribute none.
    zeb::core::List<std::shared_ptr<SFCTransition>> getTransitions() const;

    // "sfcitem_alternative", made unique by the session.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

private:
    explicit SFCAlternative(Model* model);
};

} // namespace orvogen::sfc
