// Builds the initial application images that the installation gives the board
// initializer, from project files (the demonstrations): each is generated for
// the board's platform without service access, as the code generation dialog
// does, built by the build runner with the installed tool chain, and turned
// into the raw memory image the ROM bootloader writes from the flash's start.
// A build step of the installation, not a program of it.
//
//   initializer_images DATA_DIR CMAKE OBJCOPY WORK_DIR IMAGE_DIR PROJECT...
//
// IMAGE_DIR receives NAME.bin for each PROJECT named NAME.trvx or NAME.xml;
// WORK_DIR the generated trees. Any failure ends the run with exit code 1,
// naming the project and the step.

#include "orvogen/Singletons.h"
#include "orvogen/device/model/DeviceTypeRegistry.h"
#include "orvogen/gen/StandardGenerator.h"
#include "orvogen/gen/build/CMakeCompiler.h"
#include "orvogen/gen/build/PlatformRegistry.h"
#include "orvogen/gen/build/ToolChainRegistry.h"
#include "orvogen/gen/report/ReportSet.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/model/TypeRegistry.h"
#include "orvogen/sdf/ActorTypeRegistry.h"
#include "orvoutil/TextLog.h"
#include "util/DeprecatedTypeMap.h"
#include "util/XTime.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <xercesc/dom/DOMDocument.hpp>
#include <zlib.h>

namespace {

const util::XmlString boardPlatform("st-cortex-m3-TrenvikVesk");
const util::XmlString boardToolChain("cortex-m3-arm-gcc-TrenvikVesk");

// A project file's text, gzip-compressed or plain (zlib reads both).
std::string projectText(const std::filesystem::path& file) {
    gzFile stream = gzopen(file.c_str(), "rb");
    if (!stream)
        throw std::runtime_error("cannot be opened");
    std::string text;
    char buffer[65536];
    int got = 0;
    while ((got = gzread(stream, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    const bool complete = got == 0;
    gzclose(stream);
    if (!complete)
        throw std::runtime_error("cannot be read");
    return text;
}

// The tables a project names and the board's tool chain and platform, as
// the program's start-up loads them from the installation.
void loadInstallation(const std::filesystem::path& data) {
    util::XmlSerializer::addGlobalEntityResolverSearchPath(data / "schemas");
    util::DeprecatedTypeMap::init();
    orvogen::model::TypeRegistry::loadTypes(data / "config/types.xml");
    orvogen::sdf::ActorTypeRegistry::singleton().loadActorTypes(data / "units");
    orvogen::device::model::DeviceTypeRegistry::singleton().loadDeviceTypes(data / "devices");
    orvogen::gen::build::ToolChainRegistry::init();
    orvogen::gen::build::ToolChainRegistry::loadToolChains(data / "toolchains");
    orvogen::gen::build::PlatformRegistry::init();
    orvogen::gen::build::PlatformRegistry::singleton().addBasePath(util::XmlString("runtime"),
                                                                   data / "runtime");
    orvogen::gen::build::PlatformRegistry::singleton().loadPlatform(
        data / "platforms/st-cortex-m3-TrenvikVesk/platform.xml");
    if (!orvogen::gen::build::ToolChainRegistry::singleton().getToolChain(boardToolChain) ||
        !orvogen::gen::build::PlatformRegistry::singleton().getPlatform(boardPlatform))
        throw std::runtime_error("the board's tool chain or platform is not installed in " + data.string());
    orvogen::gen::build::ToolChainRegistry::setCurrent(boardToolChain);
}

std::shared_ptr<orvogen::model::Project> readProject(const std::filesystem::path& file) {
    const std::string text = projectText(file);
    util::XmlSerializer serializer;
    xercesc::DOMDocument* document = serializer.loadFromMem(text.data(), text.size(), true, file.string());
    const std::shared_ptr<xercesc::DOMDocument> owned(document,
                                                      [](xercesc::DOMDocument* held) { held->release(); });
    return orvogen::model::Project::create(owned->getDocumentElement(),
                                           orvogen::gen::session::SerializationIdSession::create(),
                                           util::XTime(10u));
}

// The project generated into `tree` and built there; throws naming the step.
void buildImage(const std::filesystem::path& projectFile, const std::filesystem::path& cmake,
                const std::filesystem::path& tree) {
    const auto project = readProject(projectFile);
    project->setPlatform(boardPlatform);
    project->setToolChain(boardToolChain);
    std::filesystem::remove_all(tree);
    orvogen::gen::StandardGenerator(tree, orvogen::gen::ServiceLevel::none, 2,
                                    orvogen::gen::report::ReportSet::create(), "")
        .visitProject(project);
    const auto compiler = orvogen::gen::build::CMakeCompiler::create(
        orvogen::gen::build::ToolChainRegistry::singleton().getToolChain(boardToolChain), tree, cmake);
    orvoutil::TextLog log;
    if (!compiler->generateMakefile(log) || !compiler->compile(log, nullptr) ||
        !std::filesystem::exists(tree / "build/image"))
        throw std::runtime_error("the build runner made no image:\n" + log.text());
}

void convertImage(const std::string& objcopy, const std::filesystem::path& image,
                  const std::filesystem::path& memoryImage) {
    QProcess process;
    process.start(QString::fromStdString(objcopy),
                  {QStringLiteral("-O"), QStringLiteral("binary"), QString::fromStdString(image.string()),
                   QString::fromStdString(memoryImage.string())});
    constexpr int limit = 60000;
    if (!process.waitForFinished(limit) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error("objcopy failed: " + process.readAllStandardError().toStdString());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::cerr << "usage: initializer_images DATA_DIR CMAKE OBJCOPY WORK_DIR IMAGE_DIR PROJECT...\n";
        return 2;
    }
    QCoreApplication application(argc, argv);
    const std::filesystem::path data = argv[1], cmake = argv[2], work = argv[4], images = argv[5];
    const std::string objcopy = argv[3];
    orvogen::singletons_init(nullptr, "UTF-8");
    int exitCode = 0;
    try {
        loadInstallation(data);
        std::filesystem::create_directories(images);
        for (int argument = 6; argument < argc; ++argument) {
            const std::filesystem::path project = argv[argument];
            const std::string name = project.stem().string();
            try {
                buildImage(project, cmake, work / name);
                convertImage(objcopy, work / name / "build/image", images / (name + ".bin"));
            } catch (const std::exception& error) {
                throw std::runtime_error("The initial image of " + project.string() + ": " + error.what());
            }
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        exitCode = 1;
    }
    orvogen::singletons_done();
    return exitCode;
}
