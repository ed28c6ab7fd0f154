/*
 * Lets the user choose how many of a unit's inputs and outputs are in use, by setting the visible
 * property of their names. The constructor stores the names, builds a row for each non-empty list,
 * registers the names and shows the present count. A spin box change then writes the property for
 * the whole list inside a transaction, and update() reads the properties back into the spin boxes.
 */
#include "plugin/gui/VariableInputOutputDialog.h"

#include "plugin/gui/UnitDelegate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plugin::gui {

using zeb::core::variant::Variant;

namespace {

constexpr const char* visibleProperty = "visible";

} // namespace

VariableInputOutputDialog::VariableInputOutputDialog(UnitDelegate& delegate, const QStringList& inputNames,
                                                     int minimumInputs, const QStringList& outputNames,
                                                     int minimumOutputs)
    : UnitDialog(delegate) {
    // The names are stored before init() because it builds no row for an empty list; the later
    // null tests on count rely on that.
    m_inputs.names = inputNames;
    m_outputs.names = outputNames;
    init();
    setNames(m_inputs, minimumInputs, &UnitDelegate::registerInput, &UnitInterface::getInputProperty);
    setNames(m_outputs, minimumOutputs, &UnitDelegate::registerOutput, &UnitInterface::getOutputProperty);
    if (m_inputs.count)
        connect(m_inputs.count, &QSpinBox::valueChanged, this,
                &VariableInputOutputDialog::on_numInputs_valueChanged);
    if (m_outputs.count)
        connect(m_outputs.count, &QSpinBox::valueChanged, this,
                &VariableInputOutputDialog::on_numOutputs_valueChanged);
    translate();
}

void VariableInputOutputDialog::init() {
    auto* rows = new QVBoxLayout(this);
    for (Row* row : {&m_inputs, &m_outputs}) {
        if (row->names.isEmpty())
            continue;
        row->label = new QLabel(this);
        row->count = new QSpinBox(this);
        row->label->setBuddy(row->count);
        auto* line = new QHBoxLayout;
        line->addWidget(row->label);
        line->addWidget(row->count);
        rows->addLayout(line);
    }
}

// The names are registered before the count is read, so that the host sends
// their changes; the spin box is connected only after it shows the count.
void VariableInputOutputDialog::setNames(Row& row, int minimum, RegisterName registerName,
                                         GetProperty getProperty) {
    if (!row.count)
        return;
    row.count->setRange(minimum, static_cast<int>(row.names.size()));
    // The temporary from toUtf8() lives until the call returns, so the pointer is good for that
    // call alone.
    for (const QString& name : row.names)
        (delegate().*registerName)(name.toUtf8().constData(), 1);
    showCount(row, getProperty);
}

// Counts the leading visible names and stops at the first hidden one: visible, hidden, visible
// gives 1.
void VariableInputOutputDialog::showCount(Row& row, GetProperty getProperty) {
    if (!row.count)
        return;
    int inUse = 0;
    while (inUse < row.names.size() &&
           (this->*getProperty)(row.names[inUse].toUtf8().constData(), visibleProperty).toBool())
        ++inUse;
    // Without the blocker, showing a new count would fire valueChanged and write the properties
    // back, opening a transaction during a refresh.
    const QSignalBlocker quiet(row.count);
    row.count->setValue(inUse);
}

// Writes the property for all names of the row, so raising and lowering the count take the same
// path: a count of 2 with three names writes true, true, false.
void VariableInputOutputDialog::applyCount(Row& row, SetProperty setProperty, const char* description,
                                           int count) {
    beginTransaction(trans(QString::fromLatin1(description)));
    for (int i = 0; i < row.names.size(); ++i)
        (this->*setProperty)(row.names[i].toUtf8().constData(), visibleProperty, Variant(i < count));
    endTransaction();
}

void VariableInputOutputDialog::on_numInputs_valueChanged(int count) {
    applyCount(m_inputs, &UnitInterface::setInputProperty, "Change number of inputs", count);
}

void VariableInputOutputDialog::on_numOutputs_valueChanged(int count) {
    applyCount(m_outputs, &UnitInterface::setOutputProperty, "Change number of outputs", count);
}

// The bundle's content is not used; the current properties are read afresh.
void VariableInputOutputDialog::update(const UnitHistoryBundle&) {
    showCount(m_inputs, &UnitInterface::getInputProperty);
    showCount(m_outputs, &UnitInterface::getOutputProperty);
}

void VariableInputOutputDialog::translate() {
    if (m_inputs.label)
        m_inputs.label->setText(trans(QStringLiteral("Number of inputs")) + QLatin1Char(':'));
    if (m_outputs.label)
        m_outputs.label->setText(trans(QStringLiteral("Number of outputs")) + QLatin1Char(':'));
}

} // namespace plugin::gui
