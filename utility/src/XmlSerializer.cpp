/*
 * Loads XML documents through one validating Xerces parser and writes them through one Xerces
 * serializer, both shared by all XmlSerializer objects. The first object starts the library and
 * builds the shared state, and the last one tears it down, so parsing and writing need a living
 * object. Both load paths, from a file and from memory, end in loadFromInputSource, which turns
 * thrown and reported errors into one exception. Both save paths go through writeToMemory, which
 * also splices in the text that XmlWriter recorded for the document.
 */
#include "util/XmlSerializer.h"

#include "BoundedDOMParser.h"
#include "SchemaGrammarCache.h"
#include "WrittenChildren.h"
#include "util/DOMEntityResolver.h"
#include "util/DOMErrorHandler.h"
#include "util/DOMTreeErrorReporter.h"
#include "util/Exception.h"
#include "util/WholeWrite.h"
#include "util/XmlString.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace util {

namespace {

// The state every serializer object shares.
struct Shared {
    // The number of living XmlSerializer objects; going from 0 to 1 runs start, and from 1 to 0
    // runs stop.
    int refCounter = 0;
    xercesc::DOMImplementation* impl = nullptr;
    // Made before the parser, which uses it, and dropped after it.
    std::unique_ptr<SchemaGrammarCache> grammars;
    std::unique_ptr<BoundedDOMParser> parser;
    xercesc::DOMLSSerializer* writer = nullptr;
    xercesc::DOMLSOutput* outputDesc = nullptr;
    DOMTreeErrorReporter errorHandler;
    DOMErrorHandler domErrorHandler;
    DOMEntityResolver globalEntityResolver;
};

Shared& shared() {
    // Made on the first call and kept until the program ends, so the error handlers and the entity
    // resolver outlast a stop and serve the next start.
    static Shared state;
    return state;
}

constexpr XMLSize_t initialOutputCapacity = 1023;
constexpr XMLSize_t domMessageCapacity = 2047;

// Builds the parser and the writer. Initialize comes first because every other Xerces call depends
// on it.
void start(Shared& state) {
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& exception) {
        throw ErrorInitializingXmlParserException(toStdString(exception.getMessage()));
    }
    // Belongs to the library's registry, which is why stop only forgets the pointer and does not
    // release it.
    state.impl = xercesc::DOMImplementationRegistry::getDOMImplementation(XmlString("LS"));

    state.grammars = std::make_unique<SchemaGrammarCache>(state.globalEntityResolver);
    state.parser = std::make_unique<BoundedDOMParser>(state.grammars.get());
    xercesc::XercesDOMParser& parser = *state.parser;
    // A schema read for one document is kept and used again for the next ones, until
    // loadFromInputSource resets the pool.
    parser.cacheGrammarFromParse(true);
    parser.useCachedGrammarInParse(true);
    parser.setCreateCommentNodes(false);
    parser.setIncludeIgnorableWhitespace(true);
    // Validation errors do not end the parse by an exception; they go to errorHandler, which
    // loadFromInputSource asks afterwards.
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
    parser.setDoNamespaces(true);
    parser.setDoSchema(true);
    parser.setValidationSchemaFullChecking(true);
    parser.setErrorHandler(&state.errorHandler);
    parser.setEntityResolver(&state.globalEntityResolver);
    // What the resolver does not find stays unread: a document never makes the
    // parser open a path or URL of its own choosing.
    parser.setDisableDefaultEntityResolution(true);

    state.writer = state.impl->createLSSerializer();
    state.outputDesc = state.impl->createLSOutput();
    state.outputDesc->setEncoding(XmlString("UTF-8"));
    xercesc::DOMConfiguration* config = state.writer->getDomConfig();
    config->setParameter(xercesc::XMLUni::fgDOMErrorHandler, &state.domErrorHandler);
    config->setParameter(xercesc::XMLUni::fgDOMWRTSplitCdataSections, true);
    // Attributes that the parser filled in from schema defaults are left out of the written text.
    config->setParameter(xercesc::XMLUni::fgDOMWRTDiscardDefaultContent, true);
    // The serializer then puts elements on indented lines of their own, and XmlWriter lays out its
    // text with line breaks and indentation as well.
    config->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    // The output of save and saveToMem begins with a byte order mark, ahead of the XML
    // declaration.
    config->setParameter(xercesc::XMLUni::fgDOMWRTBOM, true);
    config->setParameter(xercesc::XMLUni::fgDOMXMLDeclaration, true);
}

