/*
 * Builds a chart from its XML element in three passes. parseSFCSequences creates and links the
 * items, fixComplexItemsRec merges containers nested directly in one of their own type, and
 * resolveJumpDestinations has each jump look up its destination with the session. Jumps come last
 * because a destination may be read after the jump that names it. The list of read items has two
 * uses: its size limits the later walks, and it lets the items be released when a walk fails.
 */
#include "ItemDescription.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Program.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCAlternative.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/InQuotes.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace orvogen::sfc {

namespace {

// A walk over the read items along one chain, or into branches, that
// passes more items than were read runs in a circle: the links are damaged.
void countPassed(std::size_t& passed, std::size_t itemsRead, const SFCItem* item) {
    // Counts first and then compares: with 3 items read, the fourth item passed throws.
    if (++passed > itemsRead)
        throw util::Exception("The chart's links run in a circle through " + describe(item) + ".");
}

} // namespace

namespace xml = orvogen::model::xml;
using orvogen::gen::session::SerializationIdSession;

std::shared_ptr<Model> Model::create(orvogen::model::Project* project, const xercesc::DOMElement* element,
                                     const std::shared_ptr<SerializationIdSession>& session,
                                     const util::XTime& defaultTimeSlice) {
    const std::shared_ptr<Model> model = create(project);
    session->addSFCModel(model.get(), xml::attribute(element, "md:id"), false, true);
    const xercesc::DOMElement* sequence =
        util::DOMUtil::getUniqueChildElementByName(element, "md:sfcSequence", true, false);
    std::vector<std::shared_ptr<SFCItem>> itemsRead;
    model->parseSFCSequences(nullptr, sequence, session, defaultTimeSlice, itemsRead);
    try {
        fixComplexItemsRec(model->m_root, itemsRead.size(), 0);
        model->resolveJumpDestinations(model->m_root, session, itemsRead.size(), 0);
    } catch (const util::Exception&) {
        // The links may run in a circle, which no walk can release.
        model->releaseItems(itemsRead);
        throw;
    }
    return model;
}

void Model::parseSFCSequences(const std::shared_ptr<SFCComplex>& parent, const xercesc::DOMElement* sequence,
                              const std::shared_ptr<SerializationIdSession>& session,
                              const util::XTime& defaultTimeSlice,
                              std::vector<std::shared_ptr<SFCItem>>& itemsRead) {
    // Containers are put aside with their elements and their branches read only after the whole
    // sequence is linked. itemsRead therefore holds a sequence in full before the items of its
    // branches.
    std::vector<std::pair<std::shared_ptr<SFCComplex>, const xercesc::DOMElement*>> containers;
    std::shared_ptr<SFCItem> previous;
    for (const xercesc::DOMElement* element : xml::childElements(sequence)) {
        const std::shared_ptr<SFCItem> item = readItem(element, session, defaultTimeSlice);
        itemsRead.push_back(item);
        session->addSFCItem(item.get(), xml::attribute(element, "md:id"), false, true);
        // Later items hang on the one before. The first takes the place of the whole sequence: the
        // start of a new branch if there is a parent, otherwise the root of the chart. A sequence
        // without items thus adds no branch.
        if (previous)
            previous->insertAfter(item);
        else if (parent)
            parent->appendBranch(item);
        else
            setRootItem(item);
        previous = item;
        if (auto container = std::dynamic_pointer_cast<SFCComplex>(item))
            containers.emplace_back(container, element);
    }
    for (const auto& [container, element] : containers) {
        for (const xercesc::DOMElement* branch : xml::childElements(element)) {
            if (xml::nameOf(branch) == "md:sfcSequence")
                parseSFCSequences(container, branch, session, defaultTimeSlice, itemsRead);
        }
    }
}

std::shared_ptr<SFCItem> Model::readItem(const xercesc::DOMElement* element,
                                         const std::shared_ptr<SerializationIdSession>& session,
                                         const util::XTime& defaultTimeSlice) {
    const std::string name = xml::nameOf(element);
    if (name == "md:sfcSimple")
        return SFCSimple::create(this, element, session, defaultTimeSlice);
    if (name == "md:sfcTransition")
        return SFCTransition::create(this, element, session);
    if (name == "md:sfcJump")
        return SFCJump::create(this, element, session);
    if (name == "md:sfcAlternative")
        return SFCAlternative::create(this);
    if (name == "md:sfcParallel")
        return SFCParallel::create(this);
    throw util::Exception("Unknown chart item " + util::inQuotes(name) + ".");
}

