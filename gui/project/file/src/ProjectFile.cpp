#include "tolvane/project/ProjectFile.h"

#include "FileChecks.h"
#include "orvogen/CleanupGenerator.h"
#include "orvogen/XMLGenerator.h"
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/GlobalVariable.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Actor.h"
#include "orvogen/sdf/Model.h"
#include "orvogen/sfc/Model.h"
#include "orvoutil/Log.h"
#include "tolvane/project/Device.h"
#include "tolvane/project/Program.h"
#include "tolvane/project/ProgramControllers.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/View.h"
#include "tolvane/project/file/GzipDevice.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/InQuotes.h"
#include "util/WholeWrite.h"
#include "util/XTime.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"
#include "util/XmlVocabulary.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QUndoStack>
#include <filesystem>
#include <vector>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>

namespace tolvane::project {

namespace {

const char* const projectFileXmlnsUri = "http://www.w3.org/2000/xmlns/";
const char* const projectFileXsiUri = "http://www.w3.org/2001/XMLSchema-instance";

// The form a new file of a project follows its name; any name but these
// two is written as gzip.
bool isPlainProjectFile(const QString& name) {
    return name.endsWith(QLatin1String(".skn2")) || name.endsWith(QLatin1String(".orvo"));
}

QString quotedPath(const QFileInfo& file) {
    return QLatin1Char('"') + file.filePath() + QLatin1Char('"');
}

void logProjectFileError(const QString& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Error << text.toStdString() << '\n';
}

void logProjectFileWarning(const QString& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Warning << text.toStdString() << '\n';
}

// The start of the warning for a layout entry that names no program of the file.
QString namesNoProgram(const char* kind, const QString& id) {
    return QStringLiteral("The layout names the %1 \"%2\", which the file does not hold")
        .arg(QLatin1String(kind), id);
}

void logProjectFileNote(const QString& text) {
    orvoutil::Log::singleton() << orvoutil::Log::Note << text.toStdString() << '\n';
}

using ProjectDocument = std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)>;

ProjectDocument ownedProjectDocument(xercesc::DOMDocument* document) {
    return ProjectDocument(document, [](xercesc::DOMDocument* held) {
        if (held)
            held->release();
    });
}

ProjectDocument newProjectDocument(util::XmlSerializer& serializer) {
    return ownedProjectDocument(serializer.getDOMImplementation()->createDocument(
        util::XmlString(util::vocabularyNamespace("model")), util::XmlString("md:model"), nullptr));
}

QByteArray serializedProjectDocument(util::XmlSerializer& serializer, xercesc::DOMDocument& document) {
    const zeb::core::memory::ByteArray bytes = serializer.saveToMem(&document);
    return QByteArray(reinterpret_cast<const char*>(bytes.constData()), qsizetype(bytes.size()));
}

bool isActiveLayoutEntry(const xercesc::DOMElement& element) {
    const XMLCh* active = element.getAttributeNS(util::XmlString(util::vocabularyNamespace("model")),
                                                 util::XmlString("active"));
    return util::XmlString(active) == util::XmlString("true");
}

QString layoutAttribute(const xercesc::DOMElement& element, const char* name) {
    return QString::fromStdString(
        util::XmlString(element.getAttributeNS(util::XmlString(util::vocabularyNamespace("model")),
                                               util::XmlString(name)))
            .toStdString());
}

// The child elements of `parent` with the model vocabulary's local name.
template <class Visit>
void forEachLayoutChild(const xercesc::DOMElement& parent, const char* name, Visit visit) {
    const util::XmlString localName(name);
    for (xercesc::DOMElement* child = parent.getFirstElementChild(); child;
         child = child->getNextElementSibling())
        if (util::XmlString(child->getLocalName()) == localName)
            visit(*child);
}

// The subprogram of the first block a layout entry places that the file
// holds; null when it places none.
orvogen::sdf::Model* subprogramOfBlocks(const xercesc::DOMElement& entry,
                                        const orvogen::gen::session::SerializationIdSession& session) {
    orvogen::sdf::Model* owner = nullptr;
    forEachLayoutChild(entry, "units", [&](const xercesc::DOMElement& units) {
        forEachLayoutChild(units, "unit", [&](const xercesc::DOMElement& unit) {
            const orvogen::sdf::Actor* actor =
                owner ? nullptr
                      : session.getActor(util::XmlString(unit.getAttribute(util::XmlString("md:unit"))));
            if (actor)
                owner = actor->getModel();
        });
    });
    return owner;
}

// A save never writes what the loader would refuse: the written text parses
// and validates as a loaded file does (its schema, its depth of elements),
// and every chart passes the structural check the reader applies. Throws
// util::Exception with the reason otherwise.
void refuseWhatTheLoaderRefuses(const Project& project, util::XmlSerializer& serializer, const QByteArray& bytes,
                                const QFileInfo& file) {
    const auto core = project.orvogenProject();
    for (auto chart = core->getSFCModelsBegin(); chart != core->getSFCModelsEnd(); ++chart) {
        if (const std::string fault = orvogen::model::Project::sfcModelFromIterator(chart)->structureFault();
            !fault.empty())
            throw util::Exception("The main program is malformed: " + fault + ".");
    }
    const ProjectDocument reread = ownedProjectDocument(serializer.loadFromMem(
        bytes.constData(), std::size_t(bytes.size()), true,
        std::filesystem::path(QFile::encodeName(file.filePath()).toStdString())));
}

} // namespace

