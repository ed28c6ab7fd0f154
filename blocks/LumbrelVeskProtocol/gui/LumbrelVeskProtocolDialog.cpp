// The Lumbrel Vesk protocol block's dialog: in a simulation it is the I/O
// module's side of the text protocol. The user types commands in a terminal;
// the dialog answers as the module would, from and into the block's
// variables, and reports changes of the input byte as event lines.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "lumbrelveskprotocol/gui/TerminalClientWidget.h"
#include "zeb/core/Timer.h"

#include <QBoxLayout>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using lumbrelveskprotocol::gui::TerminalClientWidget;

// The value of a text of hexadecimal digits only; nothing for any other text.
std::optional<std::uint32_t> hexadecimal(QStringView text) {
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (QChar character : text) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(character.toLower());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

QString lowerHex(unsigned value, int digits = 0) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

class LumbrelVeskProtocolDialog : public plugin::gui::UnitDialog {
public:
    explicit LumbrelVeskProtocolDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_terminal(new TerminalClientWidget) {
        m_terminal->setObjectName(QStringLiteral("terminalClientWidget"));
        m_terminal->setInputEnabled(active() && running());
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_terminal);
        delegate.registerStateVariable("running", 1);
        delegate.registerInput("active", 1);
        delegate.registerStateVariable("input", 1);
        connect(m_terminal, &TerminalClientWidget::messageSent, this,
                &LumbrelVeskProtocolDialog::on_terminalClientWidget_messageSent);
    }

    void translate() override { m_terminal->retranslate(); }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (const auto running = blocks::gui::newestStateVariable(bundle, "running")) {
            const bool nowRunning = running->toBool();
            m_terminal->setInputEnabled(nowRunning && active());
            // Every start and stop of a simulation finds the module as it powers up.
            if (nowRunning != m_running)
                resetModule();
            m_running = nowRunning;
        }
        if (const auto activeValue = blocks::gui::newestInput(bundle, "active"))
            m_terminal->setInputEnabled(activeValue->toBool() && this->running());
        if (const auto input = blocks::gui::newestStateVariable(bundle, "input")) {
            const std::uint8_t byte = input->toUInt8();
            if (byte != m_inputByte) {
                m_inputByte = byte;
                // A change within the interval is kept but not reported later.
                if (m_eventInterval != 0 &&
                    static_cast<std::uint32_t>(m_eventTimer.msecsElapsed()) >= m_eventInterval) {
                    m_terminal->appendMessage(QStringLiteral("e") + lowerHex(m_address) +
                                              QStringLiteral("000") + lowerHex(byte, 2));
                    m_eventTimer.reset();
                }
            }
        }
    }
    using UnitDialog::update;

    void on_terminalClientWidget_messageSent(const QString& line) {
        if (!active() || !running())
            return;
        const QChar first = line.isEmpty() ? QChar() : line.front();
        if (first == QLatin1Char('D')) {
            if (answerRead(line))
                return;
            answerSet(line);
        } else if (first == QLatin1Char('M')) {
            answerSet(line);
        } else if (first == QLatin1Char('s')) {
            answerOther(line);
        } else {
            m_terminal->appendMessage(line);
        }
    }

