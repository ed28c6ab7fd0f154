#include "mbservice_guitest/Model.h"

#include "mbservice_guitest/ModelItems.h"
#include "util/DOMUtil.h"
#include "util/Exception.h"
#include "util/XmlSerializer.h"
#include "util/XmlString.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace mbservice_guitest {

namespace {

QString modelAttribute(const xercesc::DOMElement* element, const char* name, bool* present) {
    const xercesc::DOMAttr* attribute = element->getAttributeNode(util::XmlString(name));
    *present = attribute != nullptr;
    return attribute ? QString::fromStdString(util::toStdString(attribute->getValue()))
                     : QString();
}

QString modelTagName(const xercesc::DOMNode* node) {
    return QString::fromStdString(util::toStdString(node->getNodeName()));
}

// The elements named `name` directly below `parent`, in document order.
template <class Visit>
void modelVisitChildren(const xercesc::DOMElement* parent, const char* name, Visit visit) {
    for (const xercesc::DOMNode* node = parent->getFirstChild(); node; node = node->getNextSibling())
        if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE &&
            modelTagName(node) == QLatin1String(name))
            visit(static_cast<const xercesc::DOMElement*>(node));
}

} // namespace

Model::Model(QWidget* parent, MessageSink messages)
    : QStandardItemModel(parent), m_messageParent(parent), m_messages(std::move(messages)) {
    setColumnCount(5);
    initHeader();
}

void Model::initHeader() {
    setHorizontalHeaderLabels({tr("Variable name"), tr("Type"), tr("Value"), tr("Access mode"),
                               tr("Object identifier"), tr("Operations")});
}

void Model::reportError(const QString& fileName, const QString& message) {
    m_messages(m_messageParent, QMessageBox::Critical,
               tr("Error loading \"%1\":\n%2!").arg(fileName, message));
}

void Model::reportWarning(const QString& fileName, const QString& message) {
    m_messages(m_messageParent, QMessageBox::Warning,
               tr("Warning loading \"%1\":\n%2!").arg(fileName, message));
}

bool Model::load(const QString& fileName) {
    clear();
    initHeader();
    std::pair<int, int> appended{-1, -1};
    bool complete = false;
    // The document goes before the serializer: the last serializer shuts the
    // parser down.
    util::XmlSerializer serializer;
    xercesc::DOMDocument* document = nullptr;
    try {
        document = serializer.load(fileName.toStdString(), true);
        const xercesc::DOMElement* root = document->getDocumentElement();
        if (modelTagName(root) != QLatin1String("rep:report")) {
            reportError(fileName, tr("This file does not seem to be a valid Velorin report!"));
        } else {
            readCodegenInfo(fileName, root);
            appended = readServiceInterface(fileName, root);
            complete = true;
        }
    } catch (const util::Exception& exception) {
        reportError(fileName, QString::fromStdString(exception.what()));
    }
    sort(NameColumn, Qt::AscendingOrder);
    announce(appended);
    if (document)
        document->release();
    return complete;
}

void Model::readCodegenInfo(const QString& fileName, const xercesc::DOMElement* root) {
    const xercesc::DOMElement* section =
        util::DOMUtil::getUniqueChildElementByName(root, "rep:codegenInfo", false, false);
    m_expectedProgramId = 0;
    if (!section) {
        reportWarning(fileName,
                      tr("File does not contain a code generation report, unable to determine expected "
                         "program identifier!"));
        return;
    }
    bool foundProgramId = false;
    modelVisitChildren(section, "kv:item", [&](const xercesc::DOMElement* item) {
        bool present = false;
        const QString key = modelAttribute(item, "kv:key", &present);
        const QString value = modelAttribute(item, "kv:value", &present);
        if (key == QLatin1String("serviceLevel")) {
            if (value != QLatin1String("service"))
                reportWarning(
                    fileName,
                    tr("This report states that the service interface has not been enabled during code "
                       "generation. You may not be able to communicate with the target"));
        } else if (key == QLatin1String("programId")) {
            foundProgramId = true;
            bool ok = false;
            m_expectedProgramId = std::uint32_t(value.toInt(&ok, 10));
            if (!ok)
                m_expectedProgramId = std::uint32_t(value.toInt(&ok, 16));
            if (!ok) {
                m_expectedProgramId = 0;
                reportWarning(fileName, tr("Unable to parse program identifier \"%1\"!").arg(value));
            }
        }
    });
    if (!foundProgramId)
        reportWarning(fileName, tr("File does not contain a program identifier specification, unable to "
                                   "determine expected program identifier!"));
}

std::pair<int, int> Model::readServiceInterface(const QString& fileName, const xercesc::DOMElement* root) {
    const xercesc::DOMElement* section =
        util::DOMUtil::getUniqueChildElementByName(root, "rep:serviceInterface", false, false);
    if (!section) {
        reportWarning(fileName, tr("File does not contain a service interface report!"));
        return {-1, -1};
    }
    int visited = 0;
    const int first = rowCount();
    modelVisitChildren(section, "rep:serviceVar", [&](const xercesc::DOMElement* variable) {
        ++visited;
        QString texts[5];
        bool complete = true;
        const char* const names[5] = {"rep:name", "rep:type", "rep:defaultValue", "rep:access",
                                      "rep:identifier"};
        for (int index = 0; index < 5; ++index) {
            bool present = false;
            texts[index] = modelAttribute(variable, names[index], &present);
            complete = complete && present;
        }
        if (!complete) {
            reportWarning(fileName, tr("Skipping incomplete service variable element #%1").arg(visited));
            return;
        }
        auto* name = new NameModelItem(texts[0]);
        auto* type = new TypeModelItem(texts[1]);
        auto* value = new ValueModelItem(zeb::core::variant::Variant::fromStdString(texts[2].toStdString()));
        auto* access = new AccessModelItem(texts[3]);
        auto* identifier = new ObjectIDModelItem(std::uint16_t(texts[4].toInt() & 0xFFFF));
        for (QStandardItem* item : {static_cast<QStandardItem*>(name), static_cast<QStandardItem*>(type),
                                    static_cast<QStandardItem*>(access)})
            item->setFlags(Qt::ItemIsSelectable);
        for (QStandardItem* item :
             {static_cast<QStandardItem*>(value), static_cast<QStandardItem*>(identifier)})
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        appendRow({name, type, value, access, identifier});
    });
    if (rowCount() == first)
        return {-1, -1};
    return {first, rowCount() - 1};
}

void Model::announce(std::pair<int, int> appended) {
    if (appended.first < 0) {
        beginResetModel();
        endResetModel();
        return;
    }
    emit dataChanged(index(appended.first, NameColumn), index(appended.second, ObjectIdColumn));
}

} // namespace mbservice_guitest
