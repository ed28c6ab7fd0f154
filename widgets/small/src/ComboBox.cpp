#include "zeb/qt/gui/widgets/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zeb::qt::gui::widgets {

ComboBox::ComboBox() : ComboBox(nullptr) {}

ComboBox::ComboBox(void* userData) : QComboBox(nullptr), UserData<void*>(userData) {
    // The text forms of Qt's combo box signals carry other names; the current
    // text also changes with the edit text, the current index does not.
    connect(this, &QComboBox::activated, this, qOverload<int>(&ComboBox::on_activated));
    connect(this, &QComboBox::textActivated, this, qOverload<const QString&>(&ComboBox::on_activated));
    connect(this, &QComboBox::currentIndexChanged, this, qOverload<int>(&ComboBox::on_currentIndexChanged));
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int index) { on_currentIndexChanged(itemText(index)); });
    connect(this, &QComboBox::editTextChanged, this, &ComboBox::on_editTextChanged);
    connect(this, &QComboBox::highlighted, this, qOverload<int>(&ComboBox::on_highlighted));
    connect(this, &QComboBox::textHighlighted, this, qOverload<const QString&>(&ComboBox::on_highlighted));
}

void ComboBox::setEditText(const QString& text) {
    m_settingText = true;
    m_lastText = text;
    QComboBox::setEditText(text);
    m_settingText = false;
    // Also when the text was already shown, so that Qt reported no change.
    if (autoStyle()) {
        setDisplayStyle(Normal);
    }
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        setEditText(m_lastText);
        if (isEditable()) {
            lineEdit()->selectAll();
        }
        if (autoStyle()) {
            setDisplayStyle(Normal);
        }
    }
    // The dialog still sees Escape and may close.
    QComboBox::keyPressEvent(event);
}

void ComboBox::on_activated(int index) {
    emit activated(index, userData());
}

void ComboBox::on_activated(const QString& text) {
    if (autoStyle()) {
        setDisplayStyle(Normal);
    }
    m_lastText = text;
    emit activated(text, userData());
}

void ComboBox::on_currentIndexChanged(int index) {
    emit currentIndexChanged(index, userData());
}

void ComboBox::on_currentIndexChanged(const QString& text) {
    emit currentIndexChanged(text, userData());
}

void ComboBox::on_editTextChanged(const QString& text) {
    if (autoStyle()) {
        setDisplayStyle(m_settingText ? Normal : Modified);
    }
    emit editTextChanged(text, userData());
}

void ComboBox::on_highlighted(int index) {
    emit highlighted(index, userData());
}

void ComboBox::on_highlighted(const QString& text) {
    emit highlighted(text, userData());
}

} // namespace zeb::qt::gui::widgets
