#pragma once

#include "orvogen/sfc/SFCItem.h"
#include "util/XmlString.h"
#include "util/observer/Observer.h"

#include <memory>
#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::sfc {

// A jump ends a sequence; execution goes on at its destination, normally a
// step. The jump does not own its destination. When the destination leaves
// the chart, the jump turns to the step its own sequence starts over from.
class SFCJump final
    : public SFCItem,
      public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant> {
public:
    using ObservableType = SFCItem::ObservableType;

    static std::shared_ptr<SFCItem> create(Model* model, const std::shared_ptr<SFCItem>& destination);
    // Reads an md:sfcJump element; its md:dest is resolved when the whole chart
    // is read (resolveJumpDestination).
    static std::shared_ptr<SFCItem>
    create(Model* model, const xercesc::DOMElement* element,
           const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session);
    ~SFCJump() override;

    // Empty when there is none.
    std::shared_ptr<SFCItem> getJumpDestination() const { return m_destination.lock(); }
    // Under the lock: follows the renames of a step destination and announces
    // JumpDestinationChanged.
    void setJumpDestination(const std::shared_ptr<SFCItem>& destination);
    // Whether the chart has a step of that name.
    bool isValidJumpDestination(const std::string& name) const;
    // Takes the item the session read under the stored md:dest identifier;
    // logs an error when it has none.
    void
    resolveJumpDestination(const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session);

    // "sfcitem_jump", made unique by the session.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // Repairs the destination when it leaves the chart and passes a step
    // destination's new name on as NameChanged.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    explicit SFCJump(Model* model);

    std::weak_ptr<SFCItem> m_destination;
    util::XmlString m_destinationId;
};

} // namespace orvogen::sfc
