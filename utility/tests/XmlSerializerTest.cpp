/*
 * Loads and saves XML documents and checks the results together with the texts of the failures.
 * For a load, a helper typically builds the text, the fixture writes it to the test's temporary
 * directory and loads it, and the outcome comes back as a string: the exception's message or
 * "loaded". Saves start from a document built through the DOM, which the test must release; after
 * a failed save the previous file must be unchanged. Schema search paths are added to the
 * serializer's class and not to one object, so tests that add one use namespaces and file names of
 * their own.
 */
#include "util/XmlSerializer.h"

#include "XmlTestSupport.h"
#include "testing/SmallFileSystem.h"
#include "testing/Utf8FileNames.h"
#include "util/DOMEntityResolver.h"
#include "util/Exception.h"
#include "util/XmlString.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <xercesc/dom/DOM.hpp>

namespace {

using namespace xml_testing;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const XMLCh* xsiNamespace = u"http://www.w3.org/2001/XMLSchema-instance";

// The content goes inside a root kv:item whose key is "root". The XML declaration fills the first
// line and the root starts on the second; helpers that insert a DOCTYPE and the test of error
// positions rely on this.
std::string kvDocument(const std::string& content) {
    return document("keyvalue", "kv", "item", R"( kv:key="root")", content);
}

class XmlSerializerTest : public ::testing::Test {
protected:
    void SetUp() override { useSchemaDirectory(); }

    // The name is joined to the test's own directory, and a later call with the same name replaces
    // the text, as repeated loads of doc.xml do.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = m_directory.path() / name;
        writeFile(file, text);
        return file;
    }

    // The reason the load of the text failed, or "loaded".
    std::string loadFailure(const std::string& text) { return fileLoadFailure(write("doc.xml", text)); }

    std::string fileLoadFailure(const std::filesystem::path& file) {
        try {
            // With true the document belongs to the caller, who must release it; with false the
            // parser keeps it until releaseDocuments(). Here only the outcome matters, so it is
            // released at once.
            m_serializer.load(file, true)->release();
            return "loaded";
        } catch (const util::ErrorLoadingXmlFileException& exception) {
            return exception.what();
        }
    }

    // Builds a root item with one inner item, without whitespace between them, so the root's first
    // child is that inner item. The caller must release the document.
    xercesc::DOMDocument* newKvDocument() {
        const util::XmlString ns(util::vocabularyNamespace("keyvalue"));
        xercesc::DOMDocument* document =
            m_serializer.getDOMImplementation()->createDocument(ns, u"kv:item", nullptr);
        xercesc::DOMElement* root = document->getDocumentElement();
        // The namespace declarations are set as ordinary attributes, so that the saved text
        // carries them along with the schema location and can be validated when it is read again.
        root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:kv", ns);
        root->setAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns:xsi", xsiNamespace);
        root->setAttributeNS(xsiNamespace, u"xsi:schemaLocation",
                             util::XmlString(util::vocabularySchemaLocation("keyvalue")));
        xercesc::DOMElement* child = document->createElementNS(ns, u"kv:item");
        child->setAttributeNS(ns, u"kv:key", u"colour");
        // The one character outside ASCII shows the encoding: U+00FC must be saved as the two
        // UTF-8 bytes C3 BC.
        child->setAttributeNS(ns, u"kv:value", u"gr\u00fcn");
        root->appendChild(child);
        return document;
    }

    // Declared before the serializer and therefore destroyed after it. Each test gets a new
    // directory, so counting its entries finds what that test alone left there.
    TemporaryDirectory m_directory;
    util::XmlSerializer m_serializer;
};

