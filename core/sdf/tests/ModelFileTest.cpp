/*
 * Writes block programs to XML, reads them back into a second project and checks that nothing is
 * lost, added or left claimed. The fixture builds a program in the base fixture's project, writes
 * its type choices and its graph through generators that share a session, and reads the text into
 * a fresh project whose device offers the needed variants. Later tests skip the writer and
 * assemble small files from string helpers, so that one detail at a time can be missing or wrong.
 * They check the exception, the log, the device's claims or the reason why no schedule was made.
 */
#include "GraphTestSupport.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/ActorTypeSpecialization.h"
#include "orvogen/sdf/XMLGenerator.h"
#include "testing/BuildTree.h"
#include "util/Exception.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <typeinfo>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

namespace {

using namespace graph_testing;
using orvogen::gen::session::SerializationIdSession;
using orvogen::sdf::ActorTypeSpecialization;
using orvogen::sdf::ActorVariantDescriptor;
using orvogen::sdf::Model;
using sdf_testing::CapturedLog;
using sdf_testing::TemporaryDirectory;

const std::string modelNamespace = util::vocabularyNamespace("model");
// Both write() and programFile() put their root element into this namespace, so written and
// hand-made files have the same outer form.
const std::string fileNamespace = "urn:tolvane-test:program-file";

// What libxml2 makes of a file: its canonical form, or whether it is valid.
std::string runXmllint(const std::string& arguments) {
    // The redirection in the command mixes error messages into the returned text and the exit
    // status is dropped, so a failed run shows up only as unexpected output.
    std::string output;
    FILE* pipe = popen(("xmllint " + arguments + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the pipe, which ends the loop; a shorter last block is
    // appended with its real length.
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    pclose(pipe);
    return output;
}

// Judges by the exit status and discards the messages, which is why callers stream the file's text
// where they want to see it on failure.
bool validAgainst(const std::filesystem::path& schema, const std::filesystem::path& file) {
    const std::string command =
        "xmllint --noout --schema '" + schema.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The device instances of a project answer a new program by offering it
// their variants; here one device offers the variant "variant" of each
// block type and "hungry" of the gain, which needs a resource the device lacks.
class VariantOffer : public util::observer::Observer<DataRole, Variant> {
public:
    explicit VariantOffer(TestDevice& device) : m_device(device) {}
    // Detaching here, while the observer is still whole, keeps the project from notifying an
    // object that is already gone.
    ~VariantOffer() override { detachFromObservables(); }

    // Descriptors are made for the program that sent the notification, so each program read gets
    // its own set: one "variant" for each type and one "hungry", which makes four for the three
    // types of the fixture.
    void on_notify(const DataRole&, ObservableBase* sender, const Variant&) override {
        auto* program = dynamic_cast<Model*>(sender);
        for (const auto& type : types)
            offered.push_back(
                ActorVariantDescriptor::create(program, &m_device, "variant", type->getId(), {}, {}));
        const auto hungry =
            ActorVariantDescriptor::create(program, &m_device, "hungry", types.front()->getId(), {}, {});
        // One unit of "dma" is demanded and the device has none, so the descriptor can be found by
        // name but the graph refuses an actor that uses it.
        hungry->getResourceRequirements().emplace("dma", 1);
        offered.push_back(hungry);
    }

    // Must be filled before the first notification, with the gain in front, because "hungry" is
    // made for the first entry.
    std::vector<std::shared_ptr<orvogen::sdf::BasicActorType>> types;
    // Shares ownership of the descriptors for as long as the offer lives; the list grows with each
    // program read.
    std::vector<std::shared_ptr<ActorVariantDescriptor>> offered;

private:
    TestDevice& m_device;
};

// Works with two projects. The base fixture's project holds the program that is built and written,
// and the fresh one receives what is read, so a restored actor cannot be mistaken for its
// original.
class ModelFileTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        offer.types = {gainType, source, sink};
        // The registration has to precede any read(), because a unit finds its variant by device
        // and variant name while the program is being created. Without the offer, reading would
        // stop at the first unit with "unable to resolve variant ID".
        fresh->registerObserver(DataRole::SDFModelInitialized, &offer);
    }

    // A program of every kind of unit: two gains named alike as identifiers,
    // one with float chosen, a stored input value, a hidden input, debug
    // flags, edges with rates and delays and a self-loop.
    void buildProgram() {
        // "Gain 1" and "gain_1" both lead to the identifier "actor_gain_1", so the writer has to
        // tell them apart. The first one added keeps that form, which later tests rely on.
        const auto first = add(gainType, "Gain 1");
        const auto second = add(gainType, "gain_1");
        const auto from = add(source, "Source");
        const auto to = add(sink, "Sink");
        // Only this gain gets float; the other one stays at int16, so a mix-up of the two type
        // choices would be noticed after reading.
        templateOf(first->getInConnector("a"))->setCurrentSpecializationId(float32->getId(true));
        first->getInConnector("gain")->write(Variant(2.5f));
        first->getInConnector("b")->getInfo()->setVisible(false);
        first->getStateVariable("count")->setProperty("debug", Variant::fromBool(true));
        second->getOutConnector("y")->setProperty("debug", Variant::fromBool(true));
        // The last three arguments are the two rates and the delay. Each edge has a different
        // delay, 2, 0 and 1, so an edge can be recognised by it after reading.
        graph->addEdge(from, first, from->getOutConnector("y"), first->getInConnector("a"), 1, 1, 2);
        graph->addEdge(first, to, first->getOutConnector("y"), to->getInConnector("x"), 3, 3, 0);
        // The initial token lets the self-loop start: with a delay of 0 the gain would wait for
        // its own output and the program could not be scheduled.
        graph->addEdge(second, second, second->getOutConnector("y"), second->getInConnector("b"), 1, 1, 1);
    }

    // The type choices of the program's actors, each distinct one once, then
    // the program, written with one session into a document of their own.
    std::string write(const std::shared_ptr<Model>& program) {
        // Both generators use this session, so the identifier under which a type choice is written
        // is the one that the units cite.
        const auto session = SerializationIdSession::create();
        xercesc::DOMDocument* document = m_xml.getDOMImplementation()->createDocument(
            util::XmlString(fileNamespace), util::XmlString("t:file"), nullptr);
        xercesc::DOMElement* root = document->getDocumentElement();
        // Declaring the prefix on the root binds it for both containers. The test of the empty
        // program looks for an md:sdf start tag without a namespace declaration in it.
        root->setAttributeNS(util::XmlString("http://www.w3.org/2000/xmlns/"), util::XmlString("xmlns:md"),
                             util::XmlString(modelNamespace));
        xercesc::DOMElement* utspecs =
            document->createElementNS(util::XmlString(modelNamespace), util::XmlString("md:utspecs"));
        root->appendChild(utspecs);
        xercesc::DOMElement* sdfs =
            document->createElementNS(util::XmlString(modelNamespace), util::XmlString("md:sdfs"));
        root->appendChild(sdfs);

        // The comparator decides what counts as the same choice, so equal choices held by
        // different pointers are written once.
        std::set<std::shared_ptr<ActorTypeSpecialization>, orvogen::sdf::lessActorTypeSpecialization> choices;
        const auto& g = program->getSDFGraph()->getGraph();
        for (const auto vertex : boost::make_iterator_range(boost::vertices(g)))
            choices.insert(program->getSDFGraph()->getActor(vertex)->getActorTypeSpecialization());
        orvogen::sdf::XMLGenerator choiceWriter(utspecs, session);
        for (const auto& choice : choices)
            choice->acceptGenerator(choiceWriter);
        orvogen::sdf::XMLGenerator programWriter(sdfs, session);
        program->acceptGenerator(programWriter);

        // The bytes are taken before the document is released, since release() frees the document
        // with its nodes. The string is built with an explicit size and needs no terminating zero.
        const zeb::core::memory::ByteArray bytes = m_xml.saveToMem(document);
        document->release();
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // The first md:sdf of the text, read into the fresh project.
    std::shared_ptr<Model> read(const std::string& text,
                                const std::shared_ptr<SerializationIdSession>& session) const {
        const ParsedXml xml(text);
        // The lookup compares the qualified name, so the text has to use the prefix "md" itself
        // and not just the same namespace.
        const xercesc::DOMNodeList* programs = xml.root()->getElementsByTagName(util::XmlString("md:sdf"));
        // Only the md:sdf element is handed over, although the type choices stand outside it in
        // md:utspecs; the units reach them through their identifiers. The parsed document lives
        // until this function returns.
        return Model::create(fresh.get(), static_cast<const xercesc::DOMElement*>(programs->item(0)),
                             session);
    }

    // Canonical XML sorts attributes and unifies quoting and empty elements, so two texts that
    // differ only in these compare equal. White space between elements still counts.
    std::string canonical(const std::string& text, const char* name) const {
        return runXmllint("--c14n '" + m_files.file(name, text).string() + "'");
    }

    static std::shared_ptr<Actor> actorNamed(const Model& program, const char* name) {
        return program.getSDFGraph()->getActorByName(util::XmlString(name));
    }

    // The declaration order matters: the device is made with the project and the offer with the
    // device. Destruction runs the other way, so the offer detaches while the project still
    // exists.
    const std::shared_ptr<orvogen::model::Project> fresh = orvogen::model::Project::create();
    TestDevice freshDevice{"Board", fresh.get()};
    VariantOffer offer{freshDevice};
    TemporaryDirectory m_files;

private:
    util::XmlSerializer m_xml;
};

TEST_F(ModelFileTest, AProgramReadBackIsWrittenAlikeAndTheFileIsValid) {
    buildProgram();
    const std::string first = write(model);
    // A file that breaks the schema ends the test here, before reading it could hide the cause
    // behind a later failure.
    ASSERT_TRUE(validAgainst(testing_support::sourceDir() / "core/sdf/tests/data/program-file.xsd",
                             m_files.file("first.xml", first)))
        << first;

    const std::shared_ptr<Model> readBack = read(first, SerializationIdSession::create());
    // The second text comes from a new session and from actors of another project, so equal text
    // means that identifiers and order depend on the program alone.
    const std::string second = write(readBack);
    EXPECT_EQ(canonical(first, "first.xml"), canonical(second, "second.xml")) << first << second;
    // Both gains keep their identifiers apart, and the edges name them as the units do.
    EXPECT_NE(first.find("md:id=\"actor_gain_1\""), std::string::npos) << first;
    EXPECT_NE(first.find("md:unit=\"actor_gain_1\""), std::string::npos) << first;

    EXPECT_EQ(readBack->getName(), util::XmlString("Main"));
    EXPECT_EQ(boost::num_vertices(readBack->getSDFGraph()->getGraph()), 4u);
    EXPECT_EQ(boost::num_edges(readBack->getSDFGraph()->getGraph()), 3u);
    const auto gain = actorNamed(*readBack, "Gain 1");
    EXPECT_EQ(typeOf(gain->getInConnector("a")), "float");
    // The gain left at its default must still be int16, which shows that the float choice went to
    // the right one of the two similar names.
    EXPECT_EQ(typeOf(actorNamed(*readBack, "gain_1")->getInConnector("a")), "int16");
    EXPECT_FLOAT_EQ(gain->getInConnector("gain")->read().toFloat(), 2.5f);
    EXPECT_FALSE(gain->getInConnector("b")->getInfo()->isVisible());
    EXPECT_TRUE(gain->getStateVariable("count")->getProperty("debug").toBool());
    // The file names the device instance only by its name, so the unit is bound to the device
    // called "Board" in the project it is read into.
    EXPECT_EQ(gain->getDeviceInstance(), &freshDevice);
    EXPECT_TRUE(readBack->getSchedule());
}

TEST_F(ModelFileTest, UnitsWriteOnlyTheContainersTheyHaveAndNoOutputValues) {
    buildProgram();
    const std::string text = write(model);
    const ParsedXml xml(text);
    const xercesc::DOMNodeList* units = xml.root()->getElementsByTagName(util::XmlString("md:unit"));
    std::map<std::string, std::vector<std::string>> containers;
    for (XMLSize_t index = 0; index < units->getLength(); ++index) {
        const auto* unit = static_cast<const xercesc::DOMElement*>(units->item(index));
        // Collects the child names of each unit in document order, keyed by the unit's display
        // name.
        for (const auto* child : orvogen::model::xml::childElements(unit))
            containers[util::XmlString(unit->getAttribute(util::XmlString("md:name"))).toStdString()]
                .push_back(orvogen::model::xml::nameOf(child));
    }
    // Vectors compare element by element, so this fixes the order of the containers as well as
    // their presence.
    const std::vector<std::string> all{"md:stateVarExprs", "md:inVarExprs", "md:outVarExprs"};
    EXPECT_EQ(containers["Gain 1"], all);
    EXPECT_EQ(containers["Source"], std::vector<std::string>{"md:outVarExprs"});
    EXPECT_EQ(containers["Sink"], std::vector<std::string>{"md:inVarExprs"});
    const xercesc::DOMNodeList* outputs = xml.root()->getElementsByTagName(util::XmlString("md:outVarExprs"));
    for (XMLSize_t index = 0; index < outputs->getLength(); ++index) {
        const auto* output = static_cast<const xercesc::DOMElement*>(outputs->item(index));
        // An output is computed when the program runs, so its entry names the connector but stores
        // no value.
        for (const auto* expression : orvogen::model::xml::childElements(output))
            EXPECT_FALSE(expression->hasAttribute(util::XmlString("md:value")));
    }
}

TEST_F(ModelFileTest, AnEmptyProgramIsWrittenWithEmptyContainersAndReadBackScheduledOnce) {
    const std::shared_ptr<Model> empty = Model::create(project.get(), "Empty");
    const std::string text = write(empty);
    // The search text fixes the order of the two attributes and shows how the identifier is
    // derived: "Empty" becomes "sdfmodel_empty".
    EXPECT_NE(text.find("<md:sdf md:id=\"sdfmodel_empty\" md:name=\"Empty\">"), std::string::npos) << text;
    EXPECT_TRUE(validAgainst(testing_support::sourceDir() / "core/sdf/tests/data/program-file.xsd",
                             m_files.file("empty.xml", text)));
    // Capturing starts after the program was created and written, so the count below covers the
    // reading alone.
    const CapturedLog log;
    const std::shared_ptr<Model> readBack = read(text, SerializationIdSession::create());
    EXPECT_TRUE(readBack->getSDFGraph()->isEmpty());
    // Exactly one line is expected: none would mean that the empty program was never scheduled,
    // and more would mean repeated work while it was being restored.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) {
                                return line.find("Re-scheduling \"Empty\"") != std::string::npos;
                            }),
              1);
}

