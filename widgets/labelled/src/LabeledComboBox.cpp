/*
 * Wraps a QComboBox with a caption and re-emits its signals, offering both an index and a text
 * form under one name where Qt uses two. Calls go down to the inner combo box, and both
 * constructors finish in setup().
 */
#include "zeb/qt/gui/widgets/LabeledComboBox.h"

namespace zeb::qt::gui::widgets {

LabeledComboBox::LabeledComboBox(QWidget* parent)
    : AbstractLabeledWidget(parent), m_comboBox(new QComboBox(this)) {
    setup();
}

LabeledComboBox::LabeledComboBox(const QString& text, QWidget* parent)
    : AbstractLabeledWidget(text, parent), m_comboBox(new QComboBox(this)) {
    setup();
}

void LabeledComboBox::setup() {
    // The text forms of Qt's combo box signals carry other names; the current
    // text also changes with the edit text, the current index does not.
    connect(m_comboBox, &QComboBox::activated, this, qOverload<int>(&LabeledComboBox::activated));
    connect(m_comboBox, &QComboBox::textActivated, this,
            qOverload<const QString&>(&LabeledComboBox::activated));
    // One inner signal feeds both overloads, index first. With the items "off" and "on", a change
    // to row 1 emits 1 and then "on"; with no current item it emits -1 and an empty text.
    connect(m_comboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        emit currentIndexChanged(index);
        emit currentIndexChanged(m_comboBox->itemText(index));
    });
    connect(m_comboBox, &QComboBox::editTextChanged, this, &LabeledComboBox::editTextChanged);
    connect(m_comboBox, &QComboBox::highlighted, this, qOverload<int>(&LabeledComboBox::highlighted));
    connect(m_comboBox, &QComboBox::textHighlighted, this,
            qOverload<const QString&>(&LabeledComboBox::highlighted));
    setupLayout();
}

QWidget* LabeledComboBox::widget() const {
    return m_comboBox;
}

void LabeledComboBox::clear() {
    m_comboBox->clear();
}

void LabeledComboBox::clearEditText() {
    m_comboBox->clearEditText();
}

void LabeledComboBox::setCurrentIndex(int index) {
    m_comboBox->setCurrentIndex(index);
}

// Takes effect only while the combo box is editable, since otherwise it has no line edit.
void LabeledComboBox::setEditText(const QString& text) {
    m_comboBox->setEditText(text);
}

} // namespace zeb::qt::gui::widgets
