/*
 * Brings chosen subprograms of another project file into this project, in two calls.
 * getSDFsAndDevs() only reads: it lists the file's subprograms with their devices, and the devices
 * with their types, which is what a caller needs to choose names and a device mapping.
 * importSDFsIntoProject() loads the file again and adds the missing global variables, the
 * subprograms and their layouts. Both keep a session for the file's identifiers in
 * m_serializationIdSession while they run, and both log a util::Exception instead of passing it
 * on.
 */
#include "orvogen/gen/session/SerializationIdSession.h"
#include "orvogen/model/Project.h"
#include "orvogen/sdf/Model.h"
#include "orvoutil/Log.h"
#include "tolvane/project/GlobalVariable.h"
#include "tolvane/project/ProgramControllers.h"
#include "tolvane/project/Project.h"
#include "tolvane/project/ProjectFile.h"
#include "tolvane/project/UndoMacro.h"
#include "tolvane/project/View.h"
#include "tolvane/project/actions/AddGlobalVariable.h"
#include "tolvane/project/actions/SetGlobalVariableValue.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <QScopeGuard>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

namespace tolvane::project {

namespace {

using ImportedDocument = std::unique_ptr<xercesc::DOMDocument, void (*)(xercesc::DOMDocument*)>;

ImportedDocument loadImportedDocument(const QFileInfo& file) {
    // Xerces documents are given back with release(), so the pointer carries its own deleter in
    // place of delete.
    return ImportedDocument(ProjectFile::load(file), [](xercesc::DOMDocument* held) {
        if (held)
            held->release();
    });
}

void logImportError(const QFileInfo& file, const util::Exception& error) {
    orvoutil::Log::singleton() << orvoutil::Log::Error << "Error loading file \""
                               << file.filePath().toStdString() << "\": " << error.what() << '\n';
}

} // namespace

bool Project::getSDFsAndDevs(const QFileInfo& file, QMap<QString, QStringList>* subprograms,
                             QMap<QString, QString>* devices) {
    // A null output is refused before either map is touched. Past this point both maps are cleared
    // first and filled only once the file has been read, so a later failure that returns false
    // leaves them empty.
    if (!subprograms || !devices)
        return false;
    subprograms->clear();
    devices->clear();
    orvogen::model::Project::SubprogramDevices coreSubprograms;
    orvogen::model::Project::DeviceTypeIds coreDevices;
    util::XmlSerializer serializer;
    m_serializationIdSession = orvogen::gen::session::SerializationIdSession::create();
    // The guard clears the member on each way out, early returns and exceptions included, so the
    // identifiers of one file do not linger for the next.
    const auto dropSession = qScopeGuard([this] { m_serializationIdSession.reset(); });
    try {
        const ImportedDocument document = loadImportedDocument(file);
        if (!document)
            return false;
        orvogen::model::Project::getSDFsAndDevs(document->getDocumentElement(), &coreSubprograms,
                                                &coreDevices, m_serializationIdSession);
    } catch (const util::Exception& error) {
        logImportError(file, error);
        return false;
    }
    for (auto subprogram = coreSubprograms.cbegin(); subprogram != coreSubprograms.cend(); ++subprogram) {
        QStringList used;
        for (const util::XmlString& device : subprogram.value())
            used.append(device.toQString());
        subprograms->insert(subprogram.key().toQString(), used);
    }
    for (auto device = coreDevices.cbegin(); device != coreDevices.cend(); ++device)
        devices->insert(device.key().toQString(), device.value().toQString());
    return true;
}

// One macro holds everything, also when the import fails half-way: what was
// done until then is one step the user can undo.
void Project::importSDFsIntoProject(const QFileInfo& file, const QStringList& names,
                                    const QMap<QString, QString>& devices) {
    if (names.isEmpty())
        return;
    util::XmlSerializer serializer;
    const auto session = orvogen::gen::session::SerializationIdSession::create();
    m_serializationIdSession = session;
    const auto dropSession = qScopeGuard([this] { m_serializationIdSession.reset(); });
    try {
        const ImportedDocument document = loadImportedDocument(file);
        if (!document)
            return;
        const xercesc::DOMElement* root = document->getDocumentElement();
        // A file without a layout part is refused before anything changes.
        const xercesc::DOMElement* layout =
            util::DOMUtil::getUniqueChildElementByName(root, "md:layout", true, false);
        const xercesc::DOMElement* entries =
            util::DOMUtil::getUniqueChildElementByName(layout, "md:sdfs", true, false);
        zeb::core::List<util::XmlString> chosen;
        for (const QString& name : names)
            chosen.append(util::XmlString(name));
        // The macro lives until the end of the try block, so on an exception it is destroyed
        // before the error is logged. It is created after the layout lookups, so that a file
        // refused there leaves no step on the undo stack.
        const UndoMacro macro(*this, nullptr, tr("Add subprograms"));

        // Variables the project has already stay as they are, type and value.
        const auto used = orvogen::model::Project::getUsedVars(root, chosen);
        for (auto variable = used.cbegin(); variable != used.cend(); ++variable) {
            const QString name = variable.key().toQString();
            if (getGlobalVariable(name))
                continue;
            push(new actions::AddGlobalVariable(name, variable.value().first.toStdString(), this));
            if (variable.value().second.isEmpty())
                continue;
            // The variable exists only once the action above has been pushed, hence the lookup by
            // name before a value can be set.
            if (const GlobalVariablePtr added = getGlobalVariable(name))
                push(new actions::SetGlobalVariableValue(added, variable.value().second));
        }

        orvogen::model::Project::DeviceMapping mapping;
        for (auto device = devices.cbegin(); device != devices.cend(); ++device)
            mapping.insert(util::XmlString(device.key()), util::XmlString(device.value()));
        // This must run before the layout is read, because the loop below asks the same session
        // for the imported models.
        m_orvogenProject->importSDFsIntoProject(root, chosen, mapping, session);

        // The layout names the subprograms by the file's identifiers, which
        // the session maps to the imported ones whatever names they got.
        ProgramControllers* controllers = programControllers();
        // Reading and adding are two passes: if reading one layout entry throws, no controller has
        // been replaced and no subprogram added by the second loop yet.
        QList<std::pair<std::shared_ptr<orvogen::sdf::Model>, ProgramPtr>> imported;
        // Without controllers the loop body does not run, and the list stays empty.
        for (const xercesc::DOMElement* entry = entries->getFirstElementChild(); entry && controllers;
             entry = entry->getNextElementSibling()) {
            if (util::XmlString(entry->getTagName()) != util::XmlString("md:sdf"))
                continue;
            orvogen::sdf::Model* subprogram = session->getSDFModel(
                util::XmlString(entry->getAttribute(util::XmlString("md:sdfmodel"))).toStdString());
            // An identifier without a model in the session is passed over, so the layout may list
            // more subprograms than were imported.
            if (!subprogram)
                continue;
            const auto shared = subprogram->getPtr();
            imported.append({shared, controllers->readSubprogramController(shared, *entry, *this, session)});
        }
        for (const auto& [subprogram, controller] : imported) {
            // The controller read from the layout is put in place before the subprogram is added
            // and its view raised.
            replaceController(subprogram, controller);
            addSDFModel(subprogram);
            // Each subprogram is raised in turn, so the last one in layout order ends up in front.
            // A project without a view skips this.
            if (m_view)
                m_view->on_raiseView(subprogram, true);
        }
    } catch (const util::Exception& error) {
        logImportError(file, error);
    }
}

} // namespace tolvane::project
