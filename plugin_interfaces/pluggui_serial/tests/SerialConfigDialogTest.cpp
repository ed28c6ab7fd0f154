#include "plugin/gui/widgets/SerialConfigDialog.h"

#include "orvocom/com/SerialEnum2.h"
#include "zeb_qt_testing/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// Keeps the port in a member, as a plug-in keeps it in its configuration.
class StoredPortDialog : public plugin::gui::widgets::SerialConfigDialog {
public:
    explicit StoredPortDialog(std::string stored, const QString& title = QStringLiteral("Board link"))
        : SerialConfigDialog(title, QStringLiteral("115200"), QStringLiteral("8"), QStringLiteral("1"),
                             QStringLiteral("none"), nullptr),
          stored(std::move(stored)) {}

    std::string readPortSetting() override { return stored; }
    void writePortSetting(const std::string& port) override { stored = port; }

    QComboBox* portList() const { return findChildren<QComboBox*>().first(); }

    std::string stored;
};

QStringList systemPorts() {
    std::set<std::string> ports;
    orvocom::com::SerialEnum2::enumeratePorts(ports);
    QStringList names{QString()};
    for (const std::string& port : ports)
        names << QString::fromStdString(port);
    return names;
}

QStringList entries(const QComboBox& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.itemText(i);
    return names;
}

// The names without pseudo-terminals: tests running beside this one open and
// close them, which count as ports, so one may come and go between any two
// looks at the system.
QStringList withoutPseudoTerminals(QStringList names) {
    names.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("/dev/pts/")); });
    return names;
}

// Whether the list shows the system's ports, pseudo-terminals aside, as they
// were just before or just after it was filled.
void expectSystemPorts(const QComboBox& list, const QStringList& before) {
    const QStringList listed = withoutPseudoTerminals(entries(list));
    EXPECT_TRUE(listed == withoutPseudoTerminals(before) || listed == withoutPseudoTerminals(systemPorts()))
        << entries(list).join(' ').toStdString();
}

TEST(SerialConfigDialogTest, ListsTheSystemsPortsAfterConstructionAndSelectsTheStoredOne) {
    StoredPortDialog dialog("/dev/ttyNOTHERE");
    EXPECT_EQ(dialog.portList()->count(), 0) << "filled on the next turn of the event loop";
    const QStringList before = systemPorts();
    QApplication::processEvents();
    expectSystemPorts(*dialog.portList(), before);
    EXPECT_EQ(dialog.portList()->currentIndex(), 0) << "a port not present selects the empty entry";
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Board link"));
    dialog.show();
    zeb_qt_testing::saveScreenshot(dialog, "serial_config_dialog");
}

TEST(SerialConfigDialogTest, ATypedPortIsStoredAndSelectedAgainAfterARescan) {
    StoredPortDialog dialog("", QString());
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 5) << "no title";
    QLineEdit* typed = dialog.portList()->lineEdit();
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("/dev/ttyS7"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(dialog.stored, "/dev/ttyS7");
    const QStringList before = systemPorts();
    QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    expectSystemPorts(*dialog.portList(), before);
    EXPECT_EQ(dialog.portList()->currentText(), systemPorts().contains("/dev/ttyS7") ? "/dev/ttyS7" : "");
}

// Linux names its ports by path: the field shows such a name whole.
TEST(SerialConfigDialogTest, TheFieldShowsALinuxPortNameWhole) {
    StoredPortDialog dialog("");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* typed = dialog.portList()->lineEdit();
    for (const QString& name :
         {QStringLiteral("/dev/pts/10"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyACM0")}) {
        typed->setText(name);
        typed->setCursorPosition(0);
        EXPECT_GE(typed->width() - 4, typed->fontMetrics().horizontalAdvance(name)) << name.toStdString();
    }
    typed->setText(QStringLiteral("/dev/ttyUSB0"));
    zeb_qt_testing::saveScreenshot(dialog, "serial_config_dialog_linux_port");
}

} // namespace