// Undoes start in an order that matters: the parser goes before the grammars it uses, and all
// Xerces objects go before Terminate, after which the library can no longer free them. Documents
// the parser still owns go with it.
void stop(Shared& state) {
    state.parser.reset();
    state.grammars.reset();
    state.writer->release();
    state.writer = nullptr;
    state.outputDesc->release();
    state.outputDesc = nullptr;
    state.impl = nullptr;
    xercesc::XMLPlatformUtils::Terminate();
}

// "Exception code: <code>" and the library's text for it, each ended by a line break.
std::string describe(const xercesc::DOMException& exception) {
    std::string text = "Exception code: " + std::to_string(exception.code) + "\n";
    // One unit longer than the capacity passed on, which leaves room for the terminating zero.
    std::array<XMLCh, domMessageCapacity + 1> message{};
    if (xercesc::DOMImplementation::loadDOMExceptionMsg(exception.code, message.data(), domMessageCapacity))
        text += "Message: " + toStdString(message.data()) + "\n";
    return text;
}

// Writes the document into `bytes`; returns why that failed, or the empty text.
// Errors the writer reports to its handler fail the write as well: the text it
// produced is then not the document.
std::string writeToMemory(xercesc::DOMDocument* document, zeb::core::memory::ByteArray& bytes) {
    Shared& state = shared();
    // The handler is shared, so errors left from an earlier write would otherwise fail this one.
    state.domErrorHandler.resetErrors();
    WrittenChildren* const children = WrittenChildren::find(document);
    if (children && !children->failure().empty())
        return children->failure();
    xercesc::MemBufFormatTarget target(initialOutputCapacity);
    bool written = false;
    // Declared outside the try block because splicing needs the marks after the write. Its
    // destructor runs on every return, so the mark nodes are in the document only during this
    // call.
    std::optional<WrittenChildren::Marks> marks;
    try {
        if (children)
            marks.emplace(*children);
        state.outputDesc->setByteStream(&target);
        written = state.writer->write(document, state.outputDesc);
    } catch (const xercesc::XMLException& exception) {
        return "DOM Writer error. Message: " + toStdString(exception.getMessage());
    } catch (const xercesc::DOMException& exception) {
        return "DOM writer error. " + describe(exception);
    } catch (...) {
        return "An unspecified error occurred saving";
    }
    // A write that returns true can still have reported errors to the handler, so both are asked.
    if (!written || state.domErrorHandler.getSawFailures()) {
        const std::string messages = state.domErrorHandler.getErrorMessage();
        return messages.empty() ? "An unspecified error occurred saving" : messages;
    }
    // Without recorded children no marks were set, and the serializer's text is already the whole
    // document.
    if (!marks) {
        bytes = zeb::core::memory::ByteArray(target.getRawBuffer(), target.getLen());
        return std::string();
    }
    try {
        bytes = marks->spliced(target.getRawBuffer(), target.getLen());
    } catch (const Exception& missing) {
        return missing.what();
    }
    return std::string();
}

} // namespace

// The count rises only after start has returned: if start throws, it stays 0 and the next object
// tries again.
XmlSerializer::XmlSerializer() {
    Shared& state = shared();
    if (state.refCounter == 0)
        start(state);
    ++state.refCounter;
}

XmlSerializer::~XmlSerializer() {
    Shared& state = shared();
    if (--state.refCounter == 0)
        stop(state);
}

// With adopt set the caller owns the document and must release it; otherwise the parser keeps it,
// and it is valid until releaseDocuments or the end of the last serializer object.
xercesc::DOMDocument* XmlSerializer::load(const std::filesystem::path& file, bool adopt) {
    XmlString name;
    try {
        // A path that cannot be converted is reported as a load failure of that file, so callers
        // meet one kind of exception.
        name = XmlString(file.string());
    } catch (const ErrorConvertingTextException& exception) {
        throw ErrorLoadingXmlFileException(file, exception.what());
    }
    xercesc::LocalFileInputSource source(name);
    return loadFromInputSource(source, adopt, file);
}

xercesc::DOMDocument* XmlSerializer::loadFromMem(const zeb::core::memory::ByteArray& bytes, bool adopt,
                                                 const std::filesystem::path& path) {
    return loadFromMem(reinterpret_cast<const char*>(bytes.data()), bytes.size(), adopt, path);
}

