/*
 * Presents a step of the core chart to the editor: its name, subprogram and time slice are read
 * from and written to the core step directly, with no copy kept here. Other roles fall through to
 * ModelItem. Width and column depend on whether the step opens a branch, which is judged from its
 * first predecessor.
 */
#include "tolvane/sfc/model/StepItem.h"

#include "orvogen/model/Program.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCSimple.h"
#include "tolvane/sfc/model/BranchItems.h"
#include "tolvane/sfc/model/Model.h"
#include "util/OneLineName.h"
#include "util/XTime.h"

namespace tolvane::sfc::model {

using CoreRole = orvogen::observer::DataRole;

namespace {

orvogen::sfc::SFCSimple& coreStep(const ModelItem& item) {
    return static_cast<orvogen::sfc::SFCSimple&>(*item.orvogenItem());
}

} // namespace

// True right below the opening of a parallel branch, and also below the close of an alternative
// container that is itself the first item of a branch.
bool StepItem::startsBranch() const {
    const ModelItem* first = firstPredecessor();
    return (first && first->kind() == ItemKind::ParallelBranchOpen) ||
           closesBranchOpener(first, ItemKind::AlternativeBranchClose);
}

// Under a parallel opening the open item places its branches. generalColumn would add just the
// successor index, putting the second branch one column to the right however wide the first one
// is.
int StepItem::column() const {
    const ModelItem* first = firstPredecessor();
    if (first && first->kind() == ItemKind::ParallelBranchOpen)
        return static_cast<const OpenItem*>(first)->columnOfBranch(this);
    return generalColumn();
}

int StepItem::width() const {
    return startsBranch() ? widthOfBranchRest() : 1;
}

QVariant StepItem::data(DataRole role) const {
    switch (role) {
    case DataRole::Name:
        return coreStep(*this).getName().toQString();
    case DataRole::SubprogramName:
        return coreStep(*this).getSDFName().toQString();
    case DataRole::TimeSlice:
        return coreStep(*this).getTimeSlice().toSeconds();
    default:
        return ModelItem::data(role);
    }
}

void StepItem::setData(const QVariant& value, DataRole role) {
    orvogen::sfc::SFCSimple& step = coreStep(*this);
    switch (role) {
    case DataRole::Name:
        step.setName(util::XmlString(util::oneLineName(value.toString())));
        break;
    case DataRole::SubprogramName: {
        // The step keeps the chart among the parent programs of the subprogram
        // it runs; a name no subprogram bears leaves it without.
        const orvogen::model::Project* project = step.getModel()->getProject();
        std::shared_ptr<orvogen::sdf::Model> subprogram;
        if (project) {
            const auto found = project->findSDFModel(util::XmlString(value.toString()));
            if (found != project->getSDFModelsEnd())
                subprogram = orvogen::model::Project::sdfModelFromIterator(found);
        }
        // Taken after the lookup and held to the end of this case, so the step changes its
        // subprogram under the exclusive lock of its parent program.
        orvogen::model::Program::ScopedLock lock;
        step.getSFCParentProgram()->getExclusiveLock(lock);
        step.setSDFModel(subprogram);
        break;
    }
    case DataRole::TimeSlice: {
        orvogen::model::Program::ScopedLock lock;
        step.getSFCParentProgram()->getExclusiveLock(lock);
        step.setTimeSlice(util::XTime(value.toDouble()));
        break;
    }
    default:
        ModelItem::setData(value, role);
        break;
    }
}

void StepItem::on_notify(const CoreRole& role, ObservableType* sender,
                         const zeb::core::variant::Variant& value) {
    // A renamed subprogram and an exchanged one look the same to a view: the name shown for the
    // step has to be read again.
    if (role == CoreRole::StepProgramRenamed || role == CoreRole::StepProgramChanged)
        emitDataChanged(DataRole::SubprogramName);
    else
        ModelItem::on_notify(role, sender, value);
}

} // namespace tolvane::sfc::model
