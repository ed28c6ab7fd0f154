// The board's WLAN settings: configuration variables of the board device,
// which code generation turns into the board's web page configuration.
#include "blocks/gui/Library.h"
#include "plugin/gui/HistoryBundle.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using zeb::core::variant::Variant;

class WebConfigDialog : public plugin::gui::DeviceWidget {
public:
    explicit WebConfigDialog(plugin::gui::DeviceDelegate& delegate)
        : DeviceWidget(delegate, nullptr), m_enable(new QCheckBox), m_dhcp(new QCheckBox),
          m_address(new QLineEdit), m_netmask(new QLineEdit), m_ssid(new QLineEdit), m_psk(new QLineEdit),
          m_wpaMode(new QComboBox), m_ipGroup(new QGroupBox), m_encryptionGroup(new QGroupBox) {
        auto* ipForm = new QFormLayout(m_ipGroup);
        ipForm->addRow(m_dhcp);
        ipForm->addRow(label(m_addressLabel), m_address);
        ipForm->addRow(label(m_netmaskLabel), m_netmask);
        auto* encryptionForm = new QFormLayout(m_encryptionGroup);
        encryptionForm->addRow(label(m_ssidLabel), m_ssid);
        encryptionForm->addRow(label(m_pskLabel), m_psk);
        encryptionForm->addRow(label(m_wpaModeLabel), m_wpaMode);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_enable);
        layout->addWidget(m_ipGroup);
        layout->addWidget(m_encryptionGroup);
        m_psk->setEchoMode(QLineEdit::Password);
        m_wpaMode->addItems({QStringLiteral("WPA2"), QStringLiteral("WPA"), QStringLiteral("None")});
        for (const char* variable : {"wlan_enable", "wlan_use_dhcp", "wlan_ipaddress", "wlan_netmask",
                                     "wlan_ssid", "wlan_psk", "wlan_wpamode"})
            delegate.registerConfigVariable(variable, 1);
        m_enable->setChecked(readConfigVariable("wlan_enable").toBool());
        m_dhcp->setChecked(readConfigVariable("wlan_use_dhcp").toBool());
        for (const auto& [editor, variable] : texts())
            editor->setText(QString::fromStdString(readConfigVariable(variable).toString()));
        m_wpaMode->setCurrentIndex(readConfigVariable("wlan_wpamode").toInt());
        applyIpRule();
        applyEncryptionRule();
        connect(m_enable, &QCheckBox::stateChanged, this,
                [this](int state) { writeConfigVariable("wlan_enable", Variant(state == Qt::Checked)); });
        connect(m_dhcp, &QCheckBox::stateChanged, this,
                [this](int state) { writeConfigVariable("wlan_use_dhcp", Variant(state == Qt::Checked)); });
        // The texts are written as typed: the board's web page configuration
        // takes them as they are.
        for (const auto& [editor, variable] : texts())
            connect(editor, &QLineEdit::editingFinished, this, [this, editor = editor, variable = variable] {
                writeConfigVariable(variable, Variant(editor->text().toStdString()));
            });
        connect(m_wpaMode, &QComboBox::currentIndexChanged, this,
                [this](int index) { writeConfigVariable("wlan_wpamode", Variant(index)); });
    }

    void translate() override {
        m_enable->setText(trans(QStringLiteral("Enable WLAN")));
        m_ipGroup->setTitle(trans(QStringLiteral("IP settings")));
        m_encryptionGroup->setTitle(trans(QStringLiteral("Encryption")));
        m_dhcp->setText(trans(QStringLiteral("Use DHCP")));
        m_addressLabel->setText(trans(QStringLiteral("IP Address")));
        m_netmaskLabel->setText(trans(QStringLiteral("Netmask")));
        m_ssidLabel->setText(trans(QStringLiteral("SSID")));
        m_pskLabel->setText(trans(QStringLiteral("PSK")));
        m_wpaModeLabel->setText(trans(QStringLiteral("WPA mode")));
    }

    // Shows the values that changed, without writing them back.
    void update(const plugin::gui::DeviceHistoryBundle& bundle) override {
        if (const auto enable = newest(bundle, "wlan_enable")) {
            const QSignalBlocker quiet(m_enable);
            m_enable->setChecked(enable->toBool());
            applyIpRule();
            applyEncryptionRule();
        }
        if (const auto dhcp = newest(bundle, "wlan_use_dhcp")) {
            const QSignalBlocker quiet(m_dhcp);
            m_dhcp->setChecked(dhcp->toBool());
            applyIpRule();
        }
        for (const auto& [editor, variable] : texts())
            if (const auto text = newest(bundle, variable)) {
                const QSignalBlocker quiet(editor);
                editor->setText(QString::fromStdString(text->toString()));
            }
        if (const auto mode = newest(bundle, "wlan_wpamode")) {
            const QSignalBlocker quiet(m_wpaMode);
            m_wpaMode->setCurrentIndex(mode->toInt());
            applyEncryptionRule();
        }
    }
    using DeviceWidget::update;

    void connected() override {}
    void disconnected() override {}

private:
    static std::optional<Variant> newest(const plugin::gui::DeviceHistoryBundle& bundle,
                                         const char* variable) {
        plugin::gui::VariableHistoryBuffer* history = bundle.getConfigVariableHistory(variable);
        if (!history || history->empty())
            return std::nullopt;
        return history->last();
    }

    std::array<std::pair<QLineEdit*, const char*>, 4> texts() const {
        return {{{m_address, "wlan_ipaddress"},
                 {m_netmask, "wlan_netmask"},
                 {m_ssid, "wlan_ssid"},
                 {m_psk, "wlan_psk"}}};
    }

    static QLabel* label(QLabel*& member) { return member = new QLabel; }

    void applyIpRule() {
        m_dhcp->setEnabled(m_enable->isChecked());
        m_address->setEnabled(m_enable->isChecked() && !m_dhcp->isChecked());
        m_netmask->setEnabled(m_enable->isChecked() && !m_dhcp->isChecked());
    }
    void applyEncryptionRule() {
        m_ssid->setEnabled(m_enable->isChecked());
        m_wpaMode->setEnabled(m_enable->isChecked());
        m_psk->setEnabled(m_enable->isChecked() && m_wpaMode->currentIndex() != 2);
    }

    QCheckBox* m_enable;
    QCheckBox* m_dhcp;
    QLineEdit* m_address;
    QLineEdit* m_netmask;
    QLineEdit* m_ssid;
    QLineEdit* m_psk;
    QComboBox* m_wpaMode;
    QGroupBox* m_ipGroup;
    QGroupBox* m_encryptionGroup;
    QLabel* m_addressLabel = nullptr;
    QLabel* m_netmaskLabel = nullptr;
    QLabel* m_ssidLabel = nullptr;
    QLabel* m_pskLabel = nullptr;
    QLabel* m_wpaModeLabel = nullptr;
};

} // namespace

using namespace blocks::gui;

DEVICE_GUI_LIBRARY("", "Trenvik Vesk", deviceWidget<WebConfigDialog>("Trenvik Vesk", "dialog"))