TEST_F(ModelFileTest, ReadingRegistersProgramUnitsAndEdgesInTheSession) {
    buildProgram();
    const auto session = SerializationIdSession::create();
    // write() uses a session of its own, so whatever is found in this one was registered by the
    // reader.
    const std::shared_ptr<Model> readBack = read(write(model), session);
    EXPECT_EQ(session->getSDFModel(std::string("sdfmodel_main")), readBack.get());
    EXPECT_EQ(session->getActor(std::string("actor_gain_1")), actorNamed(*readBack, "Gain 1").get());
    // "edge_1" is the edge from the source to the first gain, the only one built with a delay of
    // 2.
    const auto edge = readBack->getSDFGraph()->getEdge(session->getEdge(std::string("edge_1")));
    EXPECT_EQ(readBack->getSDFGraph()->getDelay(edge), 2u);
}

// Fragments of a stored program file for the failure cases.
std::string unit(const std::string& id, const std::string& type, const std::string& name,
                 const std::string& rest = " md:deviceInstanceName=\"Board\" md:variantName=\"variant\"") {
    // The element closes itself, so such a unit stores no values. The text in rest follows a
    // closing quote directly and has to begin with a space.
    return "<md:unit md:id=\"" + id + "\" md:type=\"" + type + "\" md:name=\"" + name + "\"" + rest + "/>";
}

