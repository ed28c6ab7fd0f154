/*
 * Holds the caption half of a labelled widget; a derived class supplies the field through
 * widget(). Caption text and separator are stored apart and joined whenever either changes.
 */
#include "zeb/qt/gui/widgets/AbstractLabeledWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zeb::qt::gui::widgets {

AbstractLabeledWidget::AbstractLabeledWidget(QWidget* parent) : QWidget(parent), m_label(new QLabel(this)) {}

AbstractLabeledWidget::AbstractLabeledWidget(const QString& text, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_labelText(text) {
    showCaption();
}

void AbstractLabeledWidget::setLabelText(const QString& text) {
    m_labelText = text;
    showCaption();
}

void AbstractLabeledWidget::setSeparator(const QString& separator) {
    m_separator = separator;
    showCaption();
}

// Switches the two children rather than this container, whose own QWidget state stays as it was.
void AbstractLabeledWidget::setEnabled(bool enable) {
    m_label->setEnabled(enable);
    widget()->setEnabled(enable);
}

void AbstractLabeledWidget::setDisabled(bool disable) {
    setEnabled(!disable);
}

// Calls the virtual widget(), so a derived constructor must run it after creating its field.
// Stretch 0 against 1 gives spare width to the field.
void AbstractLabeledWidget::setupLayout() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0);
    layout->addWidget(widget(), 1);
}

void AbstractLabeledWidget::showCaption() {
    m_label->setText(m_labelText + m_separator);
}

} // namespace zeb::qt::gui::widgets
