// The port pin blocks' dialogs and symbols: the reader's control drives the
// simulated pin level by hand, the writer's shows the level the program drives.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "plugin/gui/HistoryBundle.h"
#include "plugin/simulation/DeviceCallback.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

using zeb::core::variant::Variant;

// "input_mode" 1 asks for a push button, anything else for a check box.
constexpr std::uint8_t pushButtonMode = 1;

// The block's icon at the first size it offers, or nothing when it offers none.
QPixmap portPinBlockIcon(const plugin::gui::UnitDelegate& delegate) {
    const QIcon icon = delegate.getGuiCallback() ? delegate.getGuiCallback()->icon() : QIcon();
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    return sizes.isEmpty() ? QPixmap() : icon.pixmap(sizes.first(), QIcon::Normal, QIcon::Off);
}

// The two pictures of a symbol that shows the pin level like a lamp or a
// switch: set N is the files "iconNy.png" (on) and "iconNn.png" (off), looked
// up beside the device's description first, then beside the block's. Set 0,
// or a block without a device, shows the block icon instead.
class LevelImages {
public:
    LevelImages(const plugin::gui::UnitWidget& widget, const plugin::gui::UnitDelegate& delegate) {
        const unsigned set = widget.readStateVariable("icon_set").toUInt8();
        const plugin::simulation::UnitCallback* engine = delegate.getSimCallback();
        const plugin::simulation::DeviceCallback* device = engine ? engine->getDeviceCallback() : nullptr;
        if (set == 0 || !device)
            return;
        m_used = true;
        load(QString::fromUtf8(device->basePath()), set);
        if (m_on.isNull() || m_off.isNull()) {
            const QString blockPath =
                delegate.getGuiCallback() ? delegate.getGuiCallback()->basePath() : QString();
            load(blockPath, set);
        }
    }

    // Shows the level's picture, when the symbol uses pictures.
    void show(QLabel& label, bool level) const {
        if (m_used)
            label.setPixmap(level ? m_on : m_off);
    }

private:
    // Fills the pictures still missing from the files in `directory`.
    void load(const QString& directory, unsigned set) {
        const QString prefix = directory + QStringLiteral("/icon%1").arg(set);
        if (m_on.isNull())
            m_on.load(prefix + QStringLiteral("y.png"));
        if (m_off.isNull())
            m_off.load(prefix + QStringLiteral("n.png"));
    }

    bool m_used = false;
    QPixmap m_on;
    QPixmap m_off;
};