TEST_F(XmlSerializerTest, SavedDocumentsHaveBomDeclarationIndentationAndValidate) {
    xercesc::DOMDocument* document = newKvDocument();
    const std::filesystem::path file = m_directory.path() / "saved.xml";
    m_serializer.save(document, file);
    // Saving leaves the document usable, so the same one is written twice: the bytes in memory
    // must equal those of the file, the byte order mark included.
    const zeb::core::memory::ByteArray inMemory = m_serializer.saveToMem(document);
    document->release();

    const std::string text = readFile(file);
    EXPECT_THAT(text, StartsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\""));
    EXPECT_THAT(text, HasSubstr("\n  <kv:item kv:key=\"colour\" kv:value=\"gr\xC3\xBCn\"/>"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(inMemory.data()), inMemory.size()), text);
    // A second, independent validator reads the saved file, so a mistake shared by the
    // serializer's writing and reading would still show.
    EXPECT_TRUE(xmllintAccepts(schemaDirectory() / "keyvalue.xsd", file));

    xercesc::DOMDocument* reloaded = m_serializer.load(file, true);
    // The search covers descendants and not the element it starts from, so item 0 is the inner
    // item although the root has the same name.
    const xercesc::DOMElement* child = static_cast<const xercesc::DOMElement*>(
        reloaded->getDocumentElement()->getElementsByTagName(u"kv:item")->item(0));
    EXPECT_EQ(util::XmlString(child->getAttribute(u"kv:value")).toStdString(), "gr\xC3\xBCn");
    reloaded->release();
}

TEST_F(XmlSerializerTest, DocumentsFromMemoryLoad) {
    const std::string text = kvDocument(R"(<kv:item kv:key="a"/>)");
    const zeb::core::memory::ByteArray bytes(text.data(), text.size());
    xercesc::DOMDocument* document = m_serializer.loadFromMem(bytes, true, "memory.xml");
    EXPECT_EQ(document->getDocumentElement()->getChildElementCount(), 1u);
    document->release();
}

TEST_F(XmlSerializerTest, DocumentsKeptByTheParserStayUntilReleased) {
    const std::string text = kvDocument("");
    xercesc::DOMDocument* document = m_serializer.loadFromMem(text.data(), text.size(), false, "kept.xml");
    EXPECT_TRUE(util::XmlString(u"kv:item") == document->getDocumentElement()->getTagName());
    // The document belongs to the parser here, so the test does not release it itself. The pointer
    // must not be used after this call.
    m_serializer.releaseDocuments();
}

TEST_F(XmlSerializerTest, CommentsAreLeftOutAndWhitespaceKept) {
    xercesc::DOMDocument* document =
        m_serializer.load(write("doc.xml", kvDocument("<!-- a -->\n <kv:item/>")), true);
    const xercesc::DOMNode* first = document->getDocumentElement()->getFirstChild();
    ASSERT_NE(first, nullptr);
    // The dropped comment leaves no node: the line break and space behind it become the first
    // child, and the element follows directly.
    EXPECT_EQ(first->getNodeType(), xercesc::DOMNode::TEXT_NODE);
    EXPECT_EQ(first->getNextSibling()->getNodeType(), xercesc::DOMNode::ELEMENT_NODE);
    document->release();
}

TEST_F(XmlSerializerTest, InvalidDocumentsFailWithTheParserMessages) {
    const std::filesystem::path file = m_directory.path() / "doc.xml";
    // The element is well-formed but not in the schema, which gives an error. It stands in the
    // root's line, the second of the text. The unfinished tag below is not well-formed and gives a
    // fatal error instead.
    EXPECT_THAT(loadFailure(kvDocument("<kv:entry/>")),
                StartsWith("Failed to load file \"" + file.string() + "\".\nError at file \"" +
                           file.string() + "\", line 2, column "));
    EXPECT_THAT(loadFailure("<kv:item"), HasSubstr("Fatal error at file"));
}

TEST_F(XmlSerializerTest, AWarningAloneFailsTheLoad) {
    // Valid against the schema; the parser only warns that the declared encoding
    // is not the one it reads.
    std::string text = kvDocument("");
    // The first match is the encoding named in the XML declaration. Only the name changes; the
    // bytes stay UTF-8, so the two contradict each other.
    text.replace(text.find("UTF-8"), 5, "UTF-16");
    const std::string failure = loadFailure(text);
    EXPECT_THAT(failure, HasSubstr("\nWarning at file \""));
    EXPECT_THAT(failure, HasSubstr("encoding 'UTF-16' from XML declaration or manually set contradicts the "
                                   "auto-sensed encoding"));
    // Had an error come along with the warning, the load would fail anyway and prove nothing about
    // warnings.
    EXPECT_THAT(failure, Not(HasSubstr("Error")));
}

