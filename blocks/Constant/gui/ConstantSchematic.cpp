// The constant's value, edited on its symbol in the dataflow editor.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "plugin/gui/UnitSchematic.h"
#include "plugin/gui/widgets/ValueEdit.h"

#include <QBoxLayout>

namespace {

using plugin::gui::widgets::ValueEdit;
using zeb::core::variant::Variant;

class ConstantSchematic : public plugin::gui::UnitSchematic {
public:
    explicit ConstantSchematic(plugin::gui::UnitDelegate& delegate)
        : UnitSchematic(delegate),
          m_editor(new ValueEdit(readInput("value"), typeName(), true, false, nullptr)) {
        connect(m_editor, &ValueEdit::valueChanged, this, &ConstantSchematic::on_valueChanged);
        delegate.registerInput("value", 1);
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_editor, 0);
        setLayout(layout);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(20);
    }

    QSize sizeHint() const override { return m_editor->sizeHint(); }
    void translate() override { m_editor->translate(); }

    // A refresh without a value shows the editor's placeholder. What the editor
    // announces while it is refreshed is the block's own value or that
    // placeholder, never an edit, so nothing of it is written back.
    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        const Variant value = blocks::gui::newestInput(bundle, "value").value_or(Variant());
        m_placeholder = value.isEmpty();
        const QSignalBlocker quiet(m_editor);
        m_editor->update(value, typeName(), true);
    }
    using UnitSchematic::update;

private:
    QString typeName() const { return QString::fromStdString(getInputProperty("value", "type").toString()); }

    // While the placeholder is shown the editor holds no value of the block.
    void on_valueChanged(const Variant& value) {
        if (!m_placeholder)
            writeInput("value", value);
    }

    ValueEdit* m_editor;
    bool m_placeholder = false;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Constant", unitWidget<ConstantSchematic>("ZEB GmbH Constant", "schematic"))
