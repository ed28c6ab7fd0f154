#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace tolvane::componentlibrary {

// The clear button of the search line: a cross that lights up under the mouse.
class FilterClearButton : public QPushButton {
    Q_OBJECT

public:
    explicit FilterClearButton(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_normalPixmap;
    QPixmap m_hoverPixmap;
};

// The search line of the library pane. It passes the term on once the user
// has stopped typing for a moment, so the tree is not filtered anew for
// every character.
class Filter : public QWidget {
    Q_OBJECT

public:
    // How long the term must stay unchanged before it goes out.
    static constexpr int settleMilliseconds = 350;

    explicit Filter(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_lineEdit; }
    FilterClearButton* clearButton() const { return m_clearButton; }

signals:
    void filterTermChanged(const QString& term);

public slots:
    void translate();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void on_lineEditTextChanged(const QString& text);

private:
    QLabel* m_label;
    QLineEdit* m_lineEdit;
    FilterClearButton* m_clearButton;
    int m_timerId = -1;
};

} // namespace tolvane::componentlibrary
