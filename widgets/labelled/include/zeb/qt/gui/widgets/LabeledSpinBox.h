/*
 * Joins a caption and an integer spin box, and shows the box's value as a property of the pair.
 * Range, step, prefix and suffix go through the forwarding base, which finds the inner box by way
 * of widget().
 */
#pragma once

#include "zeb/qt/gui/widgets/AbstractLabeledWidget.h"
#include "zeb/qt/gui/widgets/detail/LabeledSpinForwards.h"

#include <QSpinBox>

namespace zeb::qt::gui::widgets {

// The inner spin box of LabeledSpinBox, whose line edit a caller may replace.
class LabeledSpinBoxImpl : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // QAbstractSpinBox declares this protected; the wrapper makes it callable from outside.
    void setLineEdit(QLineEdit* edit) { QSpinBox::setLineEdit(edit); }
};

// A caption beside a plain integer spin box.
class LabeledSpinBox : public AbstractLabeledWidget,
                       public detail::LabeledSpinForwards<LabeledSpinBox, LabeledSpinBoxImpl, int> {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit LabeledSpinBox(QWidget* parent = nullptr);
    explicit LabeledSpinBox(const QString& text, QWidget* parent = nullptr);

    QWidget* widget() const override;
    LabeledSpinBoxImpl* spinbox() const { return m_spinBox; }
    // The spin box takes ownership of the edit and deletes the one it had.
    void setLineEdit(QLineEdit* edit) { m_spinBox->setLineEdit(edit); }

public slots:
    void setValue(int v);
    void clear();
    void selectAll();
    void stepUp();
    void stepDown();

signals:
    void valueChanged(int value);
    void valueChanged(const QString& text);
    void editingFinished();

private:
    void setup();

    LabeledSpinBoxImpl* m_spinBox;
};

} // namespace zeb::qt::gui::widgets