// A file is told by its content: a gzip stream by its magic number, then
// the XML by its document element, so that a project opens whatever its
// name, and a file of another kind is refused as such before the schema
// validator speaks of it.
xercesc::DOMDocument* ProjectFile::load(const QFileInfo& file, bool* plainXml) {
    util::XmlSerializer serializer;
    QFile raw(file.absoluteFilePath());
    if (!raw.open(QIODevice::ReadOnly))
        throw util::Exception(
            (file::existsUnderAnInvalidName(file)
                 ? QStringLiteral("The name of the file is not valid UTF-8, as this program "
                                  "needs file names to be: rename the file to open it.")
                 : raw.errorString())
                .toStdString());
    const std::filesystem::path path(QFile::encodeName(file.filePath()).toStdString());
    const bool plain = !file::GzipDevice::hasGzipMagic(raw.peek(2));
    if (plainXml)
        *plainXml = plain;
    if (plain) {
        if (const QString refusal = file::whyNotAProject(raw); !refusal.isEmpty())
            throw util::Exception(refusal.toStdString());
        return serializer.load(path, true);
    }
    file::GzipDevice gzip(&raw);
    if (!gzip.open(QIODevice::ReadOnly)) {
        logProjectFileError(QStringLiteral("Error uncompressing file ") + quotedPath(file) +
                            QStringLiteral(": ") + gzip.errorString());
        return nullptr;
    }
    QByteArray bytes = gzip.readAll();
    QBuffer content(&bytes);
    content.open(QIODevice::ReadOnly);
    if (const QString refusal = file::whyNotAProject(content); !refusal.isEmpty())
        throw util::Exception(refusal.toStdString());
    return serializer.loadFromMem(bytes.constData(), std::size_t(bytes.size()), true, path);
}

bool ProjectFile::existsUnderAnInvalidName(const QFileInfo& file) {
    return file::existsUnderAnInvalidName(file);
}

