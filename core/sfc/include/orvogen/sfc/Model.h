#pragma once

#include "orvogen/gen/Identifiable.h"
#include "orvogen/model/Program.h"
#include "orvogen/observer/DataRole.h"
#include "orvoutil/gen/c/CGeneratable.h"
#include "util/SharedForThisEnabled.h"
#include "util/XTime.h"
#include "util/XmlString.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::model {
class Project;
}

namespace orvogen::gen::session {
class SerializationIdSession;
}

namespace orvogen::sfc {

class SFCComplex;
class SFCItem;
class SFCSimple;
class SFCTransition;

// A chart (sequential function chart), the main program of a project: the
// root of a structure of items, starting with the root item's sequence. It
// keeps the chart among the parent programs of the subprograms its steps run,
// and announces ItemInserted, ItemRemoved and RootItemChanged.
class Model : public orvogen::model::Program,
              public util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>,
              public util::SharedForThisEnabled<Model>,
              public orvoutil::gen::c::CGeneratable,
              public orvogen::gen::Identifiable {
public:
    using ObservableType =
        util::observer::Observable<orvogen::observer::DataRole, zeb::core::variant::Variant>;

    // An empty chart of the project; the caller sets a root item.
    static std::shared_ptr<Model> create(orvogen::model::Project* project);
    // Reads a chart from its md:sfc element: every item registers its md:id in
    // the session, nested branches of a container's own kind are flattened and
    // jumps are resolved once all items are read. Steps without md:timeslice
    // get `defaultTimeSlice`. Throws util::Exception for an element without
    // md:sfcSequence, an item element of an unknown name and the items' own
    // faults; what was read so far is released then.
    static std::shared_ptr<Model>
    create(orvogen::model::Project* project, const xercesc::DOMElement* element,
           const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
           const util::XTime& defaultTimeSlice);
    // Releases every item and leaves no subprogram with the chart among its
    // parent programs.
    ~Model() override;

    orvogen::model::Project* getProject() const { return m_project; }
    std::shared_ptr<SFCItem> getRootItem() const { return m_root; }
    // Under the lock: makes `item` the root item (the old one stays linked as it
    // was) and announces RootItemChanged with the new root as sender.
    void setRootItem(const std::shared_ptr<SFCItem>& item);
    // Announces ItemInserted with the item; called by the items after an insertion.
    void itemInserted(const std::shared_ptr<SFCItem>& item);
    // Under the lock: unlinks the item from its sequence, together with all
    // that lies inside it, and announces ItemRemoved; the item after the root
    // item becomes the root item. The only item of a branch takes its branch
    // with it, announced as BranchRemoved only.
    void removeItem(std::shared_ptr<SFCItem> item);
    // For a step that runs a subprogram: enters the chart among the
    // subprogram's parent programs.
    void addSFCSimpleToProject(const std::shared_ptr<SFCItem>& item);

    // The first step of the top-level sequence; branches are not searched.
    std::shared_ptr<SFCSimple> getInitialState() const;
    // The first step, depth first in sequence and branch order, of exactly that
    // name, or that runs exactly that program; empty when there is none.
    std::shared_ptr<SFCSimple> findSFCSimple(const std::string& name) const;
    std::shared_ptr<SFCSimple> findSFCSimple(const std::shared_ptr<orvogen::model::Program>& program) const;
    // The steps from the initial step on, those in branches included.
    unsigned int numSFCSimples() const;
    // `proposal` when no step of the chart bears it, else `proposal` with the
    // first free number appended.
    util::XmlString generateUniqueSimpleName(const util::XmlString& proposal) const;
    util::XmlString generateUniqueSimpleName(const std::string& proposal) const;

    // Logs one error for each transition whose guard is no condition over the
    // variables it may name (it would never hold); false when there is one.
    bool checkGuards() const;
    // The error of checkGuards for one transition; false when it logged it.
    static bool checkGuard(SFCTransition& transition);
    // Calls `visit` for every transition of the chart, those in branches included.
    void forEachTransition(const std::function<void(SFCTransition&)>& visit) const;
    // The most constructs a chart holds nested in one another: the deepest a
    // project file of this program stays within its reader's element depth.
    static constexpr int maximumNesting = 100;

    // Empty when the chart is well formed: steps and transitions alternate (a
    // step may be followed directly by a step or a jump), every construct has
    // two branches or more, a parallel branch starts with a step and an
    // alternative one with a transition, a jump ends its sequence and leads
    // to a step of its own parallel branch, no more than maximumNesting
    // constructs nest and the links reach every item once. Otherwise the
    // first fault found, naming its items and their place. Linear in the items.
    std::string structureFault() const;

    // "sfcmodel_" and the session's number.
    const std::string& getIdentifier(orvogen::gen::session::SerializationIdSession& session) const override;
    // Hands the chart to the generator's visitModel; throws
    // orvogen::sfc::gen::NoSFCVisitor for a generator that is no SFCVisitor.
    void acceptGenerator(orvoutil::gen::Generator& generator) override;

private:
    explicit Model(orvogen::model::Project* project);

    // Reads the items of one md:sfcSequence into the chart: the first becomes
    // the root item (no parent) or a new branch of `parent`. Every item read,
    // those in branches included, is added to `itemsRead`.
    void parseSFCSequences(const std::shared_ptr<SFCComplex>& parent, const xercesc::DOMElement* sequence,
                           const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
                           const util::XTime& defaultTimeSlice,
                           std::vector<std::shared_ptr<SFCItem>>& itemsRead);
    std::shared_ptr<SFCItem>
    readItem(const xercesc::DOMElement* element,
             const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
             const util::XTime& defaultTimeSlice);
    // Replaces every branch that is a lone container of its container's kind by
    // that container's branches. Both walks over the read chart count the
    // items they pass along a chain and the constructs they enter (`depth`):
    // past `itemsRead` the links run in a circle, and util::Exception says so.
    static void fixComplexItemsRec(const std::shared_ptr<SFCItem>& item, std::size_t itemsRead,
                                   std::size_t depth);
    void
    resolveJumpDestinations(const std::shared_ptr<SFCItem>& item,
                            const std::shared_ptr<orvogen::gen::session::SerializationIdSession>& session,
                            std::size_t itemsRead, std::size_t depth);
    // Takes the chart out of the parent programs of the steps' subprograms.
    void leaveSubprograms(const std::vector<std::shared_ptr<SFCSimple>>& steps);
    // Unlinks every item of a chart whose reading failed, however its links
    // run, and leaves the chart empty.
    void releaseItems(const std::vector<std::shared_ptr<SFCItem>>& items);
    // The steps from `item` on (along next links when `followNext`), those
    // inside containers with their whole branches.
    static std::vector<std::shared_ptr<SFCSimple>> getSFCSimplesRec(const std::shared_ptr<SFCItem>& item,
                                                                    bool followNext);
    // Calls `visit` for `item`, for every item inside it, depth first in branch
    // order, and then, when `followNext`, the same for the items after it.
    static void forEachItem(const std::shared_ptr<SFCItem>& item, bool followNext,
                            const std::function<void(const std::shared_ptr<SFCItem>&)>& visit);

    orvogen::model::Project* const m_project;
    std::shared_ptr<SFCItem> m_root;
};

} // namespace orvogen::sfc
