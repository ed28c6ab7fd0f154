#pragma once

#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/UniqueId.h"
#include "util/XmlString.h"

#include <memory>
#include <string>

// The errors of the core library's model, graph, scheduling, device and
// generation operations. Each builds its whole message when it is made.
//
// Constructors that name model objects (actors, connectors, types, block type
// specializations) take them as template arguments: the objects serve only to
// build the message, and this header stays free of the model classes, which
// themselves throw these exceptions.

namespace orvogen {

namespace model {
class Type;
}

namespace gen::session {
class SerializationIdSession;
}

namespace detail {

// A type's effective name and number, as messages name it.
template <class Type> std::string typeName(const Type& type) {
    return type.getXmlId(false).toStdString();
}

template <class Type> std::string typeNumber(const Type& type) {
    return type.getId(false).toString();
}

} // namespace detail

// Dataflow graph and schedules.

class SDFConnectorTypesDoNotMatch : public util::Exception {
public:
    template <class Actor, class Connector>
    SDFConnectorTypesDoNotMatch(const std::shared_ptr<Actor>& sourceActor,
                                const std::shared_ptr<Actor>& targetActor,
                                const std::shared_ptr<Connector>& outConnector,
                                const std::shared_ptr<Connector>& inConnector)
        : util::Exception("The types of the output and input connector to be connected do not match:\n" +
                          line(*sourceActor, *outConnector) + "\n" + line(*targetActor, *inConnector)) {}

private:
    template <class Actor, class Connector>
    static std::string line(const Actor& actor, const Connector& connector) {
        return "Actor " + util::inQuotes(actor.getName().toStdString()) + ", connector " +
               util::inQuotes(connector.getVarName()) + " has type " +
               util::inQuotes(detail::typeName(*connector.getType())) + " (ID " +
               detail::typeNumber(*connector.getType()) + ")";
    }
};

class SDFInConnectorAlreadyConnected : public util::Exception {
public:
    template <class Actor, class Connector>
    SDFInConnectorAlreadyConnected(const std::shared_ptr<Actor>& actor,
                                   const std::shared_ptr<Connector>& inConnector)
        : util::Exception("In-connector " + inConnector->getVarName() + " of actor " +
                          actor->getName().toStdString() + " has already been connected.") {}
};

class SDFCouldNotInsertedEdge : public util::Exception {
public:
    SDFCouldNotInsertedEdge();
};

class EdgeNotRegistered : public util::Exception {
public:
    EdgeNotRegistered();
};

class ActorNotRegistered : public util::Exception {
public:
    template <class Actor>
    explicit ActorNotRegistered(const std::shared_ptr<Actor>& actor)
        : util::Exception("The actor " + util::inQuotes(actor->getName().toStdString()) +
                          " has not been registered!") {}
};

class NameIsNotUniqueException : public util::Exception {
public:
    explicit NameIsNotUniqueException(const util::XmlString& name);
};

class SDFInconsistentGraph : public util::Exception {
public:
    SDFInconsistentGraph();
};

class NegativeScheduleCounter : public util::Exception {
public:
    NegativeScheduleCounter();
};

class PortBufferUnderrun : public util::Exception {
public:
    PortBufferUnderrun();
};

class SDFCannotMergeSubSchedule : public util::Exception {
public:
    // The actor may be empty.
    template <class Actor>
    SDFCannotMergeSubSchedule(unsigned int childCount, const std::shared_ptr<Actor>& referencedActor)
        : util::Exception(
              "Cannot merge sub-schedule. Current node has " + std::to_string(childCount) + " children." +
              (referencedActor ? " Referenced actor is " + referencedActor->getName().toStdString() + "."
                               : std::string())) {}
};

class SDFScheduleLoopsException : public util::Exception {
public:
    SDFScheduleLoopsException(int step, const std::string& text);
};

// Dataflow program and unit types.

class ProjectParserException : public util::Exception {
public:
    ProjectParserException(int code, const std::string& message);