// The edges in the cases below refer to these three units by the identifiers "actor_g", "actor_s"
// and "actor_k".
const std::string gainUnit = unit("actor_g", "ZEB GmbH Test Gain", "G");
const std::string sourceUnit = unit("actor_s", "ZEB GmbH Test Source", "S");
const std::string sinkUnit = unit("actor_k", "ZEB GmbH Test Sink", "K");

// Identifier and connectors are fixed: the edge is "e1" and runs from output "y" to input "a". A
// second edge in the same file, or one into another input, has to be spelled out by the caller.
std::string edge(const std::string& attributes, const std::string& from, const std::string& to) {
    return "<md:edge md:id=\"e1\"" + attributes + "><md:from md:unit=\"" + from + "\" md:con=\"y\"/>" +
           "<md:to md:unit=\"" + to + "\" md:con=\"a\"/></md:edge>";
}

const std::string rates = " md:prod=\"1\" md:cons=\"1\" md:delay=\"0\"";

// The content is inserted as it is, without adding md:units or md:edges, so a case can leave
// either out. Each program made here is called "Main" with the identifier "sdfmodel_main".
std::string programFile(const std::string& content, const std::string& choices = std::string()) {
    return "<t:file xmlns:t=\"" + fileNamespace + "\" xmlns:md=\"" + modelNamespace + "\"><md:utspecs>" +
           choices + "</md:utspecs><md:sdfs><md:sdf md:name=\"Main\" md:id=\"sdfmodel_main\">" + content +
           "</md:sdf></md:sdfs></t:file>";
}