TEST_F(XmlSerializerTest, EachFailureReportsOnlyItsOwnMessages) {
    EXPECT_THAT(loadFailure(kvDocument("<kv:first/>")), HasSubstr("kv:first"));
    // The same serializer loads all three documents, so messages kept from the first failure would
    // show up in the second, or make the valid document at the end fail.
    const std::string second = loadFailure(kvDocument("<kv:second/>"));
    EXPECT_THAT(second, HasSubstr("kv:second"));
    EXPECT_THAT(second, Not(HasSubstr("kv:first")));
    EXPECT_EQ(loadFailure(kvDocument("")), "loaded");
}

TEST_F(XmlSerializerTest, AMissingFileIsNamedInTheFirstLine) {
    const std::filesystem::path missing = m_directory.path() / "missing.xml";
    try {
        m_serializer.load(missing, true);
        FAIL() << "loaded a missing file";
    } catch (const util::ErrorLoadingXmlFileException& exception) {
        EXPECT_THAT(exception.what(), StartsWith("Failed to load file \"" + missing.string() + "\".\n"));
    }
}

// Linux file names are arbitrary bytes; one that is not valid in the encoding of
// 8-bit text fails its load like any other file that cannot be read.
TEST_F(XmlSerializerTest, AFileNameNotValidInTheEncodingFailsTheLoad) {
    const testing_support::Utf8Transcoder utf8;
    // The byte E9 opens a sequence of three bytes in UTF-8, but a full stop follows it, so the
    // name cannot be decoded. The expected message shows the byte as the four characters \xE9.
    const std::filesystem::path file = write("caf\xe9.xml", kvDocument(""));
    EXPECT_EQ(fileLoadFailure(file),
              testing_support::loadFailureOfName(file, m_directory.path() / "caf\\xE9.xml"));
}

// Schemas and entities outside the schema directory are never read, whatever
// path or URL a document gives: a permissive schema placed outside would
// make these documents valid.
TEST_F(XmlSerializerTest, DocumentsCannotMakeTheParserReadOutsideTheSchemaDirectory) {
    const std::filesystem::path outside = m_directory.path() / "outside";
    std::filesystem::create_directory(outside);
    writeFile(outside / "keyvalue.xsd",
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" +
                  util::vocabularyNamespace("keyvalue") + "\"><xs:element name=\"evil\"/></xs:schema>");
    // Seen from the schema directory, this path climbs out through its parents and down to the
    // other schema, so it would find the file if such steps were followed.
    const std::string relative =
        std::filesystem::relative(outside, schemaDirectory()).string() + "/keyvalue.xsd";
    // The same file is named as an absolute path, as a file URL and as a relative path.
    for (const std::string& location :
         {(outside / "keyvalue.xsd").string(), "file://" + (outside / "keyvalue.xsd").string(), relative}) {
        std::string text = document("keyvalue", "kv", "evil", "", "");
        const std::string named = util::vocabularySchemaLocation("keyvalue");
        // A schema location is a pair of namespace and place. The namespace stays the right one,
        // so only the place decides whether the schema is read.
        text.replace(text.find(named), named.size(), util::vocabularyNamespace("keyvalue") + " " + location);
        // The outside schema does declare "evil"; that the declaration is missing shows that the
        // schema was not used.
        EXPECT_THAT(loadFailure(text), HasSubstr("no declaration found for element 'kv:evil'")) << location;
    }

    // Read, the entity would make the document valid; its declaration is refused
    // before anything is read.
    writeFile(outside / "item.xml", R"(<kv:item kv:key="inner"/>)");
    std::string entity = kvDocument("&item;");
    // A document type declaration must stand between the XML declaration and the root, which is
    // just after the first line break.
    entity.insert(entity.find('\n') + 1, "<!DOCTYPE kv:item [ <!ENTITY item SYSTEM \"" +
                                             (outside / "item.xml").string() + "\"> ]>\n");
    EXPECT_THAT(loadFailure(entity),
                HasSubstr("a document type declaration (<!DOCTYPE ...>) is not allowed"));
}

// The text with a document type declaration holding `declarations` after its
// XML declaration.
std::string withDoctype(std::string text, const std::string& declarations) {
    text.insert(text.find('\n') + 1, "<!DOCTYPE kv:item [" + declarations + "]>\n");
    return text;
}

