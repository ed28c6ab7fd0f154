// The type cast's dialog: the data types of its input and output.
#include "blocks/gui/Library.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

class TypeCastDialog : public plugin::gui::UnitDialog {
public:
    explicit TypeCastDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_source(new QComboBox), m_destination(new QComboBox),
          m_sourceLabel(new QLabel), m_destinationLabel(new QLabel) {
        const QStringList types = {
            QStringLiteral("int8"),   QStringLiteral("uint8"),  QStringLiteral("int16"),
            QStringLiteral("uint16"), QStringLiteral("int32"),  QStringLiteral("uint32"),
            QStringLiteral("int64"),  QStringLiteral("uint64"), QStringLiteral("float"),
            QStringLiteral("double"), QStringLiteral("fixed"),  QStringLiteral("bool")};
        auto* layout = new QGridLayout(this);
        int row = 0;
        for (auto [box, label] :
             {std::pair{m_source, m_sourceLabel}, std::pair{m_destination, m_destinationLabel}}) {
            box->addItems(types);
            label->setBuddy(box);
            layout->addWidget(label, row, 0);
            layout->addWidget(box, row, 1);
            ++row;
        }
        layout->setRowStretch(2, 1);
        showTypes();
        delegate.registerInput("source", 1);
        delegate.registerOutput("destination", 1);
    }

    void translate() override {
        m_sourceLabel->setText(trans(QStringLiteral("Source type")) + QLatin1Char(':'));
        m_destinationLabel->setText(trans(QStringLiteral("Destination type")) + QLatin1Char(':'));
    }

    void update(const plugin::gui::UnitHistoryBundle&) override { showTypes(); }
    using UnitDialog::update;

private:
    // The block's types, shown only: the dialog does not choose them. A type
    // not in the list leaves its box without an entry.
    void showTypes() {
        m_source->setCurrentIndex(
            m_source->findText(QString::fromStdString(getInputProperty("source", "type").toString())));
        m_source->setEnabled(false);
        m_destination->setCurrentIndex(m_destination->findText(
            QString::fromStdString(getOutputProperty("destination", "type").toString())));
        m_destination->setEnabled(false);
    }

    QComboBox* m_source;
    QComboBox* m_destination;
    QLabel* m_sourceLabel;
    QLabel* m_destinationLabel;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Type Cast", unitWidget<TypeCastDialog>("ZEB GmbH Type Cast", "dialog"))
