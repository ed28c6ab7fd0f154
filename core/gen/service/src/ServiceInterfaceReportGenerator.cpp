#include "ReportSections.h"
#include "orvogen/gen/session/CodegenSession.h"
#include "orvogen/gen/session/ProgramSet.h"
#include "orvogen/gen/session/RemoteSession.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/ActorType.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvogen/sdf/Connector.h"

#include <xercesc/dom/DOMDocument.hpp>

namespace orvogen::gen::report {

namespace {

bool isServiceBlock(const orvogen::sdf::Actor& actor) {
    const std::shared_ptr<orvogen::sdf::ActorType> type =
        orvogen::sdf::ActorTypeRegistry::singleton().getType(actor.getTypeId());
    return type && type->getXmlId() == util::XmlString("HNT Service Interface");
}

bool hasEdge(const std::shared_ptr<orvogen::sdf::Connector>& connector) {
    return connector && connector->getNumConnectedEdges() > 0;
}

// The connector through which the board offers the block's value: its output
// when that is connected, else its default input when that is; none else.
std::shared_ptr<orvogen::sdf::Connector> offeredConnector(const orvogen::sdf::Actor& actor) {
    const std::shared_ptr<orvogen::sdf::Connector> value = actor.getOutConnector("value");
    if (hasEdge(value))
        return value;
    const std::shared_ptr<orvogen::sdf::Connector> defaultValue = actor.getInConnector("default_value");
    return hasEdge(defaultValue) ? defaultValue : nullptr;
}

bool isReadOnly(const orvogen::sdf::Actor& actor) {
    const std::shared_ptr<orvogen::sdf::Connector> readOnly = actor.getInConnector("read_only");
    return readOnly && readOnly->read().toBool();
}

} // namespace

void ServiceInterfaceReportGenerator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    const session::CodegenSession& session = codegenSession();
    if (!session.isServiceLevelService())
        return;
    const session::RemoteSession& remote = *session.getRemoteSession();
    const util::XmlString ns = reportNamespace();
    for (const std::shared_ptr<orvogen::model::Program>& program :
         session.getProgramSet()->inInsertionOrder()) {
        const auto actor = std::dynamic_pointer_cast<orvogen::sdf::Actor>(program);
        if (!actor || !isServiceBlock(*actor))
            continue;
        const std::shared_ptr<orvogen::sdf::Connector> connector = offeredConnector(*actor);
        if (!connector)
            continue;
        xercesc::DOMElement* variable =
            baseDocument()->createElementNS(ns, util::XmlString("rep:serviceVar"));
        baseElement()->appendChild(variable);
        variable->setAttributeNS(ns, util::XmlString("rep:name"), actor->getName());
        variable->setAttributeNS(ns, util::XmlString("rep:type"), connector->getType()->getXmlId(false));
        variable->setAttributeNS(ns, util::XmlString("rep:defaultValue"),
                                 util::XmlString(connector->read().toString()));
        variable->setAttributeNS(ns, util::XmlString("rep:access"),
                                 util::XmlString(isReadOnly(*actor) ? "read-only" : "read-write"));
        variable->setAttributeNS(ns, util::XmlString("rep:identifier"),
                                 util::XmlString(std::to_string(remote.getObjectId(connector))));
    }
}

} // namespace orvogen::gen::report