// Ten levels of entities, each ten references to the one below: 10^10 copies.
std::string nestedEntities() {
    std::string declarations = "<!ENTITY lol0 \"lol\">";
    // lol1 is declared as ten references to lol0, lol2 as ten to lol1, and so on up to lol9, which
    // the content names once.
    for (int level = 1; level < 10; ++level) {
        declarations += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            declarations += "&lol" + std::to_string(level - 1) + ";";
        declarations += "\">";
    }
    return withDoctype(kvDocument("&lol9;"), declarations);
}

// The text itself has about 200000 characters: 100000 in the entity and 20000 references of five
// characters each. Expanded, it would have 20000 * 100000 = 2 * 10^9.
std::string oneEntityManyTimes() {
    std::string references;
    for (int copy = 0; copy < 20000; ++copy)
        references += "&big;";
    return withDoctype(kvDocument(references), "<!ENTITY big \"" + std::string(100000, 'x') + "\">");
}

// `levels` elements named `name`, each inside the one before, in a root item.
std::string nested(std::size_t levels, const std::string& name, const std::string& attributes = "") {
    std::string content;
    // All start tags come first and all end tags last, so each element holds the next. The root
    // adds one level: 255 here makes a depth of 256.
    for (std::size_t level = 0; level < levels; ++level)
        content += "<" + name + attributes + ">";
    for (std::size_t level = 0; level < levels; ++level)
        content += "</" + name + ">";
    return kvDocument(content);
}

// A root item with `count` attributes: its own four, then `further(index)` for the rest.
std::string withAttributes(std::size_t count, std::string (*further)(std::size_t)) {
    // The other three are the declarations of the kv and xsi prefixes and the schema location.
    // With a count of 257 the loop runs from 4 to 256 and adds 253, which makes 257 in all.
    std::string attributes = R"( kv:key="root")";
    for (std::size_t index = 4; index < count; ++index)
        attributes += further(index);
    return document("keyvalue", "kv", "item", attributes, "");
}

// The index makes each name different, because a repeated attribute name would make the document
// malformed before its number mattered.
std::string plainAttribute(std::size_t index) {
    return " a" + std::to_string(index) + "=\"v\"";
}

// Declarations are attributes the schema does not check.
std::string namespaceDeclaration(std::size_t index) {
    return " xmlns:p" + std::to_string(index) + "=\"urn:p\"";
}

// A root item with one inner item whose two attributes hold `characters` characters.
std::string attributeText(std::size_t characters) {
    // The key holds one character and the value the rest, so the bound must apply to the sum over
    // an element's attributes and not to each one. The count must be at least 1, or the
    // subtraction wraps around.
    return kvDocument(R"(<kv:item kv:key="k" kv:value=")" + std::string(characters - 1, 'v') + R"("/>)");
}

// A document, made only for the test that reads it.
struct DocumentCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits, and must
    // be unique within its suite.
    const char* title;
    // A function and not a string, because the cases are created for the whole program before the
    // first test runs, and some of the texts are very large.
    std::function<std::string()> text;
    // A part of the expected message; empty where the document must load.
    const char* why;
};

// Googletest finds this function by its argument type and uses it to print the parameter; without
// it, the bytes of the struct would appear in the output.
void PrintTo(const DocumentCase& c, std::ostream* os) {
    *os << c.title;
}

std::string caseTitle(const ::testing::TestParamInfo<DocumentCase>& info) {
    return info.param.title;
}

// The fixture already derives from the test class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class HostileDocument : public XmlSerializerTest, public ::testing::WithParamInterface<DocumentCase> {};

// Each would keep the parser busy for minutes or overflow the stack of a reader;
// it is refused while it is read, saying why.
TEST_P(HostileDocument, IsRefusedSayingWhy) {
    EXPECT_THAT(loadFailure(GetParam().text()), HasSubstr(GetParam().why));
}