    int getCode() const { return m_code; }

private:
    int m_code;
};

class ActorTypeNotRegistered : public util::Exception {
public:
    explicit ActorTypeNotRegistered(const std::string& actorTypeId);
};

// Types and type templates.

class InvalidTypeSpecializationException : public util::Exception {
public:
    template <class TypeTemplate>
    InvalidTypeSpecializationException(const TypeTemplate& typeTemplate,
                                       const util::UniqueId<model::Type>& requested)
        : util::Exception("Unsupported specialization " + requested.toString() +
                          " requested for type template " +
                          util::inQuotes(typeTemplate.getXmlId(true).toStdString()) + " (default type is " +
                          util::inQuotes(detail::typeName(typeTemplate)) + ")!") {}
};

class TypeNotMapped : public util::Exception {
public:
    TypeNotMapped(const util::UniqueId<model::Type>& typeId, const util::XmlString& typeName);
};

// Devices and actor variants; a device is named by its instance name.

class DeviceInputAlreadyExists : public util::Exception {
public:
    DeviceInputAlreadyExists(const util::XmlString& device, const std::string& input);
};

class DeviceOutputAlreadyExists : public util::Exception {
public:
    DeviceOutputAlreadyExists(const util::XmlString& device, const std::string& output);
};

class DeviceInputDoesNotExist : public util::Exception {
public:
    DeviceInputDoesNotExist(const util::XmlString& device, const std::string& input);
};

class DeviceOutputDoesNotExist : public util::Exception {
public:
    DeviceOutputDoesNotExist(const util::XmlString& device, const std::string& output);
};

class ActorVariantAlreadyExists : public util::Exception {
public:
    ActorVariantAlreadyExists(const util::XmlString& device, const util::XmlString& variant);
};

class ActorVariantDoesNotExist : public util::Exception {
public:
    ActorVariantDoesNotExist(const util::XmlString& device, const util::XmlString& variant);
};

class ActorVariantIsInUse : public util::Exception {
public:
    ActorVariantIsInUse(const util::XmlString& device, const util::XmlString& variant);
};

// An actor that enters a graph claims its variant's resources on the device;
// refused when the device has too little left.
class ActorResourcesUnavailable : public util::Exception {
public:
    ActorResourcesUnavailable(const util::XmlString& actor, const util::XmlString& program,
                              const util::XmlString& variant, const util::XmlString& device);
};

// Platform, tool chain, code generation and serialization.

class PlatformNotFound : public util::Exception {
public:
    explicit PlatformNotFound(const util::XmlString& platformId);
};

class ToolChainNotFound : public util::Exception {
public:
    explicit ToolChainNotFound(const util::XmlString& toolChainId);
};

class UndefinedCodeTemplateToken : public util::Exception {
public:
    explicit UndefinedCodeTemplateToken(const util::XmlString& token);
};

class CodeTemplateSpecializationNotFound : public util::Exception {
public:
    // Names the block type specialization by its identifier; an empty one
    // gives the plain message.
    explicit CodeTemplateSpecializationNotFound(const std::string& specializationId = std::string());
};

class DuplicateCodeTemplateNameException : public util::Exception {
public:
    explicit DuplicateCodeTemplateNameException(const std::string& destinationName);
};

class InterfaceTypeMismatchException : public util::Exception {
public:
    template <class Type>
    InterfaceTypeMismatchException(const std::string& name, const std::shared_ptr<Type>& firstType,
                                   const std::shared_ptr<Type>& secondType)
        : util::Exception("Interface variable " + util::inQuotes(name) +
                          " has been declared with both type " +
                          util::inQuotes(detail::typeName(*firstType)) + " as well as type " +
                          util::inQuotes(detail::typeName(*secondType)) + "!") {}
};

class InterfaceNotUniqueException : public util::Exception {
public:
    explicit InterfaceNotUniqueException(const std::string& name);
};

class UnableToGenerateUniqueIdException : public util::Exception {
public:
    explicit UnableToGenerateUniqueIdException(const util::XmlString& prefix);
};

// Generators of the wrong kind, thrown by acceptGenerator.

namespace gen {

class NoProjectVisitor : public util::Exception {
public:
    NoProjectVisitor();
};

class NoGenericVisitor : public util::Exception {
public:
    NoGenericVisitor();
};

} // namespace gen

namespace device::gen {

class NoDeviceInstanceVisitor : public util::Exception {
public:
    NoDeviceInstanceVisitor();
};

class NoDeviceTypeVisitor : public util::Exception {
public:
    NoDeviceTypeVisitor();
};

} // namespace device::gen

namespace sdf::gen {

class NoSDFVisitor : public util::Exception {
public:
    NoSDFVisitor();
};

} // namespace sdf::gen

namespace sfc::gen {

class NoSFCVisitor : public util::Exception {
public:
    NoSFCVisitor();
};

} // namespace sfc::gen

namespace expr::gen {

class NoExprVisitor : public util::Exception {
public:
    NoExprVisitor();
};

} // namespace expr::gen

// The engine.

namespace sim {

// Unwinds the worker of a run that was terminated, simulation and debugging
// alike; a run takes it as its normal end.
class ExecutionTerminatedException : public util::Exception {
public:
    ExecutionTerminatedException() : util::Exception("Simulation terminated") {}
};

} // namespace sim

} // namespace orvogen
