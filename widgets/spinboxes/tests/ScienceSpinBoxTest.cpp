// The double spin boxes: text in scientific notation, what validation accepts,
// the digit search that tells intermediate text, values kept unrounded, and the
// double field's commit model where text and value differ in their digits.

#include "zeb_qt_testing/FieldDialog.h"

#include <QApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <zeb/qt/gui/widgets/DoubleSpinBox.h>
#include <zeb/qt/gui/widgets/ScienceSpinBox.h>

namespace {

using zeb::qt::gui::widgets::DoubleSpinBox;
using zeb::qt::gui::widgets::ScienceSpinBox;
using zeb_qt_testing::FieldDialog;

constexpr double largest = std::numeric_limits<double>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// Makes the default locale another one while a test runs.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale is the current default, and members are initialised before the
    // constructor body runs, so this keeps the locale from before setDefault.
    QLocale m_previous;
};

struct TextCase {
    QLocale::Language language;
    double value;
    // Without forceNonScientific this limits the significant digits: 12 turns 1/3 into
    // 0.333333333333. With it, it counts the digits after the point: 3 turns 0.01 into 0.010, and
    // 0 still leaves one, as in 10.0.
    int decimals;
    bool forceNonScientific;
    QString expected;
};

TEST(ScienceSpinBoxText, AlwaysShowsADecimalPoint) {
    const std::vector<TextCase> cases = {
        {QLocale::C, 5, 12, false, "5.0"},
        {QLocale::C, 1e20, 12, false, "1.0e+20"},
        {QLocale::C, 0.5, 12, false, "0.5"},
        {QLocale::C, 1234567, 12, false, "1234567.0"},
        {QLocale::C, -2.5e-7, 12, false, "-2.5e-07"},
        {QLocale::C, 1.0 / 3, 12, false, "0.333333333333"},
        {QLocale::C, 0.01, 3, true, "0.010"},
        {QLocale::C, 10, 0, true, "10.0"},
        {QLocale::C, largest, 12, false, "1.79769313486e+308"},
        // The group separator is left out from 1000 on.
        {QLocale::English, 4567.1, 12, false, "4567.1"},
        {QLocale::German, 4567.1, 12, false, "4567,1"},
        {QLocale::German, 5, 12, false, "5,0"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Set before the box is made, because a widget takes the default locale when it is
        // constructed.
        DefaultLocale locale{QLocale(c.language)};
        ScienceSpinBox box;
        box.setDecimals(c.decimals);
        box.setForceNonScientific(c.forceNonScientific);
        EXPECT_EQ(box.textFromValue(c.value), c.expected);
    }
}

struct ValidateCase {
    double min;
    double max;
    QString text;
    QValidator::State state;
    // What valueFromText makes of the text. In these cases text that is not Acceptable yields a
    // bound: the minimum, or the maximum where the whole range is negative, so -3 in -10 to -5
    // gives -5.
    double value;
};

TEST(ScienceSpinBoxValidate, JudgesTextAgainstTheRange) {
    // Text is Intermediate while more digits could bring it into the range: -6 can become -60 in
    // -100 to -50. -3 can become -30 or -3.5, both outside -10 to -5, and more digits only take 11
    // further above 10. 1e309 is beyond the largest double.
    const std::vector<ValidateCase> cases = {
        {-largest, largest, "1.5e3", QValidator::Acceptable, 1500},
        {-largest, largest, "-1.25", QValidator::Acceptable, -1.25},
        {0, 10, "", QValidator::Intermediate, 0},
        {5, 5, "", QValidator::Invalid, 5},
        {-10, 10, "-", QValidator::Intermediate, -10},
        {1, 10, "-", QValidator::Invalid, 1},
        {0, 10, "+.", QValidator::Intermediate, 0},
        {0, 10, ".", QValidator::Intermediate, 0},
        {0, 10, "11", QValidator::Invalid, 0},
        {0, 10, "abc", QValidator::Invalid, 0},
        // 12 can still grow into 100 to 200 (as 120), 9 never into 100 to 108.
        {100, 200, "12", QValidator::Intermediate, 100},
        {100, 108, "9", QValidator::Invalid, 100},
        {-10, -5, "-3", QValidator::Invalid, -5},
        {-100, -50, "-6", QValidator::Intermediate, -50},
        {-largest, largest, "1e309", QValidator::Invalid, -largest},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ScienceSpinBox box;
        box.setRange(c.min, c.max);
        // validate takes the text and the cursor by reference and could change them, so it gets
        // copies; the text must come back as it was.
        QString text = c.text;
        int pos = int(text.size());
        EXPECT_EQ(box.validate(text, pos), c.state);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(box.valueFromText(c.text), c.value);
    }
}

struct HelperCase {
    std::int64_t num;
    std::int64_t min;
    std::int64_t max;
    bool found;
    // Compared only when found. It lies within the range except when the search gives up: then it
    // is num itself, 10000000000000 against a maximum of 1000000000000.
    std::int64_t match;
};

TEST(ScienceSpinBoxDigitSearch, FindsTheFirstCandidateFromTheTopHoldingTheDigits) {
    // A num inside the range is its own match, as 5 in 0 to 10. Otherwise the candidates are tried
    // from the maximum down and the sign of num does not matter: for 12 and for -12 the first
    // number from 200 down that holds a 1 and a 2 is 192, so the two need not be neighbours. Near
    // the lower limit 8 is found because int64Min + 5 ends in 5803.
    const std::vector<HelperCase> cases = {
        {12, 100, 200, true, 192},
        {9, 100, 108, false, 0},
        {5, 0, 10, true, 5},
        {-12, 100, 200, true, 192},
        {0, 1, 3, false, 0},
        {7, int64Min, int64Max, true, 7},
        // The whole 64-bit range: no magnitude or step overflows.
        {int64Min, 0, 10, false, 0},
        {1, int64Min, int64Min + 5, false, 0},
        {8, int64Min, int64Min + 5, true, int64Min + 5},
        {1, int64Max - 5, int64Max, false, 0},
        {3, int64Max - 5, int64Max, true, int64Max},
        // After 500001 candidates the search gives up and says yes.
        {10000000000000, 0, 1000000000000, true, 10000000000000},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.num << " in " << c.min << ".." << c.max);
        std::int64_t match = 0;
        EXPECT_EQ(ScienceSpinBox::isIntermediateValueHelper(c.num, c.min, c.max, &match), c.found);
        if (c.found) {
            EXPECT_EQ(match, c.match);
        }
    }
}