// These texts are parts of the full message, which also names the file. The last three spell out
// the bounds, so a changed bound needs a change here and in the cases below.
const char* const doctypeRefused = "a document type declaration (<!DOCTYPE ...>) is not allowed";
const char* const tooDeep = "elements nested deeper than 256 levels are not allowed";
const char* const tooManyAttributes = "element \"kv:item\" has more than 256 attributes";
const char* const tooMuchText = "the attributes of element \"kv:item\" hold more than 1048576 characters";

// OneMoreDeclaration and LongAttributes lie one above their bounds, at 257 attributes and 1048577
// characters; the others lie far beyond. DeepUndeclaredElements uses an element the schema does
// not know, so the depth must be reported even where the document is invalid as well.
INSTANTIATE_TEST_SUITE_P(
    XmlSerializer, HostileDocument,
    ::testing::Values(
        DocumentCase{"NestedEntities", nestedEntities, doctypeRefused},
        DocumentCase{"OneEntityManyTimes", oneEntityManyTimes, doctypeRefused},
        DocumentCase{"DeepItems", [] { return nested(10000, "kv:item", R"( kv:key="k")"); }, tooDeep},
        DocumentCase{"DeepUndeclaredElements", [] { return nested(100000, "a"); }, tooDeep},
        DocumentCase{"ManyAttributes", [] { return withAttributes(50000, plainAttribute); },
                     tooManyAttributes},
        DocumentCase{"OneMoreDeclaration", [] { return withAttributes(257, namespaceDeclaration); },
                     tooManyAttributes},
        DocumentCase{"LongAttributes", [] { return attributeText(1048577); }, tooMuchText}),
    caseTitle);

class DocumentAtABound : public XmlSerializerTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentAtABound, Loads) {
    EXPECT_EQ(loadFailure(GetParam().text()), "loaded");
}

// The largest documents still accepted: 255 items inside the root make 256 levels, then 256
// attributes and 1048576 characters. Together with the cases just above the bounds they fix the
// attribute limits to the exact number.
INSTANTIATE_TEST_SUITE_P(
    XmlSerializer, DocumentAtABound,
    ::testing::Values(DocumentCase{"Deepest", [] { return nested(255, "kv:item", R"( kv:key="k")"); }, ""},
                      DocumentCase{"MostAttributes", [] { return withAttributes(256, namespaceDeclaration); },
                                   ""},
                      DocumentCase{"MostAttributeText", [] { return attributeText(1048576); }, ""}),
    caseTitle);

TEST_F(XmlSerializerTest, AFailedWriteLeavesThePreviousFile) {
    const std::filesystem::path file = m_directory.path() / "kept.xml";
    writeFile(file, "previous");
    xercesc::DOMDocument* document = newKvDocument();
    // A control character cannot be written in XML 1.0.
    document->getDocumentElement()->appendChild(document->createTextNode(u"\x01"));
    try {
        m_serializer.save(document, file);
        FAIL() << "saved an unwritable document";
    } catch (const util::ErrorSavingXmlFileException& exception) {
        EXPECT_THAT(exception.what(), StartsWith("Failed to save \"" + file.string() +
                                                 "\".\nDOM writer error. Exception code: "));
    }
    // Writing to memory must fail on the same node too, and the failed save before it must not
    // have released the document.
    EXPECT_THROW(m_serializer.saveToMem(document), util::Exception);
    document->release();
    EXPECT_EQ(readFile(file), "previous");
    // One entry means that kept.xml is alone: the failed save left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_directory.path()), {}), 1);
}

TEST_F(XmlSerializerTest, AFileThatCannotBeWrittenLeavesThePreviousFile) {
    const std::filesystem::path file = m_directory.path() / "kept.xml";
    writeFile(file, "previous");
    xercesc::DOMDocument* document = newKvDocument();

    // Files may grow to 16 bytes only: writing the temporary file fails.
    std::string failure;
    // The exception is caught inside the limited call, and its text is compared after the limit
    // has served its purpose. If the save succeeded, the text would stay empty and the comparison
    // would fail.
    testing_support::withFileSizeLimit(16, [&] {
        try {
            m_serializer.save(document, file);
        } catch (const util::ErrorSavingXmlFileException& exception) {
            failure = exception.what();
        }
    });
    document->release();

    // The system's own words for the failed write must reach the message, not just a general
    // failure.
    EXPECT_EQ(failure,
              "Failed to save \"" + file.string() + "\".\nDOM Writer error. Message: File too large\n");
    EXPECT_EQ(readFile(file), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_directory.path()), {}), 1);
}

