#pragma once

// What the readers of the tool chain, platform and uploader descriptions share.

#include "util/DOMUtil.h"

#include <memory>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace orvogen::gen::build::description {

// The last child element of exactly that name; a required one that is missing
// throws util::ErrorFetchingChildElementException naming it.
inline xercesc::DOMElement* part(const xercesc::DOMElement* parent, const char* name, bool required) {
    return util::DOMUtil::getUniqueChildElementByName(parent, name, required, false);
}

struct ReleaseDocument {
    void operator()(xercesc::DOMDocument* document) const { document->release(); }
};

// A document the reader adopted from the parser.
using Document = std::unique_ptr<xercesc::DOMDocument, ReleaseDocument>;

} // namespace orvogen::gen::build::description