TEST(ScienceSpinBoxValue, KeepsEveryDoubleUnrounded) {
    // 0.1 + 0.2 is 0.30000000000000004 and must not come back as 0.3, so the values are compared
    // exactly.
    const std::vector<double> values = {0.1 + 0.2, 1.0 / 3, 1e-300, -largest, largest, 123456789.123456789};
    ScienceSpinBox box;
    // The range starts out as wide as double allows, so none of the values below is clamped.
    EXPECT_EQ(box.minimum(), -largest);
    EXPECT_EQ(box.maximum(), largest);
    for (double value : values) {
        box.setValue(value);
        EXPECT_EQ(box.value(), value);
    }
}

TEST(ScienceSpinBoxSteps, MagnitudeStepsMultiplyOrDivideByTen) {
    struct StepCase {
        bool magnitude;
        Qt::Key key;
        double expected;
    };
    // PageUp takes one step like the arrow key: 3 becomes 30 or 4, where Qt's own spin boxes would
    // step ten times.
    const std::vector<StepCase> cases = {
        {true, Qt::Key_Up, 30}, {true, Qt::Key_Down, 0.3},  {true, Qt::Key_PageUp, 30},
        {false, Qt::Key_Up, 4}, {false, Qt::Key_PageUp, 4}, {false, Qt::Key_Down, 2},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magnitude << " " << c.key);
        auto* box = new ScienceSpinBox;
        box->setStepMagnitude(c.magnitude);
        box->setValue(3);
        FieldDialog dialog(box);
        QTest::keyClick(box, c.key);
        EXPECT_EQ(box->value(), c.expected);
    }
}

