// Reading the type table "types.xml" into the process-wide TypeRegistry.

#include "orvogen/model/XmlReading.h"

#include <memory>
#include <xercesc/dom/DOMDocument.hpp>

#include "orvogen/model/PrimitiveType.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/model/VelorinTypeCheckerImpl.h"
#include "orvoutil/Log.h"
#include "util/DOMUtil.h"
#include "util/InQuotes.h"
#include "util/XmlSerializer.h"

namespace orvogen::model {

namespace {

using orvoutil::Log;

// Xerces documents are given back with release(), not with delete, so unique_ptr needs this
// deleter.
struct ReleaseDocument {
    void operator()(xercesc::DOMDocument* document) const { document->release(); }
};

// Creates one PrimitiveType per types:type child and adds it to the table under both its id and
// its name. Children with another element name are skipped.
void loadPrimitiveTypes(TypeRegistry& table, const xercesc::DOMElement* primitive) {
    for (const xercesc::DOMElement* element : xml::childElements(primitive)) {
        if (xml::nameOf(element) != "types:type")
            continue;
        const util::XmlString name = xml::attribute(element, "types:id");
        const unsigned int width = util::DOMUtil::getUnsignedIntAttribute(element, "types:width");
        const bool isSigned = util::DOMUtil::getBooleanAttribute(element, "types:signed");
        const std::shared_ptr<PrimitiveType> type =
            PrimitiveType::create(name, width, isSigned, xml::attribute(element, "types:defaultval"));
        // The argument true asks for the type's own id, not that of a current specialization.
        table.addType(type->getId(true), name, type);
    }
}

} // namespace

// Fills the singleton, adding to what it already holds; call init first for an empty table.
// Primitive types must be loaded before groups, because loadGroup looks up its members by name in
// the table. A missing primitive or groups section is logged and loading goes on with the next
// one.
void TypeRegistry::loadTypes(const std::filesystem::path& file) {
    util::XmlSerializer serializer;
    const std::unique_ptr<xercesc::DOMDocument, ReleaseDocument> document(serializer.load(file, true));
    const xercesc::DOMElement* root = document->getDocumentElement();
    TypeRegistry& table = singleton();

    if (const xercesc::DOMElement* primitive =
            util::DOMUtil::getUniqueChildElementByName(root, "types:primitive", false, false)) {
        loadPrimitiveTypes(table, primitive);
    } else {
        Log::singleton()
            << Log::Error
            << "types.xml lacks a <types:primitive> element! Data types can not be correctly registered!"
            << '\n';
    }

    if (const xercesc::DOMElement* groups =
            util::DOMUtil::getUniqueChildElementByName(root, "types:groups", false, false)) {
        // Groups are loaded in document order, so a group can refer only to groups already loaded.
        for (const xercesc::DOMElement* group : xml::childElements(groups)) {
            if (xml::nameOf(group) == "types:group")
                table.loadGroup(group);
        }
    } else {
        Log::singleton()
            << Log::Error
            << "types.xml lacks a <types:groups> element! Data type groups can not be correctly registered!"
            << '\n';
    }

    // This section is optional: without it the type checker stays as it was. The element belongs
    // to the document, which is released on return, so the implementation has to take what it
    // needs during construction.
    if (const xercesc::DOMElement* conversions =
            util::DOMUtil::getUniqueChildElementByName(root, "types:convs", false, false))
        table.m_typeChecker.setImpl(std::make_unique<VelorinTypeCheckerImpl>(conversions));
}

// Builds a group by applying the child operations in document order to a set that starts empty. A
// later operation overrides an earlier one: includeAll followed by an exclude of type A gives all
// types but A, while the reverse order gives all types, A included.
void TypeRegistry::loadGroup(const xercesc::DOMElement* element) {
    const util::XmlString name = xml::attribute(element, "types:name");
    const util::XmlString defaultName = xml::attribute(element, "types:default");
    GroupMemberSet members;
    util::UniqueId<Type> defaultId = util::UniqueId<Type>::nullId;

    // An unknown default does not stop the group from loading. The id stays null and the first
    // member takes its place further down.
    if (const std::shared_ptr<Type> type = getType(defaultName))
        defaultId = type->getId(false);
    else
        Log::singleton() << Log::Error << "The primitive data type " << util::inQuotes(defaultName)
                         << ", which is to be used as default type for data type group " << util::inQuotes(name)
                         << ", could not be found!" << '\n';

    for (const xercesc::DOMElement* operation : xml::childElements(element)) {
        const std::string kind = xml::nameOf(operation);
        if (kind == "types:include" || kind == "types:exclude") {
            const bool include = kind == "types:include";
            const util::XmlString typeName = xml::attribute(operation, "types:type");
            const std::shared_ptr<Type> type = getType(typeName);
            // An unknown type costs only this one operation; the group is still built from the
            // others.
            if (!type)
                Log::singleton() << Log::Warning << "The primitive data type " << util::inQuotes(typeName)
                                 << ", which should be " << (include ? "included in" : "excluded from")
                                 << " the " << util::inQuotes(name) << " group, could not be found!" << '\n';
            else if (include)
                members.insert(type->getId(false));
            else
                members.erase(type->getId(false));
        } else if (kind == "types:includeGroup" || kind == "types:excludeGroup") {
            const util::XmlString groupName = xml::attribute(operation, "types:group");
            const auto referenced = m_groups.find(groupName);
            if (referenced == m_groups.end()) {
                Log::singleton()
                    << Log::Warning << "Data type group " << util::inQuotes(groupName)
                    << ", which is referenced from group " << util::inQuotes(name)
                    << ", could not be found! Note that groups must be defined before they can be "
                       "referenced!"
                    << '\n';
                // Skips just this reference; the remaining operations of the group still apply.
                continue;
            }
            // A copy: the group may be the one this element redefines.
            const GroupMemberSet others = referenced->second.first;
            for (const util::UniqueId<Type>& id : others) {
                if (kind == "types:includeGroup")
                    members.insert(id);
                else
                    members.erase(id);
            }
        } else if (kind == "types:includeAll") {
            // Takes the ids registered at this moment, which is why the primitive types have to be
            // in the table by now.
            for (auto entry = getByIdBegin(); entry != getByIdEnd(); ++entry)
                members.insert(entry->first);
        }
    }

    // The default has to be a member of its group. If a group holds A and B but names C as
    // default, C is dropped here with a warning, and the next block picks the first member in set
    // order with a second warning.
    if (defaultId.isValid() && members.find(defaultId) == members.end()) {
        Log::singleton() << Log::Warning << "Primitive data type " << util::inQuotes(defaultId.toString())
                         << ", which has been specified as default type for group " << util::inQuotes(name)
                         << ", is not part of that group!" << '\n';
        defaultId = util::UniqueId<Type>::nullId;
    }
    // An empty group keeps the null id as its default, so users of a group must expect an invalid
    // default.
    if (!defaultId.isValid() && !members.empty()) {
        defaultId = *members.begin();
        Log::singleton() << Log::Warning << "Using default type " << util::inQuotes(defaultId.toString())
                         << " as default type for data type group " << util::inQuotes(name) << "!" << '\n';
    }
    // A group of the same name from an earlier element or load is replaced as a whole, not merged.
    m_groups[name] = Group(members, defaultId);
}

} // namespace orvogen::model