std::string units(const std::string& content) {
    return "<md:units>" + content + "</md:units>";
}

std::string edges(const std::string& content) {
    return "<md:edges>" + content + "</md:edges>";
}

// A unit that names no type choices, as a hand-written file may leave them
// out, still gets its stored values.
TEST_F(ModelFileTest, AUnitWithoutTypeChoicesKeepsItsValues) {
    // The unit has no md:utspec attribute, so its types stay at their defaults. The empty md:edges
    // is still needed, because a program without that element is refused.
    const std::shared_ptr<Model> program = read(
        programFile(units("<md:unit md:id=\"actor_g\" md:type=\"ZEB GmbH Test Gain\" md:name=\"G\" "
                          "md:deviceInstanceName=\"Board\" md:variantName=\"variant\"><md:inVarExprs>"
                          "<md:varExpr md:varname=\"gain\" md:value=\"2.5\"/></md:inVarExprs></md:unit>") +
                    edges("")),
        SerializationIdSession::create());
    EXPECT_FLOAT_EQ(actorNamed(*program, "G")->getInConnector("gain")->read().toFloat(), 2.5f);
}

// One damaged file with the failure it must cause. An empty message or logged text means that this
// part is not checked.
struct FailureCase {
    const char* situation;
    std::string file;
    // Points to a type_info object, which lives until the program ends, so the pointer stays valid
    // however the table is copied.
    const std::type_info* kind;
    std::string message;
    // A line the reader logs at level Error before the exception passes on.
    std::string logged;
};