// The reason a save fails reaches the user, and the previous file stays as it was.
TEST_F(XmlSerializerTest, SavingOnAFullDeviceSaysSoAndLeavesThePreviousFile) {
    const std::filesystem::path directory = m_directory.path() / "small";
    std::filesystem::create_directory(directory);
    const std::filesystem::path file = directory / "kept.xml";
    xercesc::DOMDocument* document = newKvDocument();
    // Four times what the file system holds.
    const std::u16string value(256 * 1024, u'v');
    static_cast<xercesc::DOMElement*>(document->getDocumentElement()->getFirstChild())
        ->setAttributeNS(util::XmlString(util::vocabularyNamespace("keyvalue")), u"kv:value", value.c_str());

    // The callback gathers what is to be checked into one string: the message, the content of the
    // file and the number of entries, with bars between them. The previous file is written inside
    // it, because it has to lie on the small file system.
    const std::optional<std::string> outcome = testing_support::onSmallFileSystem(directory, [&] {
        writeFile(file, "previous");
        std::string failure = "saved";
        try {
            m_serializer.save(document, file);
        } catch (const util::ErrorSavingXmlFileException& exception) {
            failure = exception.what();
        }
        return failure + "|" + readFile(file) + "|" +
               std::to_string(std::distance(std::filesystem::directory_iterator(directory), {}));
    });
    // Released before the check for a missing outcome, since skipping returns from the test at
    // once.
    document->release();
    if (!outcome)
        GTEST_SKIP() << "this system lets no ordinary user mount a small file system";
    // The part behind the last bar is the number of entries: 1 means that no unfinished temporary
    // file takes up space.
    EXPECT_EQ(*outcome, "Failed to save \"" + file.string() +
                            "\".\nDOM Writer error. Message: No space left on device\n|previous|1");
}

TEST_F(XmlSerializerTest, SavingIntoAMissingDirectoryFails) {
    xercesc::DOMDocument* document = newKvDocument();
    // Saving does not create missing directories; it reports them as a failed save.
    EXPECT_THROW(m_serializer.save(document, m_directory.path() / "none" / "doc.xml"),
                 util::ErrorSavingXmlFileException);
    document->release();
}

// A schema of the namespace `ns` in the file `name` of `directory`, declaring
// the one element `element`.
void writeSchema(const std::filesystem::path& directory, const std::string& name, const std::string& ns,
                 const std::string& element) {
    // The element is declared without a type and so accepts content of every kind; only its name
    // decides validity. An existing file of this name is replaced.
    writeFile(directory / name, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + ns +
                                    "\" elementFormDefault=\"qualified\"><xs:element name=\"" + element +
                                    "\"/></xs:schema>");
}

// A document whose root `element` of the namespace `ns` names `schema`.
std::string documentOf(const std::string& ns, const std::string& schema, const std::string& element) {
    // The schema is named without a directory, so it is found through the search path. The prefix
    // g shows up in the expected messages, as in 'g:second'.
    return "<?xml version=\"1.0\"?>\n<g:" + element + " xmlns:g=\"" + ns +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + ns + " " +
           schema + "\"/>\n";
}

// The schema is read for the first document only: rewritten afterwards, it
// no longer changes what validates.
TEST_F(XmlSerializerTest, ASchemaIsReadOnceForTheDocumentsThatNameIt) {
    const std::filesystem::path schemas = m_directory.path() / "schemas";
    std::filesystem::create_directory(schemas);
    // The fixture's serializer exists already, so the new path must also take effect for it.
    util::XmlSerializer::addGlobalEntityResolverSearchPath(schemas);
    const std::string ns = "urn:tolvane-test:read-once";
    writeSchema(schemas, "read-once.xsd", ns, "first");
    EXPECT_EQ(loadFailure(documentOf(ns, "read-once.xsd", "first")), "loaded");

    // From here on the file declares "second" alone. That "first" still loads and "second" does
    // not shows that the earlier content is in use; reading the file again would turn both results
    // around.
    writeSchema(schemas, "read-once.xsd", ns, "second");
    EXPECT_EQ(loadFailure(documentOf(ns, "read-once.xsd", "first")), "loaded");
    EXPECT_THAT(loadFailure(documentOf(ns, "read-once.xsd", "second")),
                HasSubstr("no declaration found for element 'g:second'"));
}

