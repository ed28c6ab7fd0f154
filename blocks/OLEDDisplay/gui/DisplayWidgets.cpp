// The board display's widgets: a live picture of the simulated display on its
// symbol, the dialog that saves the frame buffer, and the text writer's text.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "blocks/gui/Visible.h"
#include "plugin/gui/UnitSchematic.h"
#include "zeb/qt/gui/widgets/SpinBox.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <array>

namespace {

using zeb::core::variant::Variant;

// The display: 64 x 48 pixels in 384 bytes of six pages of eight rows, shown
// with a dark border of 4 pixels.
constexpr int displayColumns = 64;
constexpr int displayPages = 6;
constexpr int displayBufferSize = displayColumns * displayPages;
constexpr int displayBorder = 4;

// What every display symbol shows when there is nothing to show: the display
// and its border black.
const QPixmap& blankDisplay() {
    static const QPixmap blank = [] {
        QPixmap pixmap(displayColumns + 2 * displayBorder, 8 * displayPages + 2 * displayBorder);
        pixmap.fill(Qt::black);
        return pixmap;
    }();
    return blank;
}

// The frame shown while a debugging run drives the real display.
const QByteArray& debuggingFrame() {
    static const QByteArray frame = [] {
        QFile file(QStringLiteral(":/DebugText.bin"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return frame;
}

// The frame in the two colours on the blank picture; a frame shorter than the
// display's buffer shows the blank picture.
QPixmap renderDisplay(const char* bytes, std::size_t size, QColor lit, QColor dark) {
    if (size < displayBufferSize)
        return blankDisplay();
    QImage picture = blankDisplay().toImage();
    for (int page = 0; page < displayPages; ++page)
        for (int x = 0; x < displayColumns; ++x) {
            const auto byte = static_cast<unsigned char>(bytes[page * displayColumns + x]);
            for (int bit = 0; bit < 8; ++bit)
                picture.setPixelColor(x + displayBorder, 8 * page + bit + displayBorder,
                                      (byte >> bit) & 1 ? lit : dark);
        }
    return QPixmap::fromImage(picture);
}

class DisplaySchematic : public plugin::gui::UnitSchematic {
public:
    explicit DisplaySchematic(plugin::gui::UnitDelegate& delegate)
        : UnitSchematic(delegate), m_picture(new QLabel) {
        debuggingFrame();
        m_picture->setPixmap(blankDisplay());
        m_picture->setScaledContents(true);
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_picture);
        setLayout(layout);
        for (const char* input : {"enabled", "inverse", "contrast"})
            delegate.registerInput(input, 1);
        for (const char* state : {"execstate", "current_buf"})
            delegate.registerStateVariable(state, 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The refresh only says that something changed: the values are read anew.
    void update(const plugin::gui::UnitHistoryBundle&) override {
        if (!readInput("enabled").toBool()) {
            m_picture->setPixmap(blankDisplay());
            return;
        }
        const int contrast = readInput("contrast").toUInt8();
        QColor lit(0, contrast, contrast);
        QColor dark(Qt::black);
        if (readInput("inverse").toBool())
            std::swap(lit, dark);
        switch (readStateVariable("execstate").toUInt8()) {
        case 1: {
            const zeb::core::memory::ByteArray frame = readStateVariable("current_buf").toByteArray();
            m_picture->setPixmap(
                renderDisplay(reinterpret_cast<const char*>(frame.data()), frame.size(), lit, dark));
            break;
        }
        case 2:
            m_picture->setPixmap(renderDisplay(debuggingFrame().constData(),
                                               static_cast<std::size_t>(debuggingFrame().size()), lit, dark));
            break;
        default:
            m_picture->setPixmap(blankDisplay());
        }
    }
    using UnitSchematic::update;

private:
    QLabel* m_picture;
};

class DisplayDialog : public plugin::gui::UnitDialog {
public:
    explicit DisplayDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_dump(new QPushButton(QStringLiteral("Dump current display buffer"))) {
        m_dump->setEnabled(readStateVariable("state").toUInt8() == 1);
        auto* row = new QHBoxLayout;
        row->addWidget(m_dump);
        auto* layout = new QVBoxLayout;
        layout->addLayout(row);
        setLayout(layout);
        delegate.registerStateVariable("state", 1);
        connect(m_dump, &QPushButton::clicked, this, &DisplayDialog::on_dumpBufPb_clicked);
    }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        if (const auto state = blocks::gui::newestStateVariable(bundle, "state"))
            m_dump->setEnabled(state->toUInt8() == 1);
    }
    using UnitDialog::update;

private:
    // The file is asked for without blocking the editor; the frame is the one
    // the block holds when the user has chosen.
    void on_dumpBufPb_clicked() {
        auto* chooser = new QFileDialog(this, QStringLiteral("Output file"),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        chooser->setAcceptMode(QFileDialog::AcceptSave);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        connect(chooser, &QFileDialog::fileSelected, this, &DisplayDialog::dumpTo);
        chooser->open();
    }

    void dumpTo(const QString& fileName) {
        if (fileName.isEmpty())
            return;
        const zeb::core::memory::ByteArray frame = readStateVariable("current_buf").toByteArray();
        QFile file(fileName);
        const auto size = static_cast<qint64>(frame.size());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(frame.data()), size) != size || !file.flush())
            zeb::core::Log::singleton()
                << "Error: the display buffer could not be written to \"" << fileName.toStdString()
                << "\": " << file.errorString().toStdString() << '\n';
    }

    QPushButton* m_dump;
};

// The text writer's text: Latin-1, at most 71 characters and a zero byte,
// 8 bytes in each of "textPart0" to "textPart8", the first byte the least
// significant.
constexpr int textParts = 9;
constexpr int textBytes = 8 * textParts;
constexpr int textValueInputs = 8;

class TextWriterDialog : public plugin::gui::UnitDialog {
public:
    explicit TextWriterDialog(plugin::gui::UnitDelegate& delegate)
        : UnitDialog(delegate), m_text(new QTextEdit), m_countLabel(new QLabel),
          m_count(new zeb::qt::gui::widgets::SpinBox) {
        m_text->setAcceptRichText(false);
        // The display's font is fixed-width, and so is the text's here; the
        // style hint alone does not choose one on every platform.
        QFont font(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 12);
        font.setStyleHint(QFont::TypeWriter, QFont::PreferQuality);
        m_text->setFont(font);
        m_text->setCurrentFont(font);
        m_count->setRange(0, textValueInputs);
        m_countLabel->setBuddy(m_count);
        auto* layout = new QGridLayout(this);
        layout->addWidget(m_text, 0, 0, 1, 2);
        layout->addWidget(m_countLabel, 1, 0);
        layout->addWidget(m_count, 1, 1);
        showText();
        countValues();
        connect(m_text, &QTextEdit::textChanged, this, &TextWriterDialog::on_text_textChanged);
        connect(m_count, &zeb::qt::gui::widgets::SpinBox::editingFinished, this,
                &TextWriterDialog::on_numConnectorsEditingFinished);
    }

    void translate() override {
        m_countLabel->setText(trans(QStringLiteral("Number of values")) + QLatin1Char(':'));
    }
    void update(const plugin::gui::UnitHistoryBundle&) override {}
    using UnitDialog::update;

private:
    static std::string partName(int part) { return "textPart" + std::to_string(part); }

    void showText() {
        std::array<char, textBytes> bytes{};
        for (int part = 0; part < textParts; ++part) {
            const std::uint64_t value = readInput(partName(part).c_str()).toUInt64();
            for (int index = 0; index < 8; ++index)
                bytes[static_cast<std::size_t>(8 * part + index)] = static_cast<char>(value >> (8 * index));
        }
        const QSignalBlocker quiet(m_text);
        m_text->setPlainText(
            QString::fromLatin1(bytes.data(), static_cast<qsizetype>(qstrnlen(bytes.data(), textBytes))));
    }

    void countValues() {
        if (m_busy)
            return;
        m_applied = blocks::gui::countVisibleInputs(*this, "val", textValueInputs);
        m_count->directSetValue(m_applied);
    }

    void on_text_textChanged() {
        beginTransaction(trans(QStringLiteral("Text writer: Edit text")));
        QByteArray bytes = m_text->toPlainText().toLatin1();
        if (bytes.size() < textBytes) {
            bytes.append('\0');
        } else {
            bytes.truncate(textBytes);
            bytes[textBytes - 1] = '\0';
        }
        for (int part = 0; part < textParts; ++part) {
            std::uint64_t value = 0;
            for (int index = 0; index < 8 && 8 * part + index < bytes.size(); ++index)
                value |= std::uint64_t{static_cast<unsigned char>(bytes[8 * part + index])} << (8 * index);
            writeInput(partName(part).c_str(), Variant(value));
        }
        endTransaction();
    }

    void on_numConnectorsEditingFinished() {
        m_busy = true;
        const int wanted = m_count->value();
        blocks::gui::changeVisibleInputs(*this, "val", textValueInputs, m_applied, wanted,
                                         trans(QStringLiteral("Text writer: Change number of values")));
        m_applied = wanted;
        m_busy = false;
        countValues();
    }

    QTextEdit* m_text;
    QLabel* m_countLabel;
    zeb::qt::gui::widgets::SpinBox* m_count;
    int m_applied = -1;
    bool m_busy = false;
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("ZEB GmbH", "OLED Display", unitWidget<DisplayDialog>("ZEB GmbH OLED Display", "dialog"),
                  unitWidget<DisplaySchematic>("ZEB GmbH OLED Display", "schematic"),
                  unitWidget<TextWriterDialog>("ZEB GmbH Text Writer", "dialog"))
