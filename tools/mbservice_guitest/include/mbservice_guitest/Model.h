#pragma once

#include "mbservice_guitest/Messages.h"

#include <QStandardItemModel>
#include <cstdint>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace mbservice_guitest {

// The service objects of a board program, one row each, read from the
// report the code generator wrote beside the program: name, type, value,
// access mode and object identifier.
class Model : public QStandardItemModel {
    Q_OBJECT

public:
    enum Column { NameColumn, TypeColumn, ValueColumn, AccessColumn, ObjectIdColumn, OperationsColumn };

    // `parent` must be a widget: it also parents every message box.
    explicit Model(QWidget* parent, MessageSink messages = standardMessages());

    void initHeader();
    // Replaces the rows with the objects of the report; false when the
    // report could not be read to its end. Every problem is shown.
    bool load(const QString& fileName);
    void reportError(const QString& fileName, const QString& message);
    void reportWarning(const QString& fileName, const QString& message);

    // The program identifier the last report states; 0 when it states none.
    std::uint32_t expectedProgramId() const { return m_expectedProgramId; }

private:
    void readCodegenInfo(const QString& fileName, const xercesc::DOMElement* root);
    // The first and last row appended.
    std::pair<int, int> readServiceInterface(const QString& fileName, const xercesc::DOMElement* root);
    void announce(std::pair<int, int> appended);

    QWidget* const m_messageParent;
    const MessageSink m_messages;
    std::uint32_t m_expectedProgramId = 0;
};

} // namespace mbservice_guitest
