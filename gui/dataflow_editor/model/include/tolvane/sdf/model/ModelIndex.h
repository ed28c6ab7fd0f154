#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QtGlobal>

namespace tolvane::sdf::model {

// The identifier of one item of a dataflow controller. Every new index takes
// the next number of one process-wide counter, so indexes are unique across
// all controllers and never reused. The default index is the invalid one,
// which stands for the subprogram itself (the root index).
class ModelIndex {
public:
    ModelIndex() = default;
    static ModelIndex next();

    bool isValid() const { return m_value != 0; }
    quint32 value() const { return m_value; }

    friend bool operator==(ModelIndex a, ModelIndex b) { return a.m_value == b.m_value; }
    friend bool operator!=(ModelIndex a, ModelIndex b) { return a.m_value != b.m_value; }
    friend bool operator<(ModelIndex a, ModelIndex b) { return a.m_value < b.m_value; }

private:
    explicit ModelIndex(quint32 value) : m_value(value) {}

    quint32 m_value = 0;
};

inline size_t qHash(ModelIndex index, size_t seed = 0) {
    return ::qHash(index.value(), seed);
}

// What changed or is asked for, as the controller's signals and `data` carry it.
enum DataRole : int {
    Index = 0,
    Type = 1,
    ItemInserted = 2,
    ItemRemoved = 3,
    Name = 4,
    NameVisible = 5,
    RenameAllowed = 6,
    DeviceName = 7,
    Position = 8,
    Size = 9,
    GridSize = 10,
    Text = 11,
    ToolTip = 12,
    Icon = 13,
    DialogVisible = 14,
    DialogObjectName = 15,
    DialogLibrary = 16,
    PluginBasePath = 17,
    TypeId = 18,
    TypeUniqueId = 19,
    Retranslated = 20,
    HelpKey = 21,
    HasDialog = 22,
    EditFinished = 24,
    LineAttached = 25,
    LineDetached = 26,
    ConnectorPosition = 27,
    Direction = 28,
    ConnectorSide = 29,
    Lines = 30,
    LineCount = 31,
    ValueDisplayed = 32,
    TypeMismatch = 33,
    NetLines = 34,
    LineStart = 35,
    LineEnd = 36,
    LineGeometry = 37,
    DelayChanged = 38,
    LineNet = 39,
    NetSource = 40,
    CarriesAllTargets = 41,
    Connectors = 42,
    InputConnectors = 43,
    OutputConnectors = 44,
    StateVariables = 45,
    Temporary = 46,
    ItemIndices = 47,
    TypeName = 48,
    AvailableTypes = 49,
    TypeSelectable = 50,
    ValueRefresh = 51,
    HistoryUpdated = 52,
    ValueText = 53,
    Property = 54,
    Displayed = 55,
    Block = 56,
    ExecutionMode = 57,
    // The text of the value last written during a debugging run that the
    // board did not take; empty when there is none.
    NotWritten = 58,
};

// The kind of an item, its role Type.
enum ItemType : int {
    BlockItem = 1,
    ConnectorItemType = 2,
    NetItemType = 3,
    LineItemType = 4,
    StateVariableItemType = 5,
    TextItemType = 6,
    BlockGroup = 7,
    NetGroup = 8,
    RootItem = 9,
    ConnectorGroup = 10,
    LineGroup = 11,
    StateVariableGroup = 12,
    TextGroup = 13,
};

using ModelIndexList = QList<ModelIndex>;

} // namespace tolvane::sdf::model

Q_DECLARE_METATYPE(tolvane::sdf::model::ModelIndex)
Q_DECLARE_METATYPE(tolvane::sdf::model::DataRole)
