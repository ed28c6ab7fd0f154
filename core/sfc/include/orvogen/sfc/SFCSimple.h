#pragma once

#include "orvogen/model/ProgramRef.h"
#include "orvogen/sfc/SFCItem.h"
#include "util/XTime.h"
#include "util/XmlString.h"
#include "util/observer/Observer.h"
#include "zeb/core/Containers.h"

#include <memory>
#include <set>
#include <string>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::sdf {
class Model;
}

namespace orvogen::sfc {

class SFCTransition;

// A step of a chart: while it is active, its dataflow subprogram (if any) runs
// period by period, each period one time slice long. Its name is unique among
// the chart's steps when set through create or setName.
class SFCSimple final
    : public util::observer::Observer<orvogen::observer::DataRole, zeb::core::variant::Variant>,
      public SFCItem,
      public orvogen::model::ProgramRef {
public:
    using ObservableType = SFCItem::ObservableType;

    // A free step without subprogram, named "Step" and the chart's number of
    // steps, made unique in the chart.
    static std::shared_ptr<SFCItem> create(Model* model, const util::XTime& timeSlice);
    // Reads an md:sfcSimple element: the name as it stands, the subprogram of
    // the md:sdfModel identifier and the md:timeslice (else `defaultTimeSlice`).
    // Throws util::Exception for an md:sdfModel that names no subprogram read
    // before, and the attribute readers' exceptions for an incomplete
    // md:timeslice.
    static std::shared_ptr<SFCItem>
    create(Model* model, const xercesc::DOMElement* element,
           const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
           const util::XTime& defaultTimeSlice);
    ~SFCSimple() override;

    const util::XmlString& getName() const { return m_name; }
    // Under the lock: takes the chart's unique name for `name` (in which the
    // step's own present name counts as taken) and announces NameChanged.
    void setName(const util::XmlString& name);
    const util::XTime& getTimeSlice() const { return m_timeSlice; }
    // The caller holds the step's lock while the chart may run.
    void setTimeSlice(const util::XTime& timeSlice) { m_timeSlice = timeSlice; }

    // Empty for a step without subprogram.
    std::shared_ptr<orvogen::sdf::Model> getSDFModel() const;
    // The empty text for a step without subprogram.
    const util::XmlString& getSDFName() const;
    // Runs `subprogram` (may be empty) from now on, follows its renames and
    // updates, makes the chart one of its parent programs, and announces
    // StepProgramChanged. The caller holds the step's lock while the chart may run.
    void setSDFModel(const std::shared_ptr<orvogen::sdf::Model>& subprogram);

    // Whether the chart leaves the step running: another item follows it,
    // neither a transition nor alternative branches, so the chart goes on
    // with that item and keeps the step active; it runs on, without a new
    // start, whenever the chart comes back to it, until the chart ends.
    bool isLeftRunning() const;

    // "sfcitem_simple_" and the name as a lower-case C identifier, made unique.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    void acceptGenerator(orvoutil::gen::Generator& generator) override;
    // Follows the chart's insertion and removal of this step, and the
    // subprogram's renames and re-schedulings, after which the guards of the
    // transitions below the step are parsed anew.
    void on_notify(const orvogen::observer::DataRole& role, ObservableType* sender,
                   const zeb::core::variant::Variant& value) override;

private:
    SFCSimple(Model* model, const util::XmlString& name, const util::XTime& timeSlice);
    SFCSimple(Model* model, const std::shared_ptr<orvogen::sdf::Model>& subprogram,
              const util::XmlString& name, const util::XTime& timeSlice);

    // The transitions that decide when the step is left.
    zeb::core::List<std::shared_ptr<SFCTransition>> getTransitionsBelow() const;
    void refreshTransitionsBelow() const;

    util::XmlString m_name;
    util::XTime m_timeSlice;
};

// Steps ordered by identity.
using SFCSimpleSet = std::set<std::shared_ptr<SFCSimple>>;

} // namespace orvogen::sfc
