#pragma once

// Walks along the links of core chart items that the chart commands share.

#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCItem.h"
#include "tolvane/sfc/model/actions/Action.h"

namespace tolvane::sfc::model::actions::links {

inline orvogen::sfc::SFCComplex* containerOf(const SFCItemPtr& item) {
    return dynamic_cast<orvogen::sfc::SFCComplex*>(item.get());
}

inline orvogen::sfc::SFCComplex& asContainer(const SFCItemPtr& item) {
    return static_cast<orvogen::sfc::SFCComplex&>(*item);
}

// The container whose branch holds the item; null in the top-level sequence.
inline SFCItemPtr parentOf(const SFCItemPtr& item) {
    orvogen::sfc::SFCItem* parent = item->getParent();
    return parent ? parent->getPtr() : nullptr;
}

// Whether the item is the first item of a branch.
inline bool opensBranch(const SFCItemPtr& item) {
    return item->getParent() && item->getPrev().get() == item->getParent();
}

// The first item of the sequence that holds the item.
inline SFCItemPtr sequenceStart(SFCItemPtr item) {
    while (item->getPrev() && !opensBranch(item))
        item = item->getPrev();
    return item;
}

inline SFCItemPtr sequenceEnd(SFCItemPtr item) {
    while (item->getNext())
        item = item->getNext();
    return item;
}

// The item and those after it in its sequence.
inline SFCItemList sequenceFrom(SFCItemPtr item) {
    SFCItemList items;
    for (; item; item = item->getNext())
        items.append(item);
    return items;
}

} // namespace tolvane::sfc::model::actions::links