TEST_F(ModelFileTest, AFileThatCannotBeRestoredFailsWithItsMessageAndLeavesNothingBehind) {
    const auto& parser = typeid(orvogen::ProjectParserException);
    const auto& child = typeid(util::ErrorFetchingChildElementException);
    const auto& attribute = typeid(util::ErrorFetchingAttributeException);
    // Three valid units without edges, so a case that adds a broken edge can fail at that edge
    // only.
    const std::string connected = units(gainUnit + sourceUnit + sinkUnit);
    // The cases follow the reader's path from the containers over the units to the edges. Some use
    // valid parts in the wrong place: the sink as origin has no output "y", and an edge from the
    // source to itself finds no input "a". An empty delay is reported like an absent attribute. In
    // the last case "e1" and "e2" both end at input "a" of the gain, which takes just one edge.
    const std::vector<FailureCase> cases = {
        {"no units", programFile(edges("")), &child, "Error fetching child element 'md:units'.", ""},
        {"no edges", programFile(units(gainUnit)), &child, "Error fetching child element 'md:edges'.", ""},
        {"no edge origin",
         programFile(connected + edges("<md:edge md:id=\"e1\"" + rates +
                                       "><md:to md:unit=\"actor_g\" md:con=\"a\"/></md:edge>")),
         &child, "Error fetching child element 'md:from'.", ""},
        {"no edge destination",
         programFile(connected + edges("<md:edge md:id=\"e1\"" + rates +
                                       "><md:from md:unit=\"actor_s\" md:con=\"y\"/></md:edge>")),
         &child, "Error fetching child element 'md:to'.", ""},
        {"unknown unit type", programFile(units(unit("actor_x", "ZEB GmbH Nothing", "X")) + edges("")),
         &typeid(orvogen::ActorTypeNotRegistered), "Actor type \"ZEB GmbH Nothing\" could not be found!", ""},
        {"device instance gone",
         programFile(units(unit("actor_g", "ZEB GmbH Test Gain", "G",
                                " md:deviceInstanceName=\"Gone\" md:variantName=\"variant\"")) +
                     edges("")),
         &parser, "Could not add unit with name G (unable to resolve variant ID)", ""},
        {"variant gone",
         programFile(units(unit("actor_g", "ZEB GmbH Test Gain", "G",
                                " md:deviceInstanceName=\"Board\" md:variantName=\"other\"")) +
                     edges("")),
         &parser, "Could not add unit with name G (unable to resolve variant ID)", ""},
        {"graph refuses the unit",
         programFile(units(unit("actor_g", "ZEB GmbH Test Gain", "G",
                                " md:deviceInstanceName=\"Board\" md:variantName=\"hungry\"")) +
                     edges("")),
         &parser, "Could not add unit with name G", ""},
        {"dangling type choices",
         programFile(
             units(unit("actor_g", "ZEB GmbH Test Gain", "G",
                        " md:deviceInstanceName=\"Board\" md:variantName=\"variant\" md:utspec=\"nope\"")) +
             edges("")),
         &parser, "Could not resolve specialization ID nope", ""},
        {"type choices that cannot be applied",
         programFile(
             units(unit("actor_g", "ZEB GmbH Test Gain", "G",
                        " md:deviceInstanceName=\"Board\" md:variantName=\"variant\" md:utspec=\"gain_d\"")) +
                 edges(""),
             "<md:utspec md:id=\"gain_d\"><md:spec md:type=\"T\" md:curr=\"double\"/></md:utspec>"),
         &parser, "Unknown type \"double\" chosen for type template \"T\" of actor \"G\"!",
         "Error applying actor type specialization \"gain_d\" to actor \"G\" of type \"ZEB GmbH Test "
         "Gain\"!"},
        {"empty delay",
         programFile(connected +
                     edges(edge(" md:prod=\"1\" md:cons=\"1\" md:delay=\"\"", "actor_s", "actor_g"))),
         &attribute, "Error fetching attribute 'md:delay'.", ""},
        {"no production rate",
         programFile(connected + edges(edge(" md:cons=\"1\" md:delay=\"0\"", "actor_s", "actor_g"))),
         &attribute, "Error fetching attribute 'md:prod'.", ""},
        {"unknown output connector", programFile(connected + edges(edge(rates, "actor_k", "actor_g"))),
         &parser,
         "Unable to determine edge origin for edge \"e1\": actor \"actor_k\" has no output connector named "
         "\"y\"!",
         ""},
        {"unknown input connector", programFile(connected + edges(edge(rates, "actor_s", "actor_s"))),
         &parser,
         "Unable to determine edge destination for \"e1\": actor \"actor_s\" has no input connector named "
         "\"a\"!",
         ""},
        {"edge from a unit never read", programFile(connected + edges(edge(rates, "actor_none", "actor_g"))),
         &parser,
         "Unable to determine edge origin for edge \"e1\": there is no actor \"actor_none\" in this program!",
         ""},
        {"edge into a unit never read", programFile(connected + edges(edge(rates, "actor_s", "actor_none"))),
         &parser,
         "Unable to determine edge destination for \"e1\": there is no actor \"actor_none\" in this program!",
         ""},
        {"graph refuses the edge",
         programFile(connected +
                     edges(edge(rates, "actor_s", "actor_g") + "<md:edge md:id=\"e2\"" + rates +
                           "><md:from md:unit=\"actor_s\" md:con=\"y\"/><md:to md:unit=\"actor_g\" "
                           "md:con=\"a\"/></md:edge>")),
         &typeid(orvogen::SDFInConnectorAlreadyConnected), "", "Error adding edge \"e2\"!"},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.situation);
        const CapturedLog log;
        try {
            read(failure.file, SerializationIdSession::create());
            // Reached only when read() returns, which means that a damaged file was accepted.
            ADD_FAILURE() << "read";
        } catch (const util::Exception& exception) {
            // typeid on the caught reference gives the dynamic type, so an exception of a derived
            // or sibling class does not pass for the expected one.
            EXPECT_EQ(typeid(exception), *failure.kind);
            if (!failure.message.empty()) {
                EXPECT_EQ(exception.what(), failure.message);
            }
        }
        if (!failure.logged.empty()) {
            // Captured complaints begin with their level, so the prefix also checks that the line
            // was logged as an error.
            EXPECT_NE(std::find(log.complaints().begin(), log.complaints().end(), "Error: " + failure.logged),
                      log.complaints().end())
                << testing::PrintToString(log.complaints());
        }
        // Every actor made on the way gave back what it claimed.
        const auto count = [this](const std::string& event) {
            // The device's events are never cleared between cases, so these are running totals.
            // They must balance after each case, and the first case that leaves something claimed
            // is named by the trace.
            return std::count(freshDevice.events.begin(), freshDevice.events.end(), event);
        };
        EXPECT_EQ(count("claim"), count("free"));
        EXPECT_EQ(count("increment variant"), count("decrement variant"));
    }
}