// What the reader's and the writer's widgets share: the control, push button
// or check box by the block's "input_mode", and the block icon.
class PortPinGui : public plugin::gui::UnitDialog {
protected:
    explicit PortPinGui(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_simulated(executionMode() == plugin::gui::SimulationMode),
          m_iconLabel(new QLabel(this)) {
        if (readStateVariable("input_mode").toUInt8() == pushButtonMode)
            m_pushButton = new QPushButton(this);
        else
            m_checkBox = new QCheckBox(this);
        m_iconLabel->setPixmap(portPinBlockIcon(delegate));
    }

    QAbstractButton& control() const {
        return m_pushButton ? static_cast<QAbstractButton&>(*m_pushButton) : *m_checkBox;
    }
    void translate() override { control().setText(trans(QStringLiteral("On"))); }

    // The symbol: the icon above the control, at its own size.
    void layOutSymbol(const LevelImages& images, bool level) {
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        setLayout(layout);
        if (m_pushButton)
            m_pushButton->setMaximumWidth(36);
        images.show(*m_iconLabel, level);
        layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
        layout->addWidget(&control(), 0, Qt::AlignHCenter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The dialog: the mode label beside the control; the icon is not shown.
    QLabel* layOutDialog(Qt::Alignment controlAlignment) {
        m_iconLabel->hide();
        auto* layout = new QGridLayout(this);
        auto* modeLabel = new QLabel(this);
        modeLabel->setBuddy(&control());
        layout->addWidget(modeLabel, 0, 0);
        layout->addWidget(&control(), 0, 1, controlAlignment);
        layout->setRowStretch(1, 1);
        return modeLabel;
    }

    // The mode label's text: the simulated or the measured one, translated.
    QString modeText(const char* simulated, const char* measured) const {
        return trans(QString::fromLatin1(m_simulated ? simulated : measured)) + QLatin1Char(':');
    }

    bool m_simulated;
    QLabel* m_iconLabel;
    QPushButton* m_pushButton = nullptr;
    QCheckBox* m_checkBox = nullptr;
};

class PortPinReaderGui : public PortPinGui {
public:
    explicit PortPinReaderGui(plugin::gui::UnitDelegate& delegate) : PortPinGui(delegate) {
        if (m_pushButton) {
            connect(m_pushButton, &QPushButton::pressed, this, &PortPinReaderGui::on_pushButton_pressed);
            connect(m_pushButton, &QPushButton::released, this, &PortPinReaderGui::on_pushButton_released);
        } else {
            connect(m_checkBox, &QCheckBox::stateChanged, this, &PortPinReaderGui::on_checkBox_stateChanged);
        }
        control().setEnabled(m_simulated);
        PortPinReaderGui::refreshState();
        delegate.registerInput("in_sim", 1);
        delegate.registerOutput("in", 1);
    }

    void translate() override {
        PortPinGui::translate();
        if (m_pushButton)
            m_pushButton->setToolTip(
                trans(QStringLiteral("Press shift and click to hold button in \"on\" position")));
    }

    void update(const plugin::gui::UnitHistoryBundle&) override { refreshState(); }
    using PortPinGui::update;

    void executionModeChanged(plugin::gui::ExecutionMode_t mode) override {
        m_simulated = mode == plugin::gui::SimulationMode;
        control().setEnabled(m_simulated);
        refreshState();
        translate();
    }

protected:
    // The level shown: the simulated one in a simulation, else the measured one.
    bool level() const { return (m_simulated ? readInput("in_sim") : readOutput("in")).toBool(); }

    virtual void refreshState() {
        const bool value = level();
        if (m_pushButton) {
            if (value) {
                m_pushButton->setDown(true);
            } else {
                m_pushButton->setDown(false);
                m_pushButton->setCheckable(false);
                m_pushButton->setChecked(false);
            }
        } else {
            // A refresh shows the level it read; writing it back would be an
            // edit nobody made.
            const QSignalBlocker quiet(m_checkBox);
            m_checkBox->setChecked(value);
        }
    }

private:
    // The user's change of the box, in a simulation.
    void on_checkBox_stateChanged(int state) {
        if (m_simulated)
            writeInput("in_sim", Variant(state == Qt::Checked));
    }
    void on_pushButton_pressed() { writeInput("in_sim", Variant(true)); }
    // Released with Shift held, the button stays in its "on" position.
    void on_pushButton_released() {
        if (QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
            m_pushButton->setCheckable(true);
            m_pushButton->setChecked(true);
            return;
        }
        m_pushButton->setCheckable(false);
        writeInput("in_sim", Variant(false));
    }
};

class PortPinReaderDialog : public PortPinReaderGui {
public:
    explicit PortPinReaderDialog(plugin::gui::UnitDelegate& delegate)
        : PortPinReaderGui(delegate), m_modeLabel(layOutDialog(Qt::AlignLeft)) {}

    void translate() override {
        PortPinReaderGui::translate();
        m_modeLabel->setText(modeText("Simulated input", "Measured input"));
    }

private:
    QLabel* m_modeLabel;
};

class PortPinReaderSchematic : public PortPinReaderGui {
public:
    explicit PortPinReaderSchematic(plugin::gui::UnitDelegate& delegate)
        : PortPinReaderGui(delegate), m_images(*this, delegate) {
        layOutSymbol(m_images, readInput("in_sim").toBool());
    }

protected:
    void refreshState() override {
        PortPinReaderGui::refreshState();
        m_images.show(*m_iconLabel, level());
    }

private:
    LevelImages m_images;
};

class PortPinWriterGui : public PortPinGui {
public:
    explicit PortPinWriterGui(plugin::gui::UnitDelegate& delegate) : PortPinGui(delegate) {
        if (m_pushButton)
            m_pushButton->setCheckable(true);
        // The writer's control only shows the level.
        control().setEnabled(false);
        delegate.registerInput("out", 1);
    }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (const auto out = blocks::gui::newestInput(bundle, "out"))
            showLevel(out->toBool());
    }
    using PortPinGui::update;

    void executionModeChanged(plugin::gui::ExecutionMode_t mode) override {
        m_simulated = mode == plugin::gui::SimulationMode;
        translate();
    }

protected:
    virtual void showLevel(bool level) { control().setChecked(level); }
};

class PortPinWriterDialog : public PortPinWriterGui {
public:
    explicit PortPinWriterDialog(plugin::gui::UnitDelegate& delegate)
        : PortPinWriterGui(delegate), m_modeLabel(layOutDialog({})) {}

    void translate() override {
        PortPinWriterGui::translate();
        m_modeLabel->setText(modeText("Simulated output", "Current output"));
    }

private:
    QLabel* m_modeLabel;
};

class PortPinWriterSchematic : public PortPinWriterGui {
public:
    explicit PortPinWriterSchematic(plugin::gui::UnitDelegate& delegate)
        : PortPinWriterGui(delegate), m_images(*this, delegate) {
        layOutSymbol(m_images, readInput("out").toBool());
    }

protected:
    void showLevel(bool level) override {
        PortPinWriterGui::showLevel(level);
        m_images.show(*m_iconLabel, level);
    }

private:
    LevelImages m_images;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Port Pin",
                  unitWidget<PortPinReaderDialog>("ZEB GmbH Port Pin Reader", "dialog"),
                  unitWidget<PortPinReaderSchematic>("ZEB GmbH Port Pin Reader", "schematic"),
                  unitWidget<PortPinWriterDialog>("ZEB GmbH Port Pin Writer", "dialog"),
                  unitWidget<PortPinWriterSchematic>("ZEB GmbH Port Pin Writer", "schematic"))