// Moves the branches of an inner container up into the outer one when both have the same type and
// the inner one is alone in its branch. An alternative with the branches A and (alternative of B
// and C) becomes an alternative of A, B and C. The recursion runs before the merge, so deeper
// nesting has already collapsed when a level is handled.
void Model::fixComplexItemsRec(const std::shared_ptr<SFCItem>& item, std::size_t itemsRead,
                               std::size_t depth) {
    // Starting at the depth limits the recursion as well: a container met again within its own
    // branches is one level deeper each time, until the count exceeds the items read. Without a
    // circle this cannot happen, as the enclosing containers and the items of the chain are all
    // different items.
    std::size_t passed = depth;
    for (std::shared_ptr<SFCItem> current = item; current; current = current->getNext()) {
        countPassed(passed, itemsRead, current.get());
        auto* container = dynamic_cast<SFCComplex*>(current.get());
        if (!container)
            continue;
        for (int index = 0; index < static_cast<int>(container->getNumBranches()); ++index) {
            const std::shared_ptr<SFCItem> start = container->getStartItem(static_cast<unsigned int>(index));
            fixComplexItemsRec(start, itemsRead, depth + 1);
            const auto inner = std::dynamic_pointer_cast<SFCComplex>(start);
            // An inner container that is followed by another item stays as it is, since merging it
            // would leave that item without a place.
            if (!inner || typeid(*inner) != typeid(*container) || inner->getNext())
                continue;
            container->removeBranch(index);
            while (inner->getNumBranches() > 0) {
                // The chain is collected before its branch is removed, because removeBranch clears
                // the next link of the start item, which leads to the others and owns them.
                std::vector<std::shared_ptr<SFCItem>> chain;
                std::size_t collected = depth;
                for (auto branchItem = inner->getStartItem(0); branchItem;
                     branchItem = branchItem->getNext()) {
                    countPassed(collected, itemsRead, branchItem.get());
                    chain.push_back(branchItem);
                }
                inner->removeBranch(0);
                // Linked again from free items: an item that kept its old next
                // link would be linked after itself.
                for (const std::shared_ptr<SFCItem>& chained : chain)
                    chained->setNext(nullptr);
                // insertBranch takes the start item alone, so the rest of the chain is hung on one
                // by one below. Raising index keeps the inner branches in their order.
                container->insertBranch(chain.front(), index++);
                for (std::size_t i = 1; i < chain.size(); ++i)
                    chain[i - 1]->insertAfter(chain[i]);
            }
            // Makes up for the increment of the loop. If X in A, X, D holds B and C, index goes
            // from 1 to 3 while they move in, back to 2 here and on to 3, where D now stands. If X
            // is empty, index goes to 0 and back to 1, which is D again.
            --index;
        }
    }
}

// Breaks the links between the items so that even a circle of owning pointers comes apart. It goes
// by the list and not by a walk, which might not end; the list also keeps the items alive
// meanwhile.
void Model::releaseItems(const std::vector<std::shared_ptr<SFCItem>>& items) {
    std::vector<std::shared_ptr<SFCSimple>> steps;
    for (const std::shared_ptr<SFCItem>& item : items) {
        if (auto step = std::dynamic_pointer_cast<SFCSimple>(item))
            steps.push_back(step);
    }
    leaveSubprograms(steps);
    // With no root left, the walk in the destructor has nothing to follow and cannot run into the
    // circle. That is why the subprograms are released here already.
    m_root.reset();
    for (const std::shared_ptr<SFCItem>& item : items) {
        item->setNext(nullptr);
        if (auto* container = dynamic_cast<SFCComplex*>(item.get())) {
            // Removing at 0 moves the remaining branches down, so the index stays the same.
            while (container->getNumBranches() > 0)
                container->removeBranch(0);
        }
    }
}

void Model::resolveJumpDestinations(const std::shared_ptr<SFCItem>& item,
                                    const std::shared_ptr<SerializationIdSession>& session,
                                    std::size_t itemsRead, std::size_t depth) {
    orvogen::model::Program::ScopedLock lock;
    getExclusiveLock(lock);
    std::size_t passed = depth;
    for (std::shared_ptr<SFCItem> current = item; current; current = current->getNext()) {
        countPassed(passed, itemsRead, current.get());
        if (auto* container = dynamic_cast<SFCComplex*>(current.get())) {
            // The items in a parallel have the parallel as their parent program, so its lock is
            // taken in addition to that of the chart. For an alternative this lock stays unused.
            orvogen::model::Program::ScopedLock containerLock;
            if (auto* parallel = dynamic_cast<SFCParallel*>(container))
                parallel->getExclusiveLock(containerLock);
            for (auto entry = container->getStartItemsBegin(); entry != container->getStartItemsEnd();
                 ++entry)
                resolveJumpDestinations(*entry, session, itemsRead, depth + 1);
        } else if (auto* jump = dynamic_cast<SFCJump*>(current.get())) {
            jump->resolveJumpDestination(session);
        }
    }
}

} // namespace orvogen::sfc
