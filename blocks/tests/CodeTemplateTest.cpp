// A block type's C code lives in template files of its directory,
// blocks/<type>/code/*.c; its unit.xml includes one in each code section with
// XInclude's text inclusion, in the one-line form `inclusion` below. The
// build stages the description with each template's text put in as a
// CDATA section (cmake/StageUnitDescription.cmake). Checked here: the staged
// description is the source with exactly that replacement and a parser reads
// each template's text back from it, and every template compiles as C.

#include "orvogen/gen/CParameterName.h"
#include "testing/BuildTree.h"
#include "testing/CCompiler.h"
#include "testing/TestOutput.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const QString unitNamespace = "http://tolvane.invalid/schema/unit";
const QString variableNamespace = "http://tolvane.invalid/schema/variable";
const QString templateNamespace = "http://tolvane.invalid/schema/template";
const QString typesNamespace = "http://tolvane.invalid/schema/types";
const QString toolChainNamespace = "http://tolvane.invalid/schema/toolchain";
const QString inclusionNamespace = "http://www.w3.org/2001/XInclude";

// The one form of an inclusion that the staging replaces.
const std::regex
    inclusion(R"re(<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href="([^"]+)" parse="text"/>)re");

// Every block type's directory: those holding a unit description.
std::vector<fs::path> typeDirectories() {
    std::vector<fs::path> directories;
    for (const fs::directory_entry& entry : fs::directory_iterator(testing_support::sourceDir() / "blocks"))
        if (fs::is_regular_file(entry.path() / "unit.xml"))
            directories.push_back(entry.path());
    std::sort(directories.begin(), directories.end());
    return directories;
}

fs::path stagedDescription(const fs::path& typeDirectory) {
    return testing_support::stagedDataDir() / "units" / (typeDirectory.filename().string() + ".unit") /
           "unit.xml";
}

// The templates a description includes, in the order it names them.
std::vector<std::string> includedTemplates(const std::string& description) {
    std::vector<std::string> templates;
    for (std::sregex_iterator match(description.begin(), description.end(), inclusion), end; match != end;
         ++match)
        templates.push_back((*match)[1]);
    return templates;
}

// The description as the staging writes it.
std::string withTemplatesPutIn(const fs::path& typeDirectory, const std::string& description) {
    std::string result;
    std::string::const_iterator copied = description.begin();
    for (std::sregex_iterator match(description.begin(), description.end(), inclusion), end; match != end;
         ++match) {
        result.append(copied, (*match)[0].first);
        result += "<![CDATA[" + testing_support::readFile(typeDirectory / (*match)[1].str()) + "]]>";
        copied = (*match)[0].second;
    }
    return result.append(copied, description.end());
}

// The texts of a description's tmpl:code elements, in order, as a parser reads them.
std::vector<std::string> codeTexts(const fs::path& description) {
    QFile file(QString::fromStdString(description.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << description;
    QXmlStreamReader reader(&file);
    std::vector<std::string> texts;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.namespaceUri() == templateNamespace && reader.name() == u"code")
            texts.push_back(reader.readElementText().toStdString());
    EXPECT_FALSE(reader.hasError()) << description << ": " << reader.errorString().toStdString();
    return texts;
}

TEST(CodeTemplates, StagedDescriptionsHoldTheTemplatesAsTheyAre) {
    for (const fs::path& directory : typeDirectories()) {
        SCOPED_TRACE(directory.filename().string());
        const std::string description = testing_support::readFile(directory / "unit.xml");
        EXPECT_EQ(testing_support::readFile(stagedDescription(directory)),
                  withTemplatesPutIn(directory, description));
        std::vector<std::string> templates;
        for (const std::string& name : includedTemplates(description))
            templates.push_back(testing_support::readFile(directory / name));
        // Every code section is a template file of its own.
        EXPECT_EQ(codeTexts(stagedDescription(directory)), templates);
    }
}

// One code section's variant: the template and what it is compiled with.
struct CodeVariant {
    std::string section;
    std::string templateFile;
    // Type template name to the data type it is bound to.
    std::map<std::string, std::string> bindings;
    std::vector<std::string> includes;
};

// What a unit description declares for its code: each variable by name with
// its data type or type template, the type templates' defaults and every
// variant of every code section.
struct BlockCode {
    std::vector<std::pair<std::string, std::string>> variables;
    std::map<std::string, std::string> typeTemplateDefaults;
    std::vector<CodeVariant> variants;
};

std::string attribute(const QXmlStreamReader& reader, const QString& space, const QString& name) {
    return reader.attributes().value(space, name).toString().toStdString();
}

// The data type a group of types stands for: its default.
std::map<std::string, std::string> groupDefaults() {
    QFile file(QString::fromStdString((testing_support::stagedDataDir() / "config/types.xml").string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    std::map<std::string, std::string> defaults;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.namespaceUri() == typesNamespace &&
            reader.name() == u"group")
            defaults[attribute(reader, typesNamespace, "name")] =
                attribute(reader, typesNamespace, "default");
    return defaults;
}

// The C type of each data type, as the board's tool chain maps it.
std::map<std::string, std::string> boardCTypes() {
    std::map<std::string, std::string> types;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(testing_support::stagedDataDir() / "toolchains")) {
        if (entry.path().filename() != "toolchain.xml")
            continue;
        QFile file(QString::fromStdString(entry.path().string()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement &&
                reader.namespaceUri() == toolChainNamespace && reader.name() == u"ptmap")
                types[attribute(reader, toolChainNamespace, "typeid")] =
                    attribute(reader, toolChainNamespace, "name");
    }
    return types;
}

BlockCode readBlockCode(const fs::path& description) {
    QFile file(QString::fromStdString(description.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << description;
    QXmlStreamReader reader(&file);
    BlockCode code;
    std::string typeTemplate;
    std::string section;
    bool inCodegen = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::EndElement) {
            if (name == u"typeTemplate")
                typeTemplate.clear();
            else if (reader.namespaceUri() == unitNamespace && name == u"codegen")
                inCodegen = false;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.namespaceUri() == unitNamespace) {
            if (name == u"codegen")
                inCodegen = true;
            else if (inCodegen)
                section = name.toString().toStdString();
            else if ((name == u"connector" || name == u"statevar") &&
                     reader.attributes().hasAttribute(variableNamespace, "varname"))
                code.variables.emplace_back(attribute(reader, variableNamespace, "varname"),
                                            attribute(reader, variableNamespace, "type"));
            else if (name == u"typeTemplate")
                typeTemplate = attribute(reader, variableNamespace, "typename");
        } else if (reader.namespaceUri() == variableNamespace && name == u"default" &&
                   !typeTemplate.empty()) {
            code.typeTemplateDefaults[typeTemplate] = attribute(reader, variableNamespace, "type");
            typeTemplate.clear();
        } else if (reader.namespaceUri() == templateNamespace) {
            if (name == u"variant") {
                code.variants.push_back({section, "", {}, {}});
            } else if (name == u"typeTemplate") {
                typeTemplate = attribute(reader, templateNamespace, "name");
            } else if ((name == u"specialization" || name == u"specializationGroup") &&
                       !typeTemplate.empty()) {
                // A variant bound to several types is compiled with the first.
                code.variants.back().bindings[typeTemplate] =
                    name == u"specialization" ? attribute(reader, templateNamespace, "type")
                                              : attribute(reader, templateNamespace, "group");
                typeTemplate.clear();
            } else if (name == u"include") {
                const std::string header = attribute(reader, templateNamespace, "file");
                code.variants.back().includes.push_back(
                    attribute(reader, templateNamespace, "type") == "system" ? "<" + header + ">"
                                                                             : "\"" + header + "\"");
            }
        } else if (reader.namespaceUri() == inclusionNamespace && name == u"include") {
            code.variants.back().templateFile = reader.attributes().value("href").toString().toStdString();
        }
    }
    EXPECT_FALSE(reader.hasError()) << description << ": " << reader.errorString().toStdString();
    return code;
}

// The template with the code that its short tokens ("/*" code "**/") carry
// written out: a reference to a variable becomes the variable's name as the
// generator names parameters, a reference to its type the C type in
// `cTypes`. A long token ("/*" reference "*/" stand-in "/**/") stays a
// comment beside the C that stands in for it.
std::string unfolded(const std::string& text, const std::map<std::string, std::string>& cTypes) {
    static const std::regex reference(R"re(\$(in|out|state|type)\("([^"]*)"\))re");
    std::string result;
    std::string::size_type copied = 0;
    for (std::string::size_type begin = text.find("/*"); begin != std::string::npos;
         begin = text.find("/*", copied)) {
        const std::string::size_type end = text.find("*/", begin + 2);
        if (end == std::string::npos)
            break;
        const std::string content = text.substr(begin + 2, end - begin - 2);
        result += text.substr(copied, begin - copied);
        if (end > begin + 2 && text[end - 1] == '*' && content.find('$') != std::string::npos) {
            const std::string code = content.substr(0, content.size() - 1);
            std::string::const_iterator written = code.begin();
            for (std::sregex_iterator match(code.begin(), code.end(), reference), last; match != last;
                 ++match) {
                result.append(written, (*match)[0].first);
                const std::string variable = (*match)[2];
                const auto type = cTypes.find(variable);
                result += (*match)[1] == "type" ? (type != cTypes.end() ? type->second : "")
                                                : orvogen::gen::cParameterName(variable);
                written = (*match)[0].second;
            }
            result.append(written, code.end());
        } else {
            result += text.substr(begin, end + 2 - begin);
        }
        copied = end + 2;
    }
    return result + text.substr(copied);
}

// A C file that holds every template of a block type: file-scope sections as
// they are, every other one in a function of its own that declares the
// block's variables, typed as the variant's bindings say. Each template keeps
// its own file name and line numbers in the compiler's messages.
std::string wrapper(const fs::path& typeDirectory, const BlockCode& code,
                    const std::map<std::string, std::string>& boardTypes,
                    const std::map<std::string, std::string>& groups) {
    std::set<std::string> includes{"<stdint.h>"};
    std::string fileScope;
    std::string functions;
    int number = 0;
    for (const CodeVariant& variant : code.variants) {
        includes.insert(variant.includes.begin(), variant.includes.end());
        std::map<std::string, std::string> cTypes;
        std::string declarations;
        for (const auto& [name, declared] : code.variables) {
            std::string type = declared;
            if (const auto bound = variant.bindings.find(type); bound != variant.bindings.end())
                type = bound->second;
            else if (const auto byDefault = code.typeTemplateDefaults.find(type);
                     byDefault != code.typeTemplateDefaults.end())
                type = byDefault->second;
            if (const auto group = groups.find(type); group != groups.end())
                type = group->second;
            const auto cType = boardTypes.find(type);
            EXPECT_NE(cType, boardTypes.end()) << name << " of type \"" << declared << "\"";
            if (cType == boardTypes.end())
                continue;
            cTypes[name] = cType->second;
            declarations += "\t" + cType->second + " " + orvogen::gen::cParameterName(name) + " = 0;\n";
        }
        const fs::path file = typeDirectory / variant.templateFile;
        const std::string text = "#line 1 \"" + file.string() + "\"\n" +
                                 unfolded(testing_support::readFile(file), cTypes) +
                                 "\n#line 1 \"<wrapper>\"\n";
        if (variant.section == "global" || variant.section == "local")
            fileScope += text;
        else
            functions += "void " + variant.section + "_" + std::to_string(number++) + "(void) {\n" +
                         declarations + text + "}\n";
    }
    std::string result;
    for (const std::string& header : includes)
        result += "#include " + header + "\n";
    return result + fileScope + functions;
}

TEST(CodeTemplates, EveryTemplateCompilesAsC) {
    const std::map<std::string, std::string> boardTypes = boardCTypes();
    const std::map<std::string, std::string> groups = groupDefaults();
    const fs::path output = testing_support::currentTestOutputDir("code_templates");
    fs::create_directories(output);
    for (const fs::path& directory : typeDirectories()) {
        SCOPED_TRACE(directory.filename().string());
        const BlockCode code = readBlockCode(directory / "unit.xml");
        if (code.variants.empty())
            continue;
        const fs::path source = output / (directory.filename().string() + ".c");
        std::ofstream(source) << wrapper(directory, code, boardTypes, groups);
        // The variables are only declared, so some are never read; the board's
        // register headers cast 32-bit addresses, which a 64-bit PC warns of.
        const testing_support::ProcessResult result = testing_support::compileC(
            "gcc", {source}, output / (directory.filename().string() + ".o"),
            {"-c", "-I" + (testing_support::sourceDir() / "firmware/include").string(),
             "-Wno-unused-variable", "-Wno-unused-but-set-variable", "-Wno-int-to-pointer-cast"});
        EXPECT_TRUE(result.finished && result.exitCode == 0) << source << "\n" << result.errors;
    }
}

} // namespace