// A project's subprograms are read with one session, which knows the units
// of all of them; an edge still joins only units of its own subprogram.
TEST_F(ModelFileTest, AnEdgeToAUnitOfAnotherSubprogramIsRefused) {
    const auto session = SerializationIdSession::create();
    // The first program is kept in a variable so that its actor is still alive when the session is
    // asked for it at the end.
    const std::shared_ptr<Model> first = read(programFile(units(sourceUnit) + edges("")), session);
    std::string second = programFile(units(gainUnit) + edges(edge(rates, "actor_s", "actor_g")));
    const std::string firstId = "md:id=\"sdfmodel_main\"";
    // Both texts come from programFile() with the same identifier, so the second gets its own;
    // otherwise the two programs would clash in the shared session. The edge then names "actor_s",
    // which the session knows but the second program does not contain.
    second.replace(second.find(firstId), firstId.size(), "md:id=\"sdfmodel_second\"");
    try {
        read(second, session);
        ADD_FAILURE() << "read";
    } catch (const orvogen::ProjectParserException& exception) {
        EXPECT_STREQ(exception.what(),
                     "Unable to determine edge origin for edge \"e1\": there is no actor \"actor_s\" in this "
                     "program!");
    }
    // The refused read must not disturb what the session already holds: "actor_s" still leads to
    // the first program's source.
    EXPECT_EQ(session->getActor(std::string("actor_s")), actorNamed(*first, "S").get());
}

