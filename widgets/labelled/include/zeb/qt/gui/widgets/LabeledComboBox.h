/*
 * Wraps a QComboBox in the captioned row of its base class and passes calls on to it. Items, texts
 * and the current index live in the combo box alone; this class holds just the pointer, so there
 * is no second copy to keep in step. The signals repeat the combo box's own names, so users can
 * connect to the row as they would to the box.
 */
#pragma once

#include "zeb/qt/gui/widgets/AbstractLabeledWidget.h"

#include <QComboBox>

namespace zeb::qt::gui::widgets {

// A caption beside a combo box.
class LabeledComboBox : public AbstractLabeledWidget {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    explicit LabeledComboBox(QWidget* parent = nullptr);
    explicit LabeledComboBox(const QString& text, QWidget* parent = nullptr);

    QWidget* widget() const override;
    int currentIndex() const { return m_comboBox->currentIndex(); }
    QString currentText() const { return m_comboBox->currentText(); }
    QString itemText(int index) const { return m_comboBox->itemText(index); }
    QVariant itemData(int index, int role = Qt::UserRole) const { return m_comboBox->itemData(index, role); }
    // With nothing selected the index is -1, for which Qt returns an invalid QVariant.
    QVariant currentItemData(int role = Qt::UserRole) const { return itemData(currentIndex(), role); }
    void addItem(const QString& text, const QVariant& userData = QVariant()) {
        addItem(QIcon(), text, userData);
    }
    void addItem(const QIcon& icon, const QString& text, const QVariant& userData = QVariant()) {
        // Inserting at count() appends, so existing indexes stay valid.
        m_comboBox->insertItem(m_comboBox->count(), icon, text, userData);
    }
    void addItems(const QStringList& texts) { m_comboBox->insertItems(m_comboBox->count(), texts); }
    void setItemText(int index, const QString& text) { m_comboBox->setItemText(index, text); }
    // Returns the first match, or -1 if there is none.
    int findData(const QVariant& data, int role = Qt::UserRole,
                 Qt::MatchFlags flags = Qt::MatchExactly | Qt::MatchCaseSensitive) const {
        return m_comboBox->findData(data, role, flags);
    }
    int findText(const QString& text,
                 Qt::MatchFlags flags = Qt::MatchExactly | Qt::MatchCaseSensitive) const {
        return m_comboBox->findText(text, flags);
    }

public slots:
    void clear();
    void clearEditText();
    void setCurrentIndex(int index);
    void setEditText(const QString& text);

signals:
    // Overloaded by argument, so a connect by member pointer has to pick one, for example with
    // qOverload<int>.
    void activated(int index);
    void activated(const QString& text);
    void currentIndexChanged(int index);
    void currentIndexChanged(const QString& text);
    void editTextChanged(const QString& text);
    void highlighted(int index);
    void highlighted(const QString& text);

private:
    void setup();

    // The inline methods use it unchecked, so construction must set it.
    QComboBox* m_comboBox;
};

} // namespace zeb::qt::gui::widgets
