/*
 * Checks the XML that a device type is written to, by writing it, reading it again and comparing.
 * The fixture builds the root element by hand, lets the generator fill it and saves the result in
 * a temporary directory that lives for one test. The tests then look at the saved file through
 * xmllint, as a DOM tree, or by loading it through a second registry. Loading it back needs
 * module.xml in the same directory first, and the file must be complete before either reader opens
 * it.
 */
#include "DeviceTestSupport.h"
#include "orvogen/device/gen/XMLGenerator.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/model/XmlReading.h"
#include "orvogen/sdf/ActorTypeSpecializationDescriptor.h"
#include "orvogen/sdf/ActorVariantDescriptor.h"
#include "util/DOMUtil.h"

#include <array>
#include <cstdio>
#include <map>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

namespace {

using namespace device_testing;
using orvogen::device::model::DeviceType;
using orvogen::device::model::DeviceTypeRegistry;

// The canonical form libxml2 gives a file.
std::string canonicalForm(const std::filesystem::path& file) {
    // The redirect of stderr puts xmllint's own messages into the result, so a file it cannot
    // parse shows up as readable error text when this string is streamed into a failed
    // expectation.
    std::string output;
    FILE* pipe = popen(("xmllint --c14n '" + file.string() + "' 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    // The loop ends when fread returns 0 at the end of the pipe. Appending just the bytes read
    // matters for the last block: 5000 bytes of output arrive as 4096 and then 904, and the rest
    // of the buffer still holds old data.
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    // The pipe is drained before it is closed, so xmllint can finish writing instead of failing on
    // a closed pipe.
    pclose(pipe);
    return output;
}

// The answer is the exit status of the shell command, so a missing xmllint or an unreadable schema
// counts as invalid too. The output is thrown away, which is why callers stream canonicalForm of
// the same file to show what was refused.
bool validAgainstDeviceSchema(const std::filesystem::path& file) {
    const std::string command = "xmllint --noout --schema '" +
                                (installedData() / "schemas/device.xsd").string() + "' '" + file.string() +
                                "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Each test gets a fresh instance and so a directory of its own, which lets tests reuse file names
// such as board.xml without meeting each other's files.
class DeviceTypeWriterTest : public DeviceTest {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal. The finished name is copied into m_directory before the
        // array goes out of scope.
        char pattern[] = "/tmp/device-writer-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_directory = pattern;
    }
    // Removes the directory with whatever the test has written or copied into it, so tests need no
    // cleanup of their own, even when an assertion ends them early.
    void TearDown() override { std::filesystem::remove_all(m_directory); }

    // Writes the type as the project writer embeds it: the caller's element
    // with dev:id and dev:toplevel, the writer filling in the rest.
    std::filesystem::path write(const std::shared_ptr<DeviceType>& type, const std::string& name) {
        // Maps a vocabulary's short name to its namespace URI, so that the root element and its
        // prefix declarations take the URIs from the same place.
        const auto ns = [](const char* vocabulary) {
            return util::XmlString(util::vocabularyNamespace(vocabulary));
        };
        // The document belongs to this function until release() below. Its root is created along
        // with it and must not be used after that call.
        xercesc::DOMDocument* document = m_serializer.getDOMImplementation()->createDocument(
            ns("device"), util::XmlString("dev:device"), nullptr);
        xercesc::DOMElement* root = document->getDocumentElement();
        const util::XmlString xmlns("http://www.w3.org/2000/xmlns/");
        // The generator works below a root that already exists, so the prefixes used by the nested
        // elements are declared here, on the root. The dev prefix is not in the list because the
        // root's own qualified name carries it.
        const std::pair<const char*, const char*> prefixes[] = {
            {"xmlns:md", "model"}, {"xmlns:var", "variable"}, {"xmlns:plugin", "plugin"}};
        for (const auto& [prefix, vocabulary] : prefixes)
            root->setAttributeNS(xmlns, util::XmlString(prefix), ns(vocabulary));
        root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"),
                             util::XmlString("http://www.w3.org/2001/XMLSchema-instance"));
        root->setAttributeNS(util::XmlString("http://www.w3.org/2001/XMLSchema-instance"),
                             util::XmlString("xsi:schemaLocation"),
                             util::XmlString(util::vocabularySchemaLocation("device")));
        root->setAttributeNS(ns("device"), util::XmlString("dev:id"), type->getXmlId());
        // The attribute is written for a top-level type alone; for other types it is left out
        // rather than set to false.
        if (type->isTopLevel())
            root->setAttributeNS(ns("device"), util::XmlString("dev:toplevel"), util::XmlString("true"));
        // The generator starts from the root, and acceptGenerator makes the type drive it. Saving
        // has to wait until that call has returned, as the document is still being filled before.
        orvogen::device::gen::XMLGenerator writer(root);
        type->acceptGenerator(writer);
        const std::filesystem::path file = m_directory / name;
        m_serializer.save(document, file);
        document->release();
        return file;
    }

    // The type described in `directory`, read and resolved by a registry of its own.
    std::shared_ptr<DeviceType> load(DeviceTypeRegistry& registry, const std::filesystem::path& directory,
                                     const char* id) {
        // Loads whatever descriptions the directory holds at this moment, not just the one asked
        // for, so the files have to be in place first. Callers assert the result before using it.
        registry.loadDeviceTypes(directory);
        return registry.getByXmlId(util::XmlString(id));
    }

    // The container's in-order iterators lead to its entries, hence the double dereference. The
    // names come in the container's own order, so a test can tell button, analog from the
    // alphabetical analog, button.
    static std::vector<std::string> variableNames(const DeviceType::VariableTypeContainer& variables) {
        std::vector<std::string> names;
        for (auto entry = variables.beginInOrder(); entry != variables.endInOrder(); ++entry)
            names.push_back((*entry)->first);
        return names;
    }

    std::filesystem::path m_directory;
    util::XmlSerializer m_serializer;
};

// Written, read back by the device type reader and written again, a type
// gives the same description, which the schema accepts.
TEST_F(DeviceTypeWriterTest, AWrittenTypeIsReadBackAsAnEqualType) {
    // The original and the type read back come from two registries, so the second one is built
    // from the written file and cannot be the first object found again.
    DeviceTypeRegistry installed;
    const auto original = load(installed, testData() / "writer", "WriterBoard");
    ASSERT_TRUE(original);
    const std::filesystem::path first = write(original, "first.xml");
    EXPECT_TRUE(validAgainstDeviceSchema(first)) << canonicalForm(first);

    // The written description refers to WriterModule instead of containing it, so the module's
    // description has to lie beside first.xml before the directory is loaded.
    std::filesystem::copy_file(testData() / "writer/module.xml", m_directory / "module.xml");
    DeviceTypeRegistry registry;
    const auto readBack = load(registry, m_directory, "WriterBoard");
    ASSERT_TRUE(readBack);
    // Written after the load on purpose: second.xml describes WriterBoard again, and the registry
    // should meet that identifier once.
    const std::filesystem::path second = write(readBack, "second.xml");
    // Canonical XML evens out attribute order and quoting, so a difference here is one of content
    // or of element order.
    EXPECT_EQ(canonicalForm(first), canonicalForm(second));

    // Equal files alone do not prove that nothing was lost. If the writer dropped the default
    // value -7, both files would lack it and still match, so the values are checked on the type
    // itself from here on.
    EXPECT_TRUE(readBack->isTopLevel());
    EXPECT_EQ(variableNames(readBack->inputs()), (std::vector<std::string>{"button", "analog"}));
    EXPECT_EQ(readBack->getInput("analog")->getDefaultValue().toInt(), -7);
    const auto led = readBack->getOutput("led");
    EXPECT_EQ(led->m_accessMode, orvogen::model::VariableType::ReadOnly);
    EXPECT_TRUE(led->m_hidden);
    EXPECT_TRUE(led->getDefaultValue().toBool());
    EXPECT_FLOAT_EQ(readBack->getConfigVar("rate")->getDefaultValue().toFloat(), 2.5f);
    ASSERT_EQ(readBack->getProvidedResources().size(), 2u);
    EXPECT_EQ(readBack->getProvidedResources()[0]->getQuantity(), 2);

    // An entry's value is a pair: first the sub-device's type, then the identifier of the type it
    // refers to. Display is checked through the first half, slot1 through the second.
    const auto& subdevices = readBack->getSubdevices();
    const auto display = subdevices.find(util::XmlString("Display"));
    ASSERT_NE(display, subdevices.end());
    EXPECT_TRUE(display->second.first->isTopLevel());
    EXPECT_EQ(display->second.first->getActorVariants().size(), 2u);
    const auto module = subdevices.find(util::XmlString("slot1"));
    ASSERT_NE(module, subdevices.end());
    EXPECT_EQ(module->second.second, util::XmlString("WriterModule"));

    // Variants are keyed by program and name. Those of a device type belong to no program, so the
    // first half of the key is null.
    const auto adder = readBack->getActorVariants().find({nullptr, util::XmlString("Adder")});
    ASSERT_NE(adder, readBack->getActorVariants().end());
    EXPECT_EQ(adder->second->getInConnectorValues().at("summand2"), util::XmlString("3"));
    EXPECT_EQ(adder->second->getResourceRequirements().count(util::XmlString("PA0")), 1u);
    EXPECT_EQ(readBack->getPluginInfo()->getPluginLibraryName(util::XmlString("simulation")),
              util::XmlString("device_test_plugin"));
    EXPECT_EQ(readBack->getGuiInfo().m_name, util::XmlString("Writer board"));
    EXPECT_EQ(readBack->getGuiInfo().m_iconFile, util::XmlString("board.png"));
}

// The names of the element children, in order.
std::vector<std::string> childNames(const xercesc::DOMElement* element) {
    std::vector<std::string> names;
    for (const auto* child : orvogen::model::xml::childElements(element))
        names.push_back(orvogen::model::xml::nameOf(child));
    return names;
}

// A sub-device written in full is followed by the rest of its enclosing
// type, not by the rest of the sub-device list.
TEST_F(DeviceTypeWriterTest, TheTopTypesSectionsFollowItsSubdevicesInOrder) {
    DeviceTypeRegistry installed;
    const auto original = load(installed, testData() / "writer", "WriterBoard");
    ASSERT_TRUE(original);
    xercesc::DOMDocument* document = m_serializer.load(write(original, "board.xml"), true);
    // A DOM document is given back through release() and not delete, so the pointer carries its
    // own deleter. It also covers the early return of a failed assertion.
    const std::shared_ptr<xercesc::DOMDocument> owned(document,
                                                      [](xercesc::DOMDocument* d) { d->release(); });
    const xercesc::DOMElement* root = document->getDocumentElement();
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(
        childNames(root),
        (std::vector<std::string>{"dev:inputs", "dev:outputs", "dev:state", "dev:config", "dev:subdevices",
                                  "dev:provides", "dev:utspecs", "dev:units", "dev:plugins", "dev:guiinfo"}));
    const auto* subdevices = util::DOMUtil::getUniqueChildElementByName(root, "dev:subdevices", true, false);
    // Both ways of holding a sub-device occur here: one is described in place as dev:device, the
    // other is named by a dev:deviceref.
    EXPECT_EQ(childNames(subdevices), (std::vector<std::string>{"dev:device", "dev:deviceref"}));
    // A nested type writes no type-choice list of its own.
    const auto* display = util::DOMUtil::getUniqueChildElementByName(subdevices, "dev:device", true, false);
    EXPECT_EQ(childNames(display),
              (std::vector<std::string>{"dev:inputs", "dev:outputs", "dev:state", "dev:config",
                                        "dev:subdevices", "dev:provides", "dev:units", "dev:guiinfo"}));
}

// The choices of a type choice list as "template=type", in document order.
std::vector<std::string> choicesOf(const xercesc::DOMElement* list) {
    // A choice is put into one string, such as D=double, so that a whole list can be compared at
    // once and is readable when the comparison fails.
    std::vector<std::string> choices;
    for (const auto* spec : orvogen::model::xml::childElements(list))
        choices.push_back(orvogen::model::xml::attribute(spec, "md:type").toStdString() + "=" +
                          orvogen::model::xml::attribute(spec, "md:curr").toStdString());
    return choices;
}

// A unit of the top type and one of a sub-device described with it choose
// the same types: the description lists the choice once, under the identifier
// both units name, the schema accepts it, and read back both units choose so.
TEST_F(DeviceTypeWriterTest, TheTypeChoicesOfUnitsAreListedOnceUnderTheTopTypeAndReadBack) {
    DeviceTypeRegistry installed;
    const auto original = load(installed, testData() / "writer", "WriterBoard");
    ASSERT_TRUE(original);
    const std::filesystem::path file = write(original, "board.xml");
    EXPECT_TRUE(validAgainstDeviceSchema(file)) << canonicalForm(file);
    xercesc::DOMDocument* document = m_serializer.load(file, true);
    const std::shared_ptr<xercesc::DOMDocument> owned(document,
                                                      [](xercesc::DOMDocument* d) { d->release(); });
    const auto* list = util::DOMUtil::getUniqueChildElementByName(document->getDocumentElement(),
                                                                  "dev:utspecs", true, false);
    const auto lists = orvogen::model::xml::childElements(list);
    // One list although two units make the choice. The assertion stops the test here because
    // lists.front() needs an element.
    ASSERT_EQ(lists.size(), 1u);
    // The identifier is made up of the unit type's name and the chosen types, double for D and
    // int32 for S, so equal choices lead to the same identifier.
    const util::XmlString id("ZEB_GmbH_Type_Cast_double_int32");
    EXPECT_EQ(orvogen::model::xml::attribute(lists.front(), "md:id"), id);
    EXPECT_EQ(choicesOf(lists.front()), (std::vector<std::string>{"D=double", "S=int32"}));

    std::map<std::string, std::string> named;
    // Searches the whole document and so finds the units of Display as well as those of the board.
    // The unit names differ between the two, so no entry of the map overwrites another.
    const xercesc::DOMNodeList* units = document->getElementsByTagName(util::XmlString("dev:unit"));
    for (XMLSize_t index = 0; index < units->getLength(); ++index) {
        // The list returned by getElementsByTagName holds elements only, which is what makes the
        // downcast valid.
        const auto* unit = static_cast<const xercesc::DOMElement*>(units->item(index));
        named[orvogen::model::xml::attribute(unit, "dev:name").toStdString()] =
            orvogen::model::xml::attribute(unit, "dev:utspec").toStdString();
    }
    // Units that choose no types are expected with an empty string, so a reference written where
    // none belongs would also be noticed.
    EXPECT_EQ(named, (std::map<std::string, std::string>{{"Adder", ""},
                                                         {"Cast", id.toStdString()},
                                                         {"Display Adder", ""},
                                                         {"Display Cast", id.toStdString()},
                                                         {"Plain", ""}}));

    // Read back, both units make the choice again.
    std::filesystem::copy_file(testData() / "writer/module.xml", m_directory / "module.xml");
    DeviceTypeRegistry registry;
    const auto readBack = load(registry, m_directory, "WriterBoard");
    ASSERT_TRUE(readBack);
    const auto display = readBack->getSubdevices().find(util::XmlString("Display"))->second.first;
    // Both pairs deduce to a shared pointer and a const char*, which gives the braced list the
    // single element type it needs.
    for (const auto& [owner, name] : {std::pair{readBack, "Cast"}, std::pair{display, "Display Cast"}}) {
        const auto variant = owner->getActorVariants().find({nullptr, util::XmlString(name)});
        ASSERT_NE(variant, owner->getActorVariants().end()) << name;
        ASSERT_TRUE(variant->second->getTypeChoices()) << name;
        const auto& container = variant->second->getTypeChoices()->getContainer();
        // Copying into an ordered map makes the comparison independent of the order in which the
        // container holds D and S.
        EXPECT_EQ(
            (std::map<util::XmlString, util::XmlString>(container.begin(), container.end())),
            (std::map<util::XmlString, util::XmlString>{{util::XmlString("D"), util::XmlString("double")},
                                                        {util::XmlString("S"), util::XmlString("int32")}}))
            << name;
    }
}

// The lambda writes a type, loads the file again and returns the names of the children of
// dev:description. It returns strings rather than elements because the document is released when
// the lambda ends.
TEST_F(DeviceTypeWriterTest, ADescriptionHoldsOnlyWhatIsSetInTheOrderIconNameDetailed) {
    const std::shared_ptr<DeviceType> bare = DeviceType::create(util::XmlString("Bare"), {}, {});
    const auto described = [this](const std::shared_ptr<DeviceType>& type, const char* name) {
        xercesc::DOMDocument* document = m_serializer.load(write(type, name), true);
        const std::shared_ptr<xercesc::DOMDocument> owned(document,
                                                          [](xercesc::DOMDocument* d) { d->release(); });
        const xercesc::DOMElement* root = document->getDocumentElement();
        EXPECT_FALSE(util::DOMUtil::hasChildElementByName(root, "dev:plugins", false));
        const auto* gui = util::DOMUtil::getUniqueChildElementByName(root, "dev:guiinfo", true, false);
        return childNames(util::DOMUtil::getUniqueChildElementByName(gui, "dev:description", true, false));
    };
    EXPECT_TRUE(described(bare, "bare.xml").empty());

    // The fields are set as name, detailed text, icon, but expected as icon, name, detailed: the
    // order in the file comes from the writer and not from the order of assignment.
    bare->getGuiInfo().m_name = util::XmlString("Named");
    bare->getGuiInfo().m_detailedDescription = util::XmlString("Longer text");
    bare->getGuiInfo().m_iconFile = util::XmlString("bare.png");
    EXPECT_EQ(described(bare, "full.xml"),
              (std::vector<std::string>{"dev:icon", "dev:name", "dev:detailed"}));
}

} // namespace