struct StoredRateCase {
    // Kept as text, because some of the values do not fit the integer type they are read into.
    const char* production;
    // Empty when the program is scheduled.
    std::string unschedulable;
    // Empty when the file loads.
    std::string refusal;
};

// A stored rate is read whole; the program it makes is scheduled when its
// period stays within the firings a schedule may hold.
TEST_F(ModelFileTest, AStoredRateIsReadWholeAndItsPeriodBoundedLikeAnyOther) {
    const auto tooMany = [](const char* firings) {
        return "The subprogram \"Main\" cannot be scheduled: one period would take " + std::string(firings) +
               " firings, more than the limit of 1000000 (project setting \"maximumFirings\").";
    };
    // With a consumption of 1 the source fires once and the gain as often as the rate says, so a
    // period takes rate + 1 firings. 999999 gives exactly the limit of 1000000 and is scheduled,
    // while 1000000 gives one too many. 4294967295 is the largest rate that can be read, and its
    // sum of 4294967296 no longer fits 32 bits. The next value is refused as text, and the last
    // one exceeds even 64 bits.
    const std::vector<StoredRateCase> cases = {
        {"0", "",
         "The graph is inconsistent: the edge from \"S\" to \"G\" in subprogram \"Main\" has a production "
         "of 0."},
        {"999999", "", ""},
        {"1000000", tooMany("1000001"), ""},
        {"4294967295", tooMany("4294967296"), ""},
        {"4294967296", "",
         "Attribute md:prod of md:edge holds \"4294967296\", which is outside the range 0 to 4294967295."},
        {"99999999999999999999", "",
         "Attribute md:prod of md:edge holds \"99999999999999999999\", which is outside the range 0 to "
         "4294967295."},
    };
    for (const StoredRateCase& rate : cases) {
        SCOPED_TRACE(rate.production);
        const std::string file = programFile(
            units(gainUnit + sourceUnit) +
            edges(edge(" md:prod=\"" + std::string(rate.production) + "\" md:cons=\"1\" md:delay=\"0\"",
                       "actor_s", "actor_g")));
        try {
            const std::shared_ptr<Model> readBack = read(file, SerializationIdSession::create());
            EXPECT_EQ(readBack->getUnschedulableReason(), rate.unschedulable);
            // The program holds two units either way, so isEmpty() speaks of the schedule here and
            // not of the graph.
            EXPECT_EQ(readBack->isEmpty(), !rate.unschedulable.empty());
            // A file that should have been refused gets this far only by mistake; the check makes
            // that visible where no exception is thrown.
            EXPECT_TRUE(rate.refusal.empty()) << "read";
        } catch (const util::Exception& refused) {
            EXPECT_EQ(refused.what(), rate.refusal);
        }
    }
}