bool ProjectFile::createExistingProject(Project& project, const QFileInfo& file, Tabs* tabs, int* activeTab) {
    if (tabs)
        tabs->clear();
    if (activeTab)
        *activeTab = -1;
    project.setFileInfo(file);
    util::XmlSerializer serializer;
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    project.m_serializationIdSession = session;
    ProjectDocument document = ownedProjectDocument(nullptr);
    try {
        document = ownedProjectDocument(load(file, &project.m_fileIsPlainXml));
        if (!document) {
            project.m_serializationIdSession.reset();
            return false;
        }
        const xercesc::DOMElement* root = document->getDocumentElement();
        const util::XTime timeSlice(
            QSettings().value(QStringLiteral("Models/SDF/DefaultTimeSlice"), 0.0).toDouble());
        project.setOrvogenProject(orvogen::model::Project::create(root, session, timeSlice));
        const auto core = project.m_orvogenProject;
        project.setExecutionMode(static_cast<plugin::gui::ExecutionMode_t>(core->executionMode()));

        const xercesc::DOMElement* layout =
            util::DOMUtil::getUniqueChildElementByName(root, "md:layout", false, false);
        if (!layout)
            throw util::Exception("The file has no layout part (md:layout), which every project this program "
                                  "saves has: it holds the core part of a project only.");
        project.createSkill();
        const xercesc::DOMElement* charts =
            util::DOMUtil::getUniqueChildElementByName(layout, "md:sfcs", true, false);
        // A program has one entry: a second would hide or replace the first.
        // An entry that names no program of the file is left out with a
        // warning, as a dangling block is; a program then without an entry is
        // laid out afresh, so that the next save writes a layout for it.
        bool chartLaidOut = false;
        forEachLayoutChild(*charts, "sfc", [&](const xercesc::DOMElement& entry) {
            const QString id = layoutAttribute(entry, "sfcmodel");
            orvogen::sfc::Model* chart = session->getSFCModel(id.toStdString());
            if (!chart) {
                logProjectFileWarning(namesNoProgram("main program", id) +
                                      QStringLiteral(": that entry is left out."));
                return;
            }
            if (chartLaidOut)
                throw util::Exception("The layout is damaged: it lays out the main program twice.");
            chartLaidOut = true;
            project.addModel(chart->getPtr());
            if (tabs && activeTab && isActiveLayoutEntry(entry))
                *activeTab = 0;
        });
        if (!chartLaidOut && core->getSFCModelsBegin() != core->getSFCModelsEnd()) {
            logProjectFileWarning(
                QStringLiteral("The layout holds no entry for the main program: it is laid out "
                               "afresh."));
            project.addModel(orvogen::model::Project::sfcModelFromIterator(core->getSFCModelsBegin()));
        }
        const xercesc::DOMElement* subprograms =
            util::DOMUtil::getUniqueChildElementByName(layout, "md:sdfs", true, false);
        QSet<const orvogen::sdf::Model*> laidOut;
        const auto readEntry = [&](const xercesc::DOMElement& entry, orvogen::sdf::Model* subprogram) {
            if (laidOut.contains(subprogram))
                throw util::Exception("The layout is damaged: it lays out the subprogram " +
                                      util::inQuotes(subprogram->getName().toStdString()) + " twice.");
            laidOut.insert(subprogram);
            const std::shared_ptr<orvogen::sdf::Model> shared = subprogram->getPtr();
            project.addModel(shared, entry, session);
            bool isNumber = false;
            const int tab = layoutAttribute(entry, "tab").toInt(&isNumber);
            if (tabs && activeTab && isNumber && tab > 0) {
                tabs->insert(tab, shared);
                if (isActiveLayoutEntry(entry))
                    *activeTab = tab;
            }
        };
        std::vector<const xercesc::DOMElement*> dangling;
        forEachLayoutChild(*subprograms, "sdf", [&](const xercesc::DOMElement& entry) {
            if (orvogen::sdf::Model* subprogram =
                    session->getSDFModel(layoutAttribute(entry, "sdfmodel").toStdString()))
                readEntry(entry, subprogram);
            else
                dangling.push_back(&entry);
        });
        // A dangling entry that places blocks of a subprogram without an entry
        // is that subprogram's layout under a damaged name.
        for (const xercesc::DOMElement* entry : dangling) {
            const QString named = namesNoProgram("subprogram", layoutAttribute(*entry, "sdfmodel"));
            orvogen::sdf::Model* owner = subprogramOfBlocks(*entry, *session);
            if (!owner || laidOut.contains(owner)) {
                logProjectFileWarning(named + QStringLiteral(": that entry is left out."));
                continue;
            }
            logProjectFileWarning(
                named + QStringLiteral(": it places the blocks of subprogram \"%1\", whose layout it "
                                       "is taken for.")
                            .arg(QString::fromStdString(owner->getName().toStdString())));
            readEntry(*entry, owner);
        }
        if (ProgramControllers* controllers = Project::programControllers()) {
            for (auto subprogram = core->getSDFModelsBegin(); subprogram != core->getSDFModelsEnd();
                 ++subprogram) {
                const std::shared_ptr<orvogen::sdf::Model>& shared =
                    orvogen::model::Project::sdfModelFromIterator(subprogram);
                if (laidOut.contains(shared.get()))
                    continue;
                logProjectFileWarning(
                    QStringLiteral("The layout holds no entry for subprogram \"%1\": it is laid out afresh.")
                        .arg(QString::fromStdString(shared->getName().toStdString())));
                const ProgramPtr controller = controllers->layOutSubprogramAfresh(shared, project);
                project.m_sdfModels.insert(shared, controller);
                project.connectController(*controller);
            }
        }
        for (auto instance = core->getDeviceInstancesBeginInOrder();
             instance != core->getDeviceInstancesEndInOrder(); ++instance)
            project.appendDevice(Device::create(*instance, &project));
        for (auto variable = core->getGlobalVariablesBegin(); variable != core->getGlobalVariablesEnd();
             ++variable)
            project.addGlobalVariableOf(variable->second);
    } catch (const util::Exception& error) {
        logProjectFileError(QStringLiteral("Error loading file ") + quotedPath(file) + QStringLiteral(": ") +
                            QString::fromStdString(error.what()));
        project.m_orvogenProject.reset();
        project.setExecutionMode(plugin::gui::SimulationMode);
    }
    project.m_serializationIdSession.reset();
    if (!project.m_orvogenProject)
        return false;
    project.setFileInfo(file);
    project.m_empty = false;
    document.reset();
    project.undoStack()->clear();
    return true;
}

