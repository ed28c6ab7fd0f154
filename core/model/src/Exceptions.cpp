/*
 * Builds the messages of the program's exceptions. Each constructor composes its complete text
 * from its arguments and passes it to util::Exception, so a handler tells the cases apart by type
 * and reads the details from the message. XML strings are converted with toStdString before they
 * are joined. Only the ProjectParserException constructor also fills a member of its own; the
 * others put the names and ids they receive into the text alone.
 */
#include "orvogen/Exceptions.h"

#include "util/InQuotes.h"

namespace orvogen {

SDFCouldNotInsertedEdge::SDFCouldNotInsertedEdge()
    : util::Exception("Failed to insert edge into SDF graph.") {}

EdgeNotRegistered::EdgeNotRegistered()
    : util::Exception("The edge you are trying to access has never been registered!") {}

// The name goes in without quotes, so blanks at its ends are hard to see in the message.
NameIsNotUniqueException::NameIsNotUniqueException(const util::XmlString& name)
    : util::Exception("The name " + name.toStdString() + " has already been used.") {}

SDFInconsistentGraph::SDFInconsistentGraph() : util::Exception("The graph is inconsistent.") {}

NegativeScheduleCounter::NegativeScheduleCounter()
    : util::Exception("A counter in a simulated run of the schedule has become negative.") {}

PortBufferUnderrun::PortBufferUnderrun() : util::Exception("A read was performed on an empty buffer.") {}

// The message spans at least two lines: step 3 with the text "no progress" gives "Error in step 3
// of ScheduleLoops:", then "no progress" on the next line.
SDFScheduleLoopsException::SDFScheduleLoopsException(int step, const std::string& text)
    : util::Exception("Error in step " + std::to_string(step) + " of ScheduleLoops:\n" + text) {}

// The message is passed on unchanged and does not mention the code, which is kept separately in
// m_code; a caller that wants the number in the text has to put it there.
ProjectParserException::ProjectParserException(int code, const std::string& message)
    : util::Exception(message), m_code(code) {}

ActorTypeNotRegistered::ActorTypeNotRegistered(const std::string& actorTypeId)
    : util::Exception("Actor type " + util::inQuotes(actorTypeId) + " could not be found!") {}

// A type without a name is identified by its ID alone; otherwise the quoted name comes first and
// the ID follows in parentheses. With ID 42 the text reads "type with ID 42", or with the name INT
// as well, "type with name", the quoted INT and "(ID 42)". The parentheses around the conditional
// are needed because + binds tighter than ?:, which would otherwise take the joined text as its
// condition.
TypeNotMapped::TypeNotMapped(const util::UniqueId<model::Type>& typeId, const util::XmlString& typeName)
    : util::Exception("There is no mapping for type with " +
                      (typeName.isEmpty()
                           ? "ID " + typeId.toString()
                           : "name " + util::inQuotes(typeName.toStdString()) + " (ID " + typeId.toString() + ")") +
                      " in the current toolchain definition.") {}

// The device comes first in the parameters of all four interface exceptions. It is an XmlString
// while the interface name is a std::string.
DeviceInputAlreadyExists::DeviceInputAlreadyExists(const util::XmlString& device, const std::string& input)
    : util::Exception("Device " + util::inQuotes(device.toStdString()) +
                      " already has an input interface with name " + util::inQuotes(input) + ".") {}

DeviceOutputAlreadyExists::DeviceOutputAlreadyExists(const util::XmlString& device, const std::string& output)
    : util::Exception("Device " + util::inQuotes(device.toStdString()) +
                      " already has an output interface with name " + util::inQuotes(output) + ".") {}

// Here the text names the interface before the device, the reverse of the parameter order.
DeviceInputDoesNotExist::DeviceInputDoesNotExist(const util::XmlString& device, const std::string& input)
    : util::Exception("An input interface " + util::inQuotes(input) + " does not exist in device " +
                      util::inQuotes(device.toStdString()) + ".") {}

DeviceOutputDoesNotExist::DeviceOutputDoesNotExist(const util::XmlString& device, const std::string& output)
    : util::Exception("An output interface " + util::inQuotes(output) + " does not exist in device " +
                      util::inQuotes(device.toStdString()) + ".") {}

// Device and variant have the same type in the three variant exceptions, so swapped arguments
// compile and merely produce a misleading message. The device goes first.
ActorVariantAlreadyExists::ActorVariantAlreadyExists(const util::XmlString& device,
                                                     const util::XmlString& variant)
    : util::Exception("Device " + util::inQuotes(device.toStdString()) + " already has an actor variant with name " +
                      util::inQuotes(variant.toStdString()) + ".") {}

ActorVariantDoesNotExist::ActorVariantDoesNotExist(const util::XmlString& device,
                                                   const util::XmlString& variant)
    : util::Exception("An actor variant " + util::inQuotes(variant.toStdString()) + " does not exist in device " +
                      util::inQuotes(device.toStdString()) + ".") {}

ActorVariantIsInUse::ActorVariantIsInUse(const util::XmlString& device, const util::XmlString& variant)
    : util::Exception("Actor variant " + util::inQuotes(variant.toStdString()) + " in device " +
                      util::inQuotes(device.toStdString()) + " is still in use.") {}

// All four parameters share one type, so the compiler cannot notice a wrong order: block,
// subprogram, variant, device instance. The text uses them in that same order.
ActorResourcesUnavailable::ActorResourcesUnavailable(const util::XmlString& actor,
                                                     const util::XmlString& program,
                                                     const util::XmlString& variant,
                                                     const util::XmlString& device)
    : util::Exception("The block " + util::inQuotes(actor.toStdString()) + " cannot be added to the subprogram " +
                      util::inQuotes(program.toStdString()) + ": its variant " + util::inQuotes(variant.toStdString()) +
                      " needs more resources than device instance " + util::inQuotes(device.toStdString()) +
                      " has left.") {}

// The id stands bare in the sentence: P1 gives "Platform P1 not found."
PlatformNotFound::PlatformNotFound(const util::XmlString& platformId)
    : util::Exception("Platform " + platformId.toStdString() + " not found.") {}

ToolChainNotFound::ToolChainNotFound(const util::XmlString& toolChainId)
    : util::Exception("Tool chain " + toolChainId.toStdString() + " not found.") {}

// The exclamation mark directly follows the token and is not part of it: for FOO the text ends in
// "FOO!".
UndefinedCodeTemplateToken::UndefinedCodeTemplateToken(const util::XmlString& token)
    : util::Exception("Encountered undefined token " + token.toStdString() + "!") {}

// An empty id drops the whole parenthesis, leaving "No matching specialization for code template."
// The id fast gives "No matching specialization for code template (specialization: fast)."
CodeTemplateSpecializationNotFound::CodeTemplateSpecializationNotFound(const std::string& specializationId)
    : util::Exception("No matching specialization for code template" +
                      (specializationId.empty() ? std::string() : " (specialization: " + specializationId + ")") +
                      ".") {}

// Reports the destination name that clashes, not the templates that share it.
DuplicateCodeTemplateNameException::DuplicateCodeTemplateNameException(const std::string& destinationName)
    : util::Exception("Code template destination name " + util::inQuotes(destinationName) + " used more than once!") {
}

InterfaceNotUniqueException::InterfaceNotUniqueException(const std::string& name)
    : util::Exception("Interface variable " + util::inQuotes(name) + " is ambiguous!") {}

// Only the prefix is reported, not the names that were tried with it.
UnableToGenerateUniqueIdException::UnableToGenerateUniqueIdException(const util::XmlString& prefix)
    : util::Exception("Unable to generate unique name for prefix " + util::inQuotes(prefix.toStdString()) + "!") {}

namespace gen {

// The visitor exceptions from here on take no arguments: the type and its fixed text say which
// visitor interface the generator lacks, but not which generator it was.
NoProjectVisitor::NoProjectVisitor() : util::Exception("Generator is not a ProjectVisitor!") {}

NoGenericVisitor::NoGenericVisitor() : util::Exception("Generator is not a GenericVisitor!") {}

} // namespace gen

namespace device::gen {

NoDeviceInstanceVisitor::NoDeviceInstanceVisitor()
    : util::Exception("Generator is not a DeviceInstanceVisitor!") {}

NoDeviceTypeVisitor::NoDeviceTypeVisitor() : util::Exception("Generator is not a DeviceTypeVisitor!") {}

} // namespace device::gen

namespace sdf::gen {

NoSDFVisitor::NoSDFVisitor() : util::Exception("Generator is not an SDFVisitor!") {}

} // namespace sdf::gen

namespace sfc::gen {

NoSFCVisitor::NoSFCVisitor() : util::Exception("Generator is not an SFCVisitor!") {}

} // namespace sfc::gen

namespace expr::gen {

NoExprVisitor::NoExprVisitor() : util::Exception("Generator is not a ExprVisitor!") {}

} // namespace expr::gen

} // namespace orvogen