// A step by arrow key or wheel lands on the decimals of the value and the
// step, as a person counts: 1.6 less 1 is 0.6, not 0.6000000000000001, ten
// steps of 0.01 from 0.8 are 0.9, not 0.9000000000000001. Digits the value
// has of its own stay.
TEST(ScienceSpinBoxSteps, StepsLandOnTheDecimalsOfValueAndStep) {
    struct StepCase {
        double start;
        double singleStep;
        bool magnitude;
        int steps; // up when positive, down when negative
        bool wheel;
        double expected;
    };
    // Plain arithmetic would miss some of these: 0.07 * 10 is 0.7000000000000001. At 1e20
    // neighbouring doubles lie 16384 apart, so adding 1 changes nothing.
    const std::vector<StepCase> cases = {
        {1.6, 1, false, -1, false, 0.6},
        {2.2, 1, false, -1, false, 1.2},
        {1.9, 1, false, -1, true, 0.9},
        {0.9, 1, false, -1, false, -0.1},
        {0.8, 0.01, false, 10, false, 0.9},
        {0.8, 0.01, false, 10, true, 0.9},
        {1.1, 1, true, 1, false, 11},
        {0.07, 1, true, 1, false, 0.7},
        {0.7, 1, true, -1, false, 0.07},
        {0.12345678901234567, 1, false, 1, false, 0.12345678901234567 + 1},
        {1e20, 1, false, 1, false, 1e20},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << QString::number(c.start, 'g', 17).toStdString() << (c.steps > 0 ? " up " : " down ")
                     << std::abs(c.steps) << (c.wheel ? " by wheel" : " by key"));
        auto* box = new ScienceSpinBox;
        box->setStepMagnitude(c.magnitude);
        box->setSingleStep(c.singleStep);
        box->setValue(c.start);
        FieldDialog dialog(box);
        // One event for each step, so an error in a single step would add up over the ten.
        for (int i = 0; i < std::abs(c.steps); ++i) {
            if (c.wheel) {
                const QPointF middle = QRectF(box->rect()).center();
                // An angle delta of 120 must count as one step: ten such events of 0.01 take 0.8
                // to 0.9.
                QWheelEvent wheel(middle, box->mapToGlobal(middle), QPoint(),
                                  QPoint(0, c.steps > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(box, &wheel);
            } else {
                QTest::keyClick(box, c.steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            }
        }
        // 17 significant digits tell any two doubles apart, so a failure shows the stray last
        // digit.
        EXPECT_EQ(box->value(), c.expected) << QString::number(box->value(), 'g', 17).toStdString();
    }
}

// A step stops at a bound, and a step of the double field commits the value
// on the grid once.
TEST(DoubleSpinBoxSteps, AStepCommitsTheDecimalValueOnceAndStopsAtABound) {
    int tag = 0;
    auto* box = new DoubleSpinBox(&tag);
    box->setRange(-10, 10);
    // Silent and before the spies exist, so the counts below start from the key presses.
    box->directSetValue(1.6);
    FieldDialog dialog(box);
    QSignalSpy changed(box, qOverload<double, void*>(&DoubleSpinBox::valueChanged));
    QSignalSpy edited(box, qOverload<void*>(&DoubleSpinBox::editingFinished));
    QTest::keyClick(box, Qt::Key_Down);
    // ASSERT, because the lines below read the first entry and must not run without it.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 0.6);
    EXPECT_EQ(changed.at(0).at(1).value<void*>(), &tag);
    EXPECT_EQ(edited.count(), 1);
    // 0.6 lies within the new range, so this adds no signal; the next step would reach 1.6 and is
    // held at 1.25.
    box->setRange(-10, 1.25);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->value(), 1.25) << "the bound, not 1.6 or 1.2";
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->value(), 1.25);
    // One for the step to 0.6 and one for the step to 1.25; the last Up changed nothing and stayed
    // silent.
    EXPECT_EQ(changed.count(), 2);
}