// Each document is validated against the file it names, even where another
// file of its namespace was read before: a document cannot make the parser
// keep the wrong grammar for the documents after it.
TEST_F(XmlSerializerTest, EachDocumentIsValidatedAgainstTheSchemaFileItNames) {
    const std::filesystem::path schemas = m_directory.path() / "schemas";
    std::filesystem::create_directory(schemas);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(schemas);
    const std::string ns = "urn:tolvane-test:two-files";
    writeSchema(schemas, "two-files-a.xsd", ns, "a");
    writeSchema(schemas, "two-files-b.xsd", ns, "b");
    struct Load {
        std::string schema;
        std::string element;
        bool valid;
    };
    // The order matters. Both files are read first, then each returns after the other was used.
    // The crossed pairs would pass if the grammars of the namespace were merged, and the missing
    // file would pass if an earlier grammar stood in for it. The last two loads show that these
    // failures spoiled nothing.
    for (const Load& load : {Load{"two-files-a.xsd", "a", true}, Load{"two-files-b.xsd", "b", true},
                             Load{"two-files-a.xsd", "a", true}, Load{"two-files-a.xsd", "b", false},
                             Load{"two-files-b.xsd", "a", false}, Load{"two-files-missing.xsd", "a", false},
                             Load{"two-files-b.xsd", "b", true}, Load{"two-files-a.xsd", "a", true}}) {
        const std::string failure = loadFailure(documentOf(ns, load.schema, load.element));
        if (load.valid)
            EXPECT_EQ(failure, "loaded") << load.schema << " " << load.element;
        else
            EXPECT_THAT(failure, HasSubstr("no declaration found for element 'g:" + load.element + "'"))
                << load.schema << " " << load.element;
    }
}

TEST(DOMEntityResolverTest, ResolvesOnlyPlainNamesInsideTheSearchDirectories) {
    TemporaryDirectory first;
    TemporaryDirectory second;
    // The name exists in both directories, so the result shows which one wins: the one added
    // first.
    writeFile(first.path() / "a.xsd", "");
    writeFile(second.path() / "a.xsd", "");
    writeFile(second.path() / "b.xsd", "");
    std::filesystem::create_directory(second.path() / "sub");
    writeFile(second.path() / "sub" / "c.xsd", "");
    util::XmlSerializer running;
    util::DOMEntityResolver resolver;
    resolver.addSearchPath(first.path());
    resolver.addSearchPath(second.path());

    const auto resolved = [&](const std::string& systemId) -> std::string {
        // The caller owns the returned source. A null pointer means that the name was refused or
        // not found, and is written as "none".
        std::unique_ptr<xercesc::InputSource> source(resolver.resolveEntity(u"", util::XmlString(systemId)));
        return source ? util::XmlString(source->getSystemId()).toStdString() : "none";
    };
    EXPECT_EQ(resolved("a.xsd"), (first.path() / "a.xsd").string());
    EXPECT_EQ(resolved("b.xsd"), (second.path() / "b.xsd").string());
    // A name may lead into a subdirectory as long as it stays within the search directory.
    EXPECT_EQ(resolved("sub/c.xsd"), (second.path() / "sub" / "c.xsd").string());
    EXPECT_EQ(resolved("missing.xsd"), "none");
    // From the second directory this goes up one level and back down into the same directory, so
    // the file exists and even lies inside.
    const std::string up = "../" + second.path().filename().string() + "/b.xsd";
    // The first four names lead to the existing b.xsd, so "none" means that their form was refused
    // and not that a file was missing. The last two, a single dot and the empty name, name no
    // file.
    for (const std::string& outside :
         {(second.path() / "b.xsd").string(), "file://" + (second.path() / "b.xsd").string(), up,
          std::string("sub/../../") + second.path().filename().string() + "/b.xsd", std::string("."),
          std::string()})
        EXPECT_EQ(resolved(outside), "none") << outside;
}

} // namespace
