/*
 * Holds the root item of a chart and keeps subprograms, project and observers informed when items
 * come and go. Items form chains through their next links, and a container holds the first item of
 * each of its branches; forEachItem walks this structure, and the guard check and the collecting
 * of steps build on it. setRootItem and removeItem change the chart under its exclusive lock. A
 * step with a subprogram is entered in two places: the chart becomes a parent program of the
 * subprogram, and the project, if there is one, records the step.
 */
#include "orvogen/sfc/Model.h"

#include "orvogen/expr/model/Parser.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "orvogen/sfc/gen/SFCVisitor.h"
#include "orvoutil/Log.h"

#include <algorithm>

namespace orvogen::sfc {

using orvogen::observer::DataRole;
using zeb::core::variant::Variant;

Model::Model(orvogen::model::Project* project) : orvogen::model::Program(nullptr, 1), m_project(project) {}

std::shared_ptr<Model> Model::create(orvogen::model::Project* project) {
    return std::shared_ptr<Model>(new Model(project));
}

Model::~Model() {
    // The steps are gathered while m_root still holds the chain; after the reset there would be
    // nothing left to walk.
    leaveSubprograms(getSFCSimplesRec(m_root, true));
    m_root.reset();
}

// Subprograms outlive the chart in the project; they must not keep it as a
// parent program, whose lock they would take.
void Model::leaveSubprograms(const std::vector<std::shared_ptr<SFCSimple>>& steps) {
    for (const std::shared_ptr<SFCSimple>& step : steps) {
        if (const auto subprogram = step->getSDFModel()) {
            orvogen::model::Program* const chart = this;
            // Two steps may share a subprogram, so the chart may be listed more than once. The
            // search is repeated until it no longer finds the chart.
            while (std::find(subprogram->getParentProgramsBegin(), subprogram->getParentProgramsEnd(),
                             chart) != subprogram->getParentProgramsEnd())
                subprogram->removeParentProgram(chart);
        }
    }
}

void Model::setRootItem(const std::shared_ptr<SFCItem>& item) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    // The old root has to be dealt with before m_root is overwritten, which may drop the last
    // reference to it.
    if (const auto* previous = dynamic_cast<SFCSimple*>(m_root.get())) {
        if (const auto subprogram = previous->getSDFModel())
            subprogram->removeParentProgram(this);
    }
    m_root = item;
    addSFCSimpleToProject(item);
    notify(DataRole::RootItemChanged, item.get(), Variant());
}

void Model::itemInserted(const std::shared_ptr<SFCItem>& item) {
    notify(DataRole::ItemInserted, this, Variant(item));
}

// Taken by value, so that the item stays alive while the links that own it are cut.
void Model::removeItem(std::shared_ptr<SFCItem> item) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    // The project's records of the steps the item stands for end with it.
    const std::vector<std::shared_ptr<SFCSimple>> steps = getSFCSimplesRec(item, false);
    // Used on both ways out of the function. The steps were gathered with followNext false: the
    // item itself and all within its branches, but not its successors, which stay in the chart.
    const auto unrecordSteps = [this, &steps] {
        for (const std::shared_ptr<SFCSimple>& step : steps) {
            if (const auto subprogram = step->getSDFModel(); subprogram && m_project)
                m_project->removeSFCSimple(subprogram, step);
        }
    };
    const std::shared_ptr<SFCItem> prev = item->getPrev();
    const std::shared_ptr<SFCItem> next = item->getNext();
    if (prev) {
        auto* container = dynamic_cast<SFCComplex*>(prev.get());
        // The first item of a branch has its container both as prev and as parent. An item that
        // merely follows a container has it as prev but not as parent, so both tests are needed.
        if (container && container == item->getParent()) {
            const int index = container->getBranchIndex(item);
            // A branch with a single item goes as a whole. removeBranch clears the links and sends
            // BranchRemoved, which takes the place of ItemRemoved here.
            if (!next) {
                container->removeBranch(index);
                unrecordSteps();
                return;
            }
            container->removeBranchStartItem(index);
        } else {
            prev->setNext(next);
        }
    }
    if (next)
        next->setPrev(prev);
    unrecordSteps();
    // Without this the removed item would go on owning the rest of the chain through its next
    // link.
    item->setNext(nullptr);
    item->setPrev(nullptr);
    if (item == m_root) {
        m_root = next;
        notify(DataRole::RootItemChanged, next.get(), Variant());
    }
    notify(DataRole::ItemRemoved, this, Variant(item));
}

// Looks at the item alone and not into its branches, so it has to be called for each item as it is
// linked. Other items than steps, and steps without a subprogram, are passed over.
void Model::addSFCSimpleToProject(const std::shared_ptr<SFCItem>& item) {
    if (const auto step = std::dynamic_pointer_cast<SFCSimple>(item)) {
        if (const auto subprogram = step->getSDFModel()) {
            subprogram->addParentProgram(this);
            if (m_project)
                m_project->addSFCSimple(subprogram, step);
        }
    }
}

bool Model::checkGuards() const {
    bool valid = true;
    // The check stands to the left of && so that it runs for each transition: after a first bad
    // guard the later ones are still checked and logged.
    forEachTransition([&valid](SFCTransition& transition) { valid = checkGuard(transition) && valid; });
    return valid;
}

bool Model::checkGuard(SFCTransition& transition) {
    const std::string problem = transition.checkExpr();
    if (problem.empty())
        return true;
    orvoutil::Log::singleton() << orvoutil::Log::Error << "Invalid transition condition \""
                               << orvogen::expr::model::Parser::excerpt(transition.getExprStr().toStdString())
                               << "\": " << problem << '\n';
    return false;
}

void Model::forEachTransition(const std::function<void(SFCTransition&)>& visit) const {
    forEachItem(m_root, true, [&visit](const std::shared_ptr<SFCItem>& item) {
        if (auto* transition = dynamic_cast<SFCTransition*>(item.get()))
            visit(*transition);
    });
}

const std::string& Model::getIdentifier(orvogen::gen::session::SerializationIdSession& session) const {
    return session.addSFCModel(this);
}

void Model::acceptGenerator(orvoutil::gen::Generator& generator) {
    gen::sfcVisitor(generator).visitModel(getPtr());
}

// Visits an item, then its branches, then its successor. With followNext false the successors of
// the given item are left out, but the chains in its branches are still walked to their ends. The
// next links must end in null, as a circle would keep the walk going for ever.
void Model::forEachItem(const std::shared_ptr<SFCItem>& item, bool followNext,
                        const std::function<void(const std::shared_ptr<SFCItem>&)>& visit) {
    for (std::shared_ptr<SFCItem> current = item; current;
         current = followNext ? current->getNext() : nullptr) {
        visit(current);
        if (const auto* container = dynamic_cast<SFCComplex*>(current.get())) {
            for (auto entry = container->getStartItemsBegin(); entry != container->getStartItemsEnd();
                 ++entry)
                forEachItem(*entry, true, visit);
        }
    }
}

std::vector<std::shared_ptr<SFCSimple>> Model::getSFCSimplesRec(const std::shared_ptr<SFCItem>& item,
                                                                bool followNext) {
    std::vector<std::shared_ptr<SFCSimple>> steps;
    forEachItem(item, followNext, [&steps](const std::shared_ptr<SFCItem>& current) {
        if (auto step = std::dynamic_pointer_cast<SFCSimple>(current))
            steps.push_back(step);
    });
    return steps;
}

} // namespace orvogen::sfc