TEST(DoubleSpinBoxValue, FloatArrivesAsItsShortestDecimal) {
    DoubleSpinBox box;
    // Widened directly, 0.1f would be 0.10000000149011612. The box must take the shortest decimal
    // that names the float, which is 0.1.
    box.setValue(0.1f);
    EXPECT_EQ(box.value(), 0.1);
    box.directSetValue(1e20f);
    EXPECT_EQ(box.value(), 1e20);
    box.directSetValue(-3.4028235e38f);
    EXPECT_EQ(box.value(), -3.4028235e38);
}

TEST(DoubleSpinBoxValue, MaximumRangeHoldsEveryFiniteDouble) {
    DoubleSpinBox box;
    // Narrowed first, so that the wide range is the work of useMaximumRange and not of a default.
    box.setRange(0, 10);
    box.useMaximumRange();
    EXPECT_EQ(box.minimum(), -largest);
    EXPECT_EQ(box.maximum(), largest);
    box.directSetValue(largest);
    EXPECT_EQ(box.value(), largest);
}

TEST(DoubleSpinBoxTyping, ScientificTextCommitsOnReturn) {
    int tag = 0;
    auto* box = new DoubleSpinBox(&tag);
    box->useMaximumRange();
    FieldDialog dialog(box);
    QSignalSpy changed(box, qOverload<double, void*>(&DoubleSpinBox::valueChanged));
    QSignalSpy edited(box, qOverload<void*>(&DoubleSpinBox::editingFinished));
    dialog.type("1.5e3");
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 1500.0);
    EXPECT_EQ(changed.at(0).at(1).value<void*>(), &tag);
    EXPECT_EQ(edited.count(), 1);
    // After the commit the text is rewritten in the field's own form.
    EXPECT_EQ(box->text(), "1500.0");
}

TEST(DoubleSpinBoxCommit, LeavingAFieldShowingFewerDigitsKeepsTheValue) {
    // The field shows 12 significant digits; leaving it unchanged must not
    // store the shown digits in place of the value.
    const std::vector<double> values = {1.0 / 3, 0.1 + 0.2, largest, -largest, 2.0 / 3 * 1e-200};
    for (double value : values) {
        SCOPED_TRACE(value);
        auto* box = new DoubleSpinBox;
        box->useMaximumRange();
        box->directSetValue(value);
        FieldDialog dialog(box);
        QSignalSpy edited(box, qOverload<void*>(&DoubleSpinBox::editingFinished));
        // Return and leaving both end an edit, and neither may read the text back: 1/3 would
        // become 0.333333333333. With nothing to commit, editingFinished stays silent for both.
        QTest::keyClick(box, Qt::Key_Return);
        dialog.leave();
        EXPECT_EQ(box->value(), value);
        EXPECT_EQ(edited.count(), 0);
    }
}

TEST(DoubleSpinBoxCommit, LeavingReadsTheNumberAsTheFieldShowsIt) {
    DefaultLocale locale{QLocale(QLocale::German)};
    auto* box = new DoubleSpinBox;
    box->setSuffix(" s");
    box->setRange(0, 10);
    box->directSetValue(2.0);
    FieldDialog dialog(box);
    EXPECT_EQ(box->text(), "2,0 s");
    // Select-all in a spin box leaves prefix and suffix alone.
    dialog.type("1,5");
    EXPECT_EQ(box->text(), "1,5 s");
    // Leaving has to read 1,5 s as 1.5, which works only if the suffix is taken off and the comma
    // is read by the German locale.
    dialog.leave();
    EXPECT_EQ(box->value(), 1.5);
}

} // namespace
