// The service interface's dialog: the object's default value and whether the
// board's clients may only read it.
#include "blocks/gui/Library.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/gui/widgets/ValueEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace {

using plugin::gui::widgets::ValueEdit;
using zeb::core::variant::Variant;

class ServiceInterfaceDialog : public plugin::gui::UnitDialog {
public:
    explicit ServiceInterfaceDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_value(new ValueEdit(readInput("default_value"), valueType(),
                                                      isFree("default_value"), false, nullptr)),
          m_label(new QLabel), m_readOnly(new QCheckBox) {
        auto* layout = new QGridLayout(this);
        layout->setColumnStretch(0, 0);
        layout->setColumnStretch(1, 1);
        layout->addWidget(m_value, 0, 1);
        m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_label->setBuddy(m_value);
        layout->addWidget(m_label, 0, 0);
        layout->addWidget(m_readOnly, 1, 1);
        layout->setRowStretch(2, 1);
        showReadOnly();
        connect(m_value, &ValueEdit::valueChanged, this, &ServiceInterfaceDialog::on_valueEdit_valueChanged);
        connect(m_readOnly, &QCheckBox::stateChanged, this,
                &ServiceInterfaceDialog::on_readOnlyCheckBox_stateChanged);
        delegate.registerInput("default_value", 1);
        delegate.registerInput("read_only", 1);
    }

    void translate() override {
        m_label->setText(trans(QStringLiteral("default")) + QLatin1Char(':'));
        m_readOnly->setText(trans(QStringLiteral("Read only")));
    }

    // The bundle says which input changed; its values are read anew. Showing
    // them is no edit, so nothing is written back.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (bundle.getInputHistory("default_value") || bundle.getInputProperty("default_value")) {
            const QSignalBlocker quiet(m_value);
            m_value->update(readInput("default_value"), valueType(), isFree("default_value"));
        }
        if (bundle.getInputHistory("read_only") || bundle.getInputProperty("read_only"))
            showReadOnly();
    }
    using UnitDialog::update;

private:
    QString valueType() const {
        return QString::fromStdString(getInputProperty("default_value", "type").toString());
    }
    bool isFree(const char* input) const { return getInputProperty(input, "connected-edges").toInt() <= 0; }

    void showReadOnly() {
        const QSignalBlocker quiet(m_readOnly);
        m_readOnly->setChecked(readInput("read_only").toBool());
        m_readOnly->setEnabled(isFree("read_only"));
    }

    void on_valueEdit_valueChanged(const Variant& value) { writeInput("default_value", value); }
    void on_readOnlyCheckBox_stateChanged(int) { writeInput("read_only", Variant(m_readOnly->isChecked())); }

    ValueEdit* m_value;
    QLabel* m_label;
    QCheckBox* m_readOnly;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("HNT", "Interface", unitWidget<ServiceInterfaceDialog>("HNT Service Interface", "dialog"))
