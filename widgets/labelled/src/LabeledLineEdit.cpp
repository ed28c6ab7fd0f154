/*
 * Connects the caption-and-edit pair to its inner QLineEdit: setup() lays out the two and relays
 * signals outwards, while the slots pass calls inwards. Text, selection and undo history are kept
 * by the inner edit.
 */
#include "zeb/qt/gui/widgets/LabeledLineEdit.h"

namespace zeb::qt::gui::widgets {

LabeledLineEdit::LabeledLineEdit(QWidget* parent)
    : AbstractLabeledWidget(parent), m_lineEdit(new QLineEdit(this)) {
    setup();
}

LabeledLineEdit::LabeledLineEdit(const QString& text, QWidget* parent)
    : AbstractLabeledWidget(text, parent), m_lineEdit(new QLineEdit(this)) {
    setup();
}

void LabeledLineEdit::setup() {
    setupLayout();
    connect(m_lineEdit, &QLineEdit::cursorPositionChanged, this, &LabeledLineEdit::cursorPositionChanged);
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &LabeledLineEdit::editingFinished);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &LabeledLineEdit::returnPressed);
    connect(m_lineEdit, &QLineEdit::selectionChanged, this, &LabeledLineEdit::selectionChanged);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &LabeledLineEdit::textChanged);
    // Follows typing and other edits by the user, but not setText(), which reports through
    // textChanged alone.
    connect(m_lineEdit, &QLineEdit::textEdited, this, &LabeledLineEdit::textEdited);
}

QWidget* LabeledLineEdit::widget() const {
    return m_lineEdit;
}

void LabeledLineEdit::clear() {
    m_lineEdit->clear();
}

// Does nothing without a selection, or when the echo mode is other than Normal.
void LabeledLineEdit::copy() {
    m_lineEdit->copy();
}

void LabeledLineEdit::cut() {
    m_lineEdit->cut();
}

void LabeledLineEdit::paste() {
    m_lineEdit->paste();
}

void LabeledLineEdit::redo() {
    m_lineEdit->redo();
}

void LabeledLineEdit::selectAll() {
    m_lineEdit->selectAll();
}

// Also drops the selection and the undo history, so undo() cannot bring the former text back.
void LabeledLineEdit::setText(const QString& str) {
    m_lineEdit->setText(str);
}

void LabeledLineEdit::undo() {
    m_lineEdit->undo();
}

} // namespace zeb::qt::gui::widgets
