/*
 * Puts a caption next to a QLineEdit and offers the line edit's own operations on the pair. The
 * text, mask, validator and cursor live in the inner edit, so getters and setters pass straight
 * through and nothing is cached here. Changes come back the other way: setup() connects the inner
 * edit's signals to the signals of the same names below.
 */
#pragma once

#include "zeb/qt/gui/widgets/AbstractLabeledWidget.h"

#include <QLineEdit>

namespace zeb::qt::gui::widgets {

// A caption beside a line edit.
class LabeledLineEdit : public AbstractLabeledWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit LabeledLineEdit(QWidget* parent = nullptr);
    // The text is the caption, not the content of the edit, which is set with setText().
    explicit LabeledLineEdit(const QString& text, QWidget* parent = nullptr);

    QWidget* widget() const override;
    QString text() const { return m_lineEdit->text(); }
    void setEchoMode(QLineEdit::EchoMode mode) { m_lineEdit->setEchoMode(mode); }
    QLineEdit::EchoMode echoMode() const { return m_lineEdit->echoMode(); }
    void setInputMask(const QString& inputMask) { m_lineEdit->setInputMask(inputMask); }
    QString inputMask() const { return m_lineEdit->inputMask(); }
    void setCompleter(QCompleter* completer) { m_lineEdit->setCompleter(completer); }
    QCompleter* completer() const { return m_lineEdit->completer(); }
    bool hasAcceptableInput() const { return m_lineEdit->hasAcceptableInput(); }
    // A line edit does not take ownership of its validator, so the caller keeps it alive.
    void setValidator(const QValidator* validator) { m_lineEdit->setValidator(validator); }
    bool isReadOnly() const { return m_lineEdit->isReadOnly(); }
    void setReadOnly(bool readOnly) { m_lineEdit->setReadOnly(readOnly); }

public slots:
    void clear();
    void copy();
    void cut();
    void paste();
    void redo();
    void selectAll();
    void setText(const QString& str);
    void undo();

signals:
    void cursorPositionChanged(int oldPosition, int newPosition);
    void editingFinished();
    void returnPressed();
    void selectionChanged();
    void textChanged(const QString& text);
    void textEdited(const QString& text);

private:
    void setup();

    QLineEdit* m_lineEdit;
};

} // namespace zeb::qt::gui::widgets
