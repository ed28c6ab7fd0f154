#pragma once

#include "orvogen/model/Program.h"
#include "orvogen/sfc/SFCComplex.h"

#include <memory>
#include <string>

namespace orvogen::sfc {

// Parallel branches: the interpreter works through all branches together. The
// container is a program of its own, whose parent program is the chart; it
// guards its own edits and those of every item inside it.
class SFCParallel final : public orvogen::model::Program, public SFCComplex {
public:
    // A new container without branches.
    static std::shared_ptr<SFCItem> create(Model* model);

    // "sfcitem_parallel", made unique by the session.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

private:
    explicit SFCParallel(Model* model);
};

} // namespace orvogen::sfc