// The path is the source's name too, so that the parser's messages name it.
xercesc::DOMDocument* XmlSerializer::loadFromMem(const char* bytes, std::size_t length, bool adopt,
                                                 const std::filesystem::path& path) {
    XmlString name;
    try {
        name = XmlString(path.string());
    } catch (const ErrorConvertingTextException& exception) {
        throw ErrorLoadingXmlFileException(path, exception.what());
    }
    // The source refers to the caller's bytes without copying them; they need to last only for
    // this call, as parsing ends within it.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes), length, name);
    return loadFromInputSource(source, adopt, path);
}

xercesc::DOMDocument* XmlSerializer::loadFromInputSource(xercesc::InputSource& source, bool adopt,
                                                         const std::filesystem::path& path) {
    Shared& state = shared();
    // Clears what an earlier document reported, since the handler's errors decide below whether
    // this load failed.
    state.errorHandler.resetErrors();
    xercesc::DOMDocument* document = nullptr;
    std::string reason;
    try {
        state.parser->parse(source);
        document = adopt ? state.parser->adoptDocument() : state.parser->getDocument();
    } catch (const xercesc::OutOfMemoryException&) {
        // Xerces does not derive this exception from XMLException, so without its own clause it
        // would end up as an unspecified error.
        reason = "Out of memory.";
    } catch (const xercesc::XMLException& exception) {
        reason = "Parser error. Message: " + toStdString(exception.getMessage());
    } catch (const xercesc::DOMException& exception) {
        reason = "Parser error. " + describe(exception);
    } catch (const Exception& refused) {
        reason = refused.what();
    } catch (...) {
        reason = "An unspecified error occurred during parsing";
    }
    // A parse can return normally after reporting errors. An exception's reason takes precedence
    // over the collected messages.
    if (reason.empty() && state.errorHandler.getSawErrors())
        reason = state.errorHandler.getErrorMessage();
    // What a failed or disagreeing parse read may be half a schema or another
    // file's: the next document reads its schemas afresh.
    if (state.grammars->takeDisagreement() || !reason.empty()) {
        // The disagreement is asked for first in the condition, so it is taken even when the parse
        // failed as well. A disagreement alone only drops the cached schemas; the document is
        // still returned.
        state.parser->resetCachedGrammarPool();
        state.grammars->releaseReplaced();
    }
    if (reason.empty())
        return document;
    // An adopted document that failed belongs to nobody else.
    if (adopt && document)
        document->release();
    throw ErrorLoadingXmlFileException(path, reason);
}

// Serializes to memory before the file is touched, so a document that cannot be written leaves the
// file as it was. QSaveFile then replaces the file only on commit; a failed open, write or commit
// also keeps the old content.
void XmlSerializer::save(xercesc::DOMDocument* document, const std::filesystem::path& file) {
    zeb::core::memory::ByteArray bytes;
    const std::string failure = writeToMemory(document, bytes);
    if (!failure.empty())
        throw ErrorSavingXmlFileException(file, failure);
    QSaveFile output(QFile::decodeName(file.c_str()));
    // Unbuffered, so that a short write shows here: a buffered one is lost
    // when the buffer is flushed on commit.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !writeWhole(output, reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ||
        !output.commit())
        throw ErrorSavingXmlFileException(file,
                                          "DOM Writer error. Message: " + output.errorString().toStdString());
}

// Gives the same bytes that save would write; with no path to name, a failure is thrown as a plain
// Exception holding the reason.
zeb::core::memory::ByteArray XmlSerializer::saveToMem(xercesc::DOMDocument* document) {
    zeb::core::memory::ByteArray bytes;
    const std::string failure = writeToMemory(document, bytes);
    if (!failure.empty())
        throw Exception(failure);
    return bytes;
}

// Null while no XmlSerializer object exists, because stop clears the pointer.
xercesc::DOMImplementation* XmlSerializer::getDOMImplementation() {
    return shared().impl;
}

// Frees the documents loaded without adopt, so pointers to them must not be used afterwards;
// adopted documents are unaffected.
void XmlSerializer::releaseDocuments() {
    shared().parser->resetDocumentPool();
}

// The path applies to all serializer objects and stays in force after the last one is gone, as
// stop leaves the resolver alone.
void XmlSerializer::addGlobalEntityResolverSearchPath(const std::filesystem::path& directory) {
    shared().globalEntityResolver.addSearchPath(directory);
}

} // namespace util