void ProjectFile::generateDOMTree(const Project& project, xercesc::DOMDocument& document) {
    xercesc::DOMElement* root = document.getDocumentElement();
    const util::XmlString xmlns(projectFileXmlnsUri);
    root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"), util::XmlString(projectFileXsiUri));
    root->setAttributeNS(util::XmlString(projectFileXsiUri), util::XmlString("xsi:schemaLocation"),
                         util::XmlString(util::vocabularySchemaLocation("model")));
    for (const auto& [prefix, vocabulary] :
         {std::pair{"kv", "keyvalue"}, {"var", "variable"}, {"dev", "device"}})
        root->setAttributeNS(xmlns, util::XmlString(std::string("xmlns:") + prefix),
                             util::XmlString(util::vocabularyNamespace(vocabulary)));

    const auto session = orvogen::gen::session::SerializationIdSession::create();
    const auto core = project.orvogenProject();
    orvogen::XMLGenerator writer(root, session);
    core->acceptGenerator(writer);
    orvogen::CleanupGenerator cleanup;
    core->acceptGenerator(cleanup);

    const util::XmlString model(util::vocabularyNamespace("model"));
    xercesc::DOMElement* layout = document.createElementNS(model, util::XmlString("md:layout"));
    root->appendChild(layout);
    xercesc::DOMElement* subprograms = document.createElementNS(model, util::XmlString("md:sdfs"));
    layout->appendChild(subprograms);
    xercesc::DOMElement* charts = document.createElementNS(model, util::XmlString("md:sfcs"));
    layout->appendChild(charts);

    ProgramControllers* controllers = Project::programControllers();
    if (!controllers)
        return;
    // In the project's order of subprograms, so that a project is written the
    // same way every time; a controller of a removed subprogram is not written.
    // The view tells the tabs, the current one and the tabs' window states;
    // without one every program is written without a tab.
    const View* view = project.view();
    for (auto subprogram = core->getSDFModelsBegin(); subprogram != core->getSDFModelsEnd(); ++subprogram) {
        const ProgramPtr controller = project.m_sdfModels.value(*subprogram);
        if (!controller)
            continue;
        controllers->writeSubprogramLayout(
            *controller, *subprograms, *session, view ? view->windowState(controller) : QByteArray(),
            view ? view->getTab(controller) : -1, view && view->isActive(controller));
    }
    if (project.m_sfcModel)
        controllers->writeMainProgramLayout(*project.m_sfcModel, *charts, *session,
                                            view && view->isActive(project.m_sfcModel));
}

