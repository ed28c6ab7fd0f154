// The cubic rational function's dialog: the degrees of its numerator and
// denominator, and the values of the coefficients no connection feeds.
#include "blocks/gui/Histories.h"
#include "blocks/gui/Library.h"
#include "blocks/gui/Visible.h"
#include "zeb/qt/gui/widgets/DoubleSpinBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <array>

namespace {

using zeb::qt::gui::widgets::DoubleSpinBox;

constexpr int highestDegree = 3;

// One polynomial: its degree selector and its coefficients "a_0" to "a_3"
// (or "b_..."), the higher ones shown on the block up to the degree.
struct Polynomial {
    const char* prefix;
    // A coefficient's label, its power put in.
    const char* labelText;
    QComboBox* degree = nullptr;
    QLabel* degreeLabel = nullptr;
    std::array<DoubleSpinBox*, highestDegree + 1> editors{};
    std::array<QLabel*, highestDegree + 1> labels{};
    int applied = -1;
    int visible = 0;

    std::string input(int power) const { return blocks::gui::numberedName(prefix, power); }
};

class RationalFunctionDialog : public plugin::gui::UnitDialog {
public:
    explicit RationalFunctionDialog(plugin::gui::UnitDelegate& delegate) : UnitDialog(delegate) {
        auto* layout = new QGridLayout;
        int row = 0;
        for (Polynomial* polynomial : {&m_a, &m_b}) {
            polynomial->degree = new QComboBox;
            for (int degree = 0; degree <= highestDegree; ++degree)
                polynomial->degree->addItem(QString());
            polynomial->degreeLabel = new QLabel;
            polynomial->degreeLabel->setBuddy(polynomial->degree);
            layout->addWidget(polynomial->degreeLabel, row, 0);
            layout->addWidget(polynomial->degree, row, 1);
            ++row;
        }
        countVisible();
        int userData = 0;
        for (Polynomial* polynomial : {&m_a, &m_b})
            for (int power = 0; power <= highestDegree; ++power, ++row, ++userData) {
                auto* editor = new DoubleSpinBox(reinterpret_cast<void*>(std::intptr_t{userData}));
                editor->useMaximumRange();
                editor->directSetValue(readInput(polynomial->input(power).c_str()).toDouble());
                auto* label = new QLabel;
                label->setBuddy(editor);
                layout->addWidget(label, row, 0);
                layout->addWidget(editor, row, 1);
                editor->setEnabled(isFree(polynomial->input(power)));
                polynomial->editors[static_cast<std::size_t>(power)] = editor;
                polynomial->labels[static_cast<std::size_t>(power)] = label;
            }
        layout->setRowStretch(row, 1);
        setLayout(layout);
        for (Polynomial* polynomial : {&m_a, &m_b})
            for (int power = 0; power <= highestDegree; ++power) {
                delegate.registerInput(polynomial->input(power).c_str(), 1);
                connect(polynomial->editors[static_cast<std::size_t>(power)], &DoubleSpinBox::editingFinished,
                        this, &RationalFunctionDialog::on_inputEditingFinished);
            }
        connect(m_a.degree, &QComboBox::currentIndexChanged, this, [this] { changeDegree(m_a); });
        connect(m_b.degree, &QComboBox::currentIndexChanged, this, [this] { changeDegree(m_b); });
        showRows();
    }

    void translate() override {
        const QStringList degrees = {trans(QStringLiteral("Constant")), trans(QStringLiteral("Linear")),
                                     trans(QStringLiteral("Square")), trans(QStringLiteral("Cubic"))};
        for (Polynomial* polynomial : {&m_a, &m_b}) {
            for (int degree = 0; degree <= highestDegree; ++degree)
                polynomial->degree->setItemText(degree, degrees[degree]);
            for (int power = 0; power <= highestDegree; ++power)
                polynomial->labels[static_cast<std::size_t>(power)]->setText(
                    trans(QString::fromLatin1(polynomial->labelText)).arg(power) + QLatin1Char(':'));
        }
        m_a.degreeLabel->setText(trans(QStringLiteral("Degree A")) + QLatin1Char(':'));
        m_b.degreeLabel->setText(trans(QStringLiteral("Degree B")) + QLatin1Char(':'));
    }

    void update(const plugin::gui::UnitHistoryBundle& bundle) override {
        countVisible();
        for (Polynomial* polynomial : {&m_a, &m_b})
            for (int power = 0; power <= highestDegree; ++power) {
                DoubleSpinBox* editor = polynomial->editors[static_cast<std::size_t>(power)];
                if (const auto value = blocks::gui::newestInput(bundle, polynomial->input(power).c_str())) {
                    editor->directSetValue(value->toDouble());
                    editor->setEnabled(isFree(polynomial->input(power)));
                }
            }
        showRows();
    }
    using UnitDialog::update;

private:
    bool isFree(const std::string& input) const {
        return getInputProperty(input.c_str(), "connected-edges").toInt() <= 0;
    }

    // The degrees the block shows. Showing them is no edit: what the block
    // holds becomes the applied degree, and nothing is written.
    void countVisible() {
        for (Polynomial* polynomial : {&m_a, &m_b}) {
            polynomial->visible = blocks::gui::countVisibleInputs(*this, polynomial->prefix, highestDegree);
            const QSignalBlocker quiet(polynomial->degree);
            polynomial->degree->setCurrentIndex(polynomial->visible);
            polynomial->applied = polynomial->visible;
        }
    }

    void showRows() {
        for (const Polynomial* polynomial : {&m_a, &m_b})
            for (int power = 1; power <= highestDegree; ++power) {
                const bool shown = polynomial->visible >= power;
                polynomial->editors[static_cast<std::size_t>(power)]->setVisible(shown);
                polynomial->labels[static_cast<std::size_t>(power)]->setVisible(shown);
            }
    }

    // The rows follow at the next refresh, which reads what the block holds.
    void changeDegree(Polynomial& polynomial) {
        const int wanted = polynomial.degree->currentIndex();
        blocks::gui::changeVisibleInputs(*this, polynomial.prefix, highestDegree, polynomial.applied, wanted,
                                         trans(QStringLiteral("Cubic Rational Function: Change degree")));
        polynomial.applied = wanted;
    }

    void on_inputEditingFinished(void* userData) {
        const auto number = static_cast<int>(reinterpret_cast<std::intptr_t>(userData));
        const Polynomial& polynomial = number <= highestDegree ? m_a : m_b;
        const int power = number % (highestDegree + 1);
        writeInput(polynomial.input(power).c_str(),
                   zeb::core::variant::Variant(polynomial.editors[static_cast<std::size_t>(power)]->value()));
    }

    Polynomial m_a{"a_", "a[%1]"};
    Polynomial m_b{"b_", "b[%1]"};
};

} // namespace

using namespace blocks::gui;

BLOCK_GUI_LIBRARY("PXR", "Rational Function",
                  unitWidget<RationalFunctionDialog>("PXR Cubic Rational Function", "dialog"))