// The largest stored rate into a block that feeds itself one token at a time
// would make a schedule of billions of leaves, one per firing.
TEST_F(ModelFileTest, AHugeRateIntoAFeedbackLoopLeavesTheProgramUnscheduled) {
    // The loop from "y" to "b" has equal rates and leaves the firing counts as they are: one for
    // the source and 4294967295 for the gain. Its single token forces the gain's firings to follow
    // one another. The edge is written out because edge() is fixed to the identifier "e1" and
    // input "a".
    const std::string file = programFile(
        units(gainUnit + sourceUnit) +
        edges(edge(" md:prod=\"4294967295\" md:cons=\"1\" md:delay=\"0\"", "actor_s", "actor_g") +
              "<md:edge md:id=\"e2\" md:prod=\"1\" md:cons=\"1\" md:delay=\"1\"><md:from md:unit=\"actor_g\" "
              "md:con=\"y\"/><md:to md:unit=\"actor_g\" md:con=\"b\"/></md:edge>"));
    // Reading must succeed without an exception; the excessive period is reported through the
    // reason and not by refusing the file.
    const std::shared_ptr<Model> readBack = read(file, SerializationIdSession::create());
    EXPECT_TRUE(readBack->isEmpty());
    EXPECT_EQ(readBack->getUnschedulableReason(), "The subprogram \"Main\" cannot be scheduled: one period "
                                                  "would take 4294967296 firings, more than the "
                                                  "limit of 1000000 (project setting \"maximumFirings\").");
}

// Containers holding a single child without surrounding text are read whole.
TEST_F(ModelFileTest, ASingleChildWithoutWhitespaceIsRead) {
    // The helpers join elements without white space, so the only child node of md:edges is the
    // md:edge itself. A reader that expects text nodes around it would miss the edge.
    const std::string file =
        programFile(units(gainUnit + sourceUnit) +
                    edges(edge(" md:prod=\"1\" md:cons=\"1\" md:delay=\"2\"", "actor_s", "actor_g")));
    const std::shared_ptr<Model> readBack = read(file, SerializationIdSession::create());
    const auto& g = readBack->getSDFGraph()->getGraph();
    // The assertion also guards the next line, which dereferences the first edge and needs one to
    // exist. The delay of 2 shows that the edge's attributes were read too.
    ASSERT_EQ(boost::num_edges(g), 1u);
    EXPECT_EQ(readBack->getSDFGraph()->getDelay(*boost::edges(g).first), 2u);
}

} // namespace