private:
    bool active() const { return readInput("active").toBool(); }
    bool running() const { return readStateVariable("running").toBool(); }

    // The character that names the module in a command.
    QChar addressCharacter() const { return lowerHex(m_address).front(); }

    void resetModule() {
        m_address = 1;
        m_inputByte = 0;
        m_eventInterval = 0;
    }

    // The identification and read commands: DV, DI<c>, D<E|A><B|W><c>[.0].
    bool answerRead(const QString& t) {
        const qsizetype length = t.size();
        if (t == QLatin1String("DV")) {
            m_terminal->appendMessage(QStringLiteral("V=1.00"));
            return true;
        }
        if (length == 3 && t[1] == QLatin1Char('I') && t[2] == addressCharacter()) {
            m_terminal->appendMessage(QStringLiteral("I%1=TrenvikVeskV1.00.8").arg(m_address));
            return true;
        }
        if (length >= 4 && (t[1] == QLatin1Char('E') || t[1] == QLatin1Char('A')) && isByteOrWord(t[2]) &&
            t[3] == addressCharacter() &&
            (length == 4 || (length == 6 && t[4] == QLatin1Char('.') && t[5] == QLatin1Char('0')))) {
            report(t);
            return true;
        }
        return false;
    }

    static bool isByteOrWord(QChar letter) {
        return letter == QLatin1Char('B') || letter == QLatin1Char('W');
    }

    // The commands that set the output, the address and the event interval;
    // what none of them takes is answered as any other line.
    void answerSet(const QString& t) {
        if (t.size() >= 4 && setCommand(t))
            return;
        answerOther(t);
    }

    bool setCommand(const QString& t) {
        const qsizetype length = t.size();
        if (t[1] == QLatin1Char('A') && isByteOrWord(t[2])) {
            if (t[3] == addressCharacter()) {
                if (length == 4) {
                    report(t);
                    return true;
                }
                if (length >= 6 && t[4] == QLatin1Char('.') && t[5] == QLatin1Char('0')) {
                    if (length == 6) {
                        report(t);
                        return true;
                    }
                    const qsizetype limit = t[2] == QLatin1Char('B') ? 9 : 11;
                    if (t[6] == QLatin1Char('=') && length >= 8 && length <= limit && setOutput(t))
                        return true;
                }
            }
            return addressCommand(t) || intervalCommand(t);
        }
        if (t[1] == QLatin1Char('A') && t[2] == QLatin1Char('D'))
            return addressCommand(t) || intervalCommand(t);
        if (t[1] == QLatin1Char('A') || t[1] == QLatin1Char('T'))
            return intervalCommand(t);
        return false;
    }

    bool addressCommand(const QString& t) {
        if (t.size() != 7 || t[3] != QLatin1Char('R') || t[4] != addressCharacter() ||
            t[5] != QLatin1Char('='))
            return false;
        const auto address = hexadecimal(QStringView(t).right(1));
        if (!address)
            return false;
        m_address = static_cast<std::uint8_t>(*address);
        m_terminal->appendMessage(QStringLiteral("ADR=") + lowerHex(m_address));
        return true;
    }

    bool intervalCommand(const QString& t) {
        if (t[2] != addressCharacter() || t[3] != QLatin1Char('=') || (t.size() != 5 && t.size() != 6))
            return false;
        const auto interval = hexadecimal(QStringView(t).mid(4));
        if (!interval)
            return false;
        m_eventInterval = *interval;
        m_terminal->appendMessage(t.mid(1));
        if (m_eventInterval != 0) {
            m_eventInterval = std::max<std::uint32_t>(m_eventInterval, 50);
            m_eventTimer.reset();
        }
        return true;
    }

    // M<A><B|W><c>.0=<hex>: the low byte of the number becomes the output byte.
    bool setOutput(const QString& t) {
        const auto value = hexadecimal(QStringView(t).mid(7));
        if (!value)
            return false;
        writeInput("output",
                   zeb::core::variant::Variant::fromUInt8(static_cast<std::uint8_t>(*value & 0xff)));
        m_terminal->appendMessage(t.mid(1));
        return true;
    }

    void answerOther(const QString& t) {
        if (t == QLatin1String("setup0"))
            m_terminal->appendMessage(QStringLiteral("setup%1").arg(m_address));
        else
            m_terminal->appendMessage(t);
    }

    // The reply to a read of the output byte (A) or the input byte (E).
    void report(const QString& t) {
        const unsigned value = t[1] == QLatin1Char('A') ? readInput("output").toUInt8() : m_inputByte;
        const int digits = t[2] == QLatin1Char('W') ? 4 : 2;
        m_terminal->appendMessage(QStringLiteral("%1%2%3.0=%4")
                                      .arg(t[1])
                                      .arg(t[2])
                                      .arg(lowerHex(m_address))
                                      .arg(lowerHex(value, digits)));
    }

    TerminalClientWidget* m_terminal;
    std::uint8_t m_address = 1;
    std::uint8_t m_inputByte = 0;
    bool m_running = false;
    std::uint32_t m_eventInterval = 0;
    zeb::core::Timer m_eventTimer;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "Lumbrel Vesk Protocol",
                  unitWidget<LumbrelVeskProtocolDialog>("ZEB GmbH Lumbrel Vesk Protocol", "dialog"))