bool ProjectFile::saveAs(Project& project, const QFileInfo& file) {
    const QString failure = QStringLiteral("Error writing to file ") + quotedPath(file);
    QByteArray bytes;
    try {
        util::XmlSerializer serializer;
        ProjectDocument document = newProjectDocument(serializer);
        generateDOMTree(project, *document);
        bytes = serializedProjectDocument(serializer, *document);
        refuseWhatTheLoaderRefuses(project, serializer, bytes, file);
    } catch (const util::Exception& error) {
        logProjectFileError(failure + QStringLiteral(": ") + QString::fromStdString(error.what()));
        return false;
    }
    // The old file is replaced only once the new one is whole on disk.
    // Unbuffered, so that a write the disk cannot take fails with its reason
    // here: through a buffer, it would be lost when the buffer is flushed.
    QSaveFile target(file.absoluteFilePath());
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        logProjectFileError(failure + QStringLiteral(": ") + target.errorString());
        return false;
    }
    const bool sameFile = file.absoluteFilePath() == project.fileInfo().absoluteFilePath();
    const bool plain = isPlainProjectFile(file.absoluteFilePath()) || (sameFile && project.m_fileIsPlainXml);
    bool written = false;
    QString reason;
    if (plain) {
        written = util::writeWhole(target, bytes.constData(), bytes.size());
        reason = target.errorString();
    } else {
        file::GzipDevice gzip(&target);
        written = gzip.open(QIODevice::WriteOnly) && gzip.write(bytes) == bytes.size() && gzip.finish();
        reason = gzip.errorString();
    }
    if (!written) {
        target.cancelWriting();
        logProjectFileError(failure + QStringLiteral(": ") + reason);
        return false;
    }
    if (!target.commit()) {
        logProjectFileError(failure + QStringLiteral(": ") + target.errorString());
        return false;
    }
    logProjectFileNote((plain ? QStringLiteral("Uncompressed project saved to file ")
                              : QStringLiteral("Compressed project saved to file ")) +
                       quotedPath(file));
    project.setFileInfo(file);
    project.m_fileIsPlainXml = plain;
    project.undoStack()->setClean();
    project.m_layoutModified = false;
    emit project.projectWasModified(&project);
    return true;
}

bool ProjectFile::save(Project& project) {
    return saveAs(project, project.fileInfo());
}

QByteArray ProjectFile::saveToMem(const Project& project) {
    util::XmlSerializer serializer;
    ProjectDocument document = newProjectDocument(serializer);
    generateDOMTree(project, *document);
    try {
        QByteArray bytes = serializedProjectDocument(serializer, *document);
        logProjectFileNote(QStringLiteral("Generated XML string"));
        return bytes;
    } catch (const util::Exception& error) {
        logProjectFileError(QStringLiteral("Error generating XML string: ") +
                            QString::fromStdString(error.what()));
        return QByteArray();
    }
}

} // namespace tolvane::project
