#pragma once

#include <QComboBox>
#include <QGraphicsTextItem>
#include <QPointer>
#include <QString>

namespace tolvane::graphics {

// A text item of a graphics scene that shows a choice (cut to a maximum
// width) and, when clicked in a view, places a real combo box over itself in
// that view; choosing an entry commits the choice or reverts it.
class ComboBox : public QGraphicsTextItem {
    Q_OBJECT

public:
    // The combo box shown while choosing. It closes itself when the mouse
    // leaves it before it was used, and when it loses the focus.
    class MyComboBox : public QComboBox {
    public:
        MyComboBox() = default;
        // Hides the popup and the box and forgets who listens to a choice.
        void closeBox();
        void showPopup() override;

    protected:
        void mousePressEvent(QMouseEvent* event) override;
        void leaveEvent(QEvent* event) override;
        void focusOutEvent(QFocusEvent* event) override;

    private:
        bool m_pressed = false;
        bool m_popupShown = false;
    };

    ComboBox(QGraphicsItem* parent, const QString& text, bool editable);
    ~ComboBox() override;

    // Records the previous choice and selects the matching entry.
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // Negative: no elision.
    void setMaximumWidth(double width);
    // Null once the view that showed it is gone.
    MyComboBox* comboBox() const { return m_comboBox; }

    virtual bool isAcceptable();
    // Reports a refused choice in the log.
    virtual void notAcceptable();
    virtual void commit() = 0;
    virtual void revert();
    virtual void fillComboBox() = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private slots:
    void on_comboBox_activated(const QString& text);

private:
    void updateDisplay();
    // The combo box's entry equal to the text, after filling it when absent.
    void selectCurrentEntry();

    QString m_previousText;
    QString m_text;
    double m_maximumWidth = -1;
    // The view it was shown in deletes it when it goes first.
    QPointer<MyComboBox> m_comboBox;
};

} // namespace tolvane::graphics
