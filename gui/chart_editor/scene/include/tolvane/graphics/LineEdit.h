#pragma once

#include <QGraphicsTextItem>
#include <QString>

namespace tolvane::graphics {

// An editable text item of a graphics scene: idle it shows its text cut to a
// maximum width, while it has the focus it shows the whole text, and when it
// loses the focus it commits a changed text or reverts it. Escape reverts;
// Return ends a one-line edit. While it edits, the global edit shortcuts are
// left to the text.
class LineEdit : public QGraphicsTextItem {
    Q_OBJECT

public:
    LineEdit(QGraphicsItem* parent, const QString& text);
    ~LineEdit() override;

    // Records the previous text, so that a following revert brings it back.
    void setText(const QString& text);
    // Sets the text without recording a change.
    void resetText(const QString& text);
    const QString& text() const { return m_text; }
    // Negative: no elision.
    void setMaximumWidth(double width);
    void setMultiLine(bool multiLine) { m_multiLine = multiLine; }
    bool isMultiLine() const { return m_multiLine; }
    bool isEditing() const { return m_editing; }

    virtual bool isAcceptable();
    // Reports a refused text in the log.
    virtual void notAcceptable();
    // Hands the text to the model.
    virtual void commit() = 0;
    virtual void revert();
    // The full text while the user types.
    virtual void textChanged(const QString& text);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private slots:
    void on_nameChanged();

private:
    void updateDisplay();
    void pasteText();

    bool m_editing = false;
    bool m_multiLine = false;
    int m_savedZ = 0;
    QString m_previousText;
    QString m_text;
    double m_maximumWidth = -1;
};

} // namespace tolvane::graphics
