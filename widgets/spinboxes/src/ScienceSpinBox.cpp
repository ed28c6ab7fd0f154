/*
 * Shows, parses and steps doubles without rounding what is stored. Editor text passes through
 * stripped() into validateAndInterpret(), which serves both validate() and valueFromText(); a
 * number outside the range goes on to isIntermediateValue(), which asks whether more typing could
 * bring it in. textFromValue() formats with m_decimals, which is separate from the decimals of the
 * base class. Steps are rounded by way of decimal text, so binary noise does not reach the value.
 */
#include "zeb/qt/gui/widgets/ScienceSpinBox.h"

#include "Affixes.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zeb::qt::gui::widgets {

namespace {

constexpr double scienceLargest = std::numeric_limits<double>::max();
// More candidates than this are not searched: the text counts as intermediate.
constexpr int scienceMaximumCandidates = 500001;

// |value| without overflow, also for the smallest 64-bit integer.
std::uint64_t scienceMagnitude(std::int64_t value) {
    // Negating the smallest 64-bit integer as a signed number would overflow; the unsigned
    // subtraction wraps to the right magnitude, 2^63 in that case.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// 10 to the power `exponent`, at most 10^18, the largest that a 64-bit integer holds.
std::int64_t sciencePowerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent && i < std::numeric_limits<std::int64_t>::digits10; ++i) {
        power *= 10;
    }
    return power;
}

// The integer and fraction digits of a bound written in fixed notation; a
// part that does not fit a 64-bit integer reads as 0.
struct ScienceBoundParts {
    std::int64_t left = 0;
    std::int64_t right = 0;
};

ScienceBoundParts scienceSplitBound(double bound, int decimals) {
    const QString fixed = QString::number(bound, 'f', decimals);
    const qsizetype point = fixed.indexOf('.');
    ScienceBoundParts parts;
    parts.left = fixed.left(point).toLongLong();
    if (point >= 0) {
        parts.right = fixed.mid(point + 1).toLongLong();
    }
    return parts;
}

// The digits after the decimal point of the shortest text of the value
// (none for an integer or a large exponent): 1.6 has 1, 0.07 has 2.
int scienceFractionDigits(double value) {
    // 1.6 is written 1.6e+00: one mantissa digit less exponent 0 gives 1. 0.07 is 7e-02: no
    // mantissa digits less -2 gives 2. 1200 is 1.2e+03, and 1 less 3 is held at 0.
    const QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype exponent = text.indexOf('e');
    const qsizetype point = text.indexOf('.');
    const int mantissaDigits = point < 0 ? 0 : static_cast<int>(exponent - point - 1);
    return std::max(0, mantissaDigits - text.mid(exponent + 1).toInt());
}

// The value rounded to that many digits after the point: the arithmetic of
// a step is off by a unit in the last place at most, which this takes back.
double scienceOnDecimals(double value, int digits) {
    // Ten times a value near the largest double is infinite; it passes as it is, and setValue
    // holds it to the range.
    if (!std::isfinite(value))
        return value;
    return QString::number(value, 'f', digits).toDouble();
}

} // namespace

ScienceSpinBox::ScienceSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // Comes first, since the calls below can refresh the shown text through textFromValue, which
    // needs the point and the separator found here.
    initLocalValues(parent);
    // The base must never round what it stores.
    QDoubleSpinBox::setDecimals(1000);
    setRange(-scienceLargest, scienceLargest);
    m_validator = new QDoubleValidator(this);
    m_validator->setDecimals(1000);
    m_validator->setNotation(QDoubleValidator::ScientificNotation);
    lineEdit()->setValidator(m_validator);
}

void ScienceSpinBox::initLocalValues(QWidget* parent) {
    const QLocale locale = parent != nullptr ? parent->locale() : QLocale();
    // The separators are read off a sample: 4567.1 has 6 characters and its point at index 4;
    // 4,567.1 has 7, with the separator at 1 and the point at 5. Another length leaves both null.
    const QString sample = locale.toString(4567.1, 'g', 6);
    if (sample.size() == 6) {
        m_delimiter = sample.at(4);
    } else if (sample.size() == 7) {
        m_thousand = sample.at(1);
        m_delimiter = sample.at(5);
    }
}

QValidator::State ScienceSpinBox::validate(QString& text, int& pos) const {
    QValidator::State state;
    validateAndInterpret(text, pos, state);
    return state;
}

// Repairs text with badly placed separators: where a comma groups digits, 12,34 is left
// Intermediate by validateAndInterpret, and without the comma it reads as 1234.
void ScienceSpinBox::fixup(QString& text) const {
    if (!m_thousand.isNull()) {
        text.remove(m_thousand);
    }
}

void ScienceSpinBox::stepBy(int steps) {
    // Only the direction counts: a page step is one step too.
    const bool down = steps < 0;
    const double from = value();
    if (m_stepMagnitude) {
        // Dividing by ten needs one more digit after the point and multiplying one less: 1.5
        // becomes 0.15, and 0.07 becomes 0.7. An integer would give -1 on the way up, hence the
        // floor of 0.
        const int digits = scienceFractionDigits(from) + (down ? 1 : -1);
        setValue(scienceOnDecimals(down ? from / 10 : from * 10, std::max(0, digits)));
        return;
    }
    // The base steps and stops at the bounds, unseen; the value it reached,
    // on the decimals of the value and the step, is then announced once.
    double stepped = from;
    {
        const QSignalBlocker quiet(this);
        QDoubleSpinBox::stepBy(down ? -1 : 1);
        stepped = value();
        // The old value goes back while signals are still blocked. Otherwise the setValue below
        // would find the new value already in place and announce nothing.
        QDoubleSpinBox::setValue(from);
    }
    const int digits = std::max(scienceFractionDigits(from), scienceFractionDigits(singleStep()));
    // A bound may have more digits than the value and the step: with maximum 1.25, a step of 0.5
    // from 1 stops at 1.25, and rounding to one digit would move off it.
    const bool atBound = stepped == minimum() || stepped == maximum();
    setValue(atBound ? stepped : scienceOnDecimals(stepped, digits));
}

void ScienceSpinBox::stepUp() {
    stepBy(1);
}

void ScienceSpinBox::stepDown() {
    stepBy(-1);
}

double ScienceSpinBox::valueFromText(const QString& text) const {
    QString copy = text;
    int pos = lineEdit()->cursorPosition();
    QValidator::State state = QValidator::Acceptable;
    return validateAndInterpret(copy, pos, state);
}

QString ScienceSpinBox::textFromValue(double value) const {
    QString text = locale().toString(value, m_forceNonScientific ? 'f' : 'g', m_decimals);
    if (std::abs(value) >= 1000 && !m_thousand.isNull()) {
        text.remove(m_thousand);
    }
    // The shown text always has a decimal point: 5.0, 1.0e+20.
    if (!m_delimiter.isNull() && !text.contains(m_delimiter)) {
        const qsizetype exponent = text.indexOf('e');
        const QString pointZero = QString(m_delimiter) + '0';
        // The zero goes before the exponent, since 1e+20.0 would not read as a number.
        if (exponent >= 0) {
            text.insert(exponent, pointZero);
        } else {
            text += pointZero;
        }
    }
    return text;
}

QString ScienceSpinBox::stripped(const QString& text, int* pos) const {
    QString copy = text;
    if (specialValueText().isEmpty() || text != specialValueText()) {
        copy = detail::withoutAffixes(copy, prefix(), suffix());
    }
    const qsizetype untrimmed = copy.size();
    copy = copy.trimmed();
    if (pos != nullptr) {
        *pos -= static_cast<int>(untrimmed - copy.size());
    }
    return copy;
}

// Works on a stripped copy and leaves text as it is; pos and state are written. Lone signs and
// points come first, then the placing of separators, the conversion and the range. The state
// starts as Invalid, so a bare goto end rejects the text.
double ScienceSpinBox::validateAndInterpret(QString& text, int& pos, QValidator::State& state) const {
    const double min = minimum();
    const double max = maximum();
    QString copy = stripped(text, &pos);
    double num = min;
    const bool plus = max >= 0;
    const bool minus = min <= 0;
    const qsizetype length = copy.size();
    bool separatorsRemoved = false;
    bool ok = false;

    state = QValidator::Invalid;
    if (length == 0) {
        state = max != min ? QValidator::Intermediate : QValidator::Invalid;
        goto end;
    }
    if (length == 1) {
        const QChar c = copy.at(0);
        if (c == m_delimiter || (plus && c == '+') || (minus && c == '-')) {
            state = QValidator::Intermediate;
            goto end;
        }
    } else if (length == 2) {
        const QChar c = copy.at(0);
        if (copy.at(1) == m_delimiter && ((plus && c == '+') || (minus && c == '-'))) {
            state = QValidator::Intermediate;
            goto end;
        }
    }
    if (!m_thousand.isNull() && copy.startsWith(m_thousand)) {
        goto end;
    }
    if (copy.size() >= 2) {
        const qsizetype point = m_delimiter.isNull() ? -1 : copy.indexOf(m_delimiter);
        if (point >= 0) {
            // Typing the point on the point moves over it.
            if (point + 1 < copy.size() && copy.at(point + 1) == m_delimiter && pos == point + 1) {
                copy.remove(point + 1, 1);
            }
            if (copy.size() - point - 1 > QDoubleSpinBox::decimals()) {
                goto end;
            }
            for (qsizetype i = point + 1; i < copy.size(); ++i) {
                if (copy.at(i).isSpace() || copy.at(i) == m_thousand) {
                    goto end;
                }
            }
        } else {
            const QChar last = copy.at(copy.size() - 1);
            const QChar secondLast = copy.at(copy.size() - 2);
            if ((last == m_thousand || last.isSpace()) &&
                (secondLast == m_thousand || secondLast.isSpace())) {
                goto end;
            }
            if (last.isSpace() && (!m_thousand.isSpace() || secondLast.isSpace())) {
                goto end;
            }
        }
    }

    num = locale().toDouble(copy, &ok);
    // The locale refused the text, perhaps for misplaced separators, so it is tried again without
    // them. A null separator is not printable and skips this. A range inside -1000 to 1000 has no
    // use for separators and rejects them.
    if (!ok && m_thousand.isPrint()) {
        if (max < 1000 && min > -1000 && copy.contains(m_thousand)) {
            goto end;
        }
        if (copy.contains(QString(2, m_thousand))) {
            goto end;
        }
        const qsizetype withSeparators = copy.size();
        copy.remove(m_thousand);
        pos = std::max(0, pos - static_cast<int>(withSeparators - copy.size()));
        num = locale().toDouble(copy, &ok);
        separatorsRemoved = true;
    }
    if (!ok) {
        goto end;
    }
    if (min <= num && num <= max) {
        state = separatorsRemoved ? QValidator::Intermediate : QValidator::Acceptable;
    } else if (max == min) {
        state = QValidator::Invalid;
    } else if ((num >= 0 && num > max) || (num < 0 && num < min)) {
        // Past the bound on its own side of zero: further digits take it farther out.
        state = QValidator::Invalid;
    } else {
        // Left here are numbers too close to zero, such as 5 in a range from 10 to 99, where one
        // more digit can give 50.
        state = isIntermediateValue(copy) ? QValidator::Intermediate : QValidator::Invalid;
    }

end:
    // Text that is not acceptable yields a bound: the minimum, or the maximum when nothing above
    // zero is allowed. That is 10 for 10 to 99 and -1 for -5 to -1.
    if (state != QValidator::Acceptable) {
        num = max > 0 ? min : max;
    }
    return num;
}

// Searches the integer part and the fraction apart. The fraction is held to a bound's fraction
// just where the integer part found is that bound's own.
bool ScienceSpinBox::isIntermediateValue(const QString& text) const {
    const std::int64_t dec = sciencePowerOfTen(m_decimals);
    const ScienceBoundParts minParts = scienceSplitBound(minimum(), QDoubleSpinBox::decimals());
    const ScienceBoundParts maxParts = scienceSplitBound(maximum(), QDoubleSpinBox::decimals());
    const std::int64_t minLeft = minParts.left;
    const std::int64_t maxLeft = maxParts.left;
    std::int64_t minRight = minParts.right;
    std::int64_t maxRight = maxParts.right;
    const bool negative = maximum() < 0;

    std::int64_t left = 0;
    std::int64_t right = 0;
    bool hasLeft = true;
    bool hasRight = false;
    const qsizetype point = m_delimiter.isNull() ? -1 : text.indexOf(m_delimiter);
    if (point < 0) {
        left = text.toLongLong();
    } else if (point == 0 || (point == 1 && text.at(0) == '+')) {
        if (negative) {
            return false;
        }
        hasLeft = false;
        hasRight = true;
        right = text.mid(point + 1).toLongLong();
    } else if (point == 1 && text.at(0) == '-') {
        if (!negative) {
            return false;
        }
        hasLeft = false;
        hasRight = true;
        right = text.mid(point + 1).toLongLong();
    } else {
        left = text.left(point).toLongLong();
        if (point < text.size() - 1) {
            hasRight = true;
            right = text.mid(point + 1).toLongLong();
        }
    }

    // The sign is looked up in the text because -0 converts to 0: without that, -0.5 would be
    // turned away here for a range from -9 to -3.
    if ((left >= 0 && maxLeft < 0 && !text.startsWith('-')) || (left < 0 && minLeft >= 0)) {
        return false;
    }
    std::int64_t match = minLeft;
    if (hasLeft && !isIntermediateValueHelper(left, minLeft, maxLeft, &match)) {
        return false;
    }
    if (!hasRight) {
        return true;
    }
    if (!hasLeft) {
        // Without an integer part the search looks for the digits of 0.
        const bool adjacent =
            (minLeft < maxLeft && maxLeft - 1 == minLeft) || (maxLeft < minLeft && minLeft - 1 == maxLeft);
        if (minLeft == maxLeft) {
            return isIntermediateValueHelper(0, negative ? maxRight : minRight,
                                             negative ? minRight : maxRight);
        }
        // With neighbouring integer parts the allowed fractions fall into two stretches, one
        // beside each bound. Farther apart, a full unit lies between the bounds and the fraction
        // is free.
        if (adjacent) {
            return isIntermediateValueHelper(0, minRight, negative ? 0 : dec) ||
                   isIntermediateValueHelper(0, negative ? dec : 0, maxRight);
        }
        return isIntermediateValueHelper(0, 0, dec);
    }
    // An integer part away from a bound frees the fraction on that side: for 1.5 in 10 to 12 the
    // search finds 12, so the lower end opens to 0 and the upper one stays.
    if (match != minLeft) {
        minRight = negative ? dec : 0;
    }
    if (match != maxLeft) {
        maxRight = negative ? 0 : dec;
    }
    return isIntermediateValueHelper(right, negative ? maxRight : minRight, negative ? minRight : maxRight);
}

bool ScienceSpinBox::isIntermediateValueHelper(std::int64_t num, std::int64_t min, std::int64_t max,
                                               std::int64_t* match) {
    if (min <= num && num <= max) {
        if (match != nullptr) {
            *match = num;
        }
        return true;
    }
    // The digits of |num|, least significant first.
    std::array<unsigned, 20> wanted{};
    int wantedCount = 0;
    std::uint64_t rest = scienceMagnitude(num);
    // Runs at least once, so that 0 has one digit to look for.
    do {
        wanted[wantedCount++] = static_cast<unsigned>(rest % 10);
        rest /= 10;
    } while (rest != 0);

    // The walk below stops on meeting min, which it would miss if it started under it.
    if (max < min) {
        return false;
    }
    int tried = 0;
    // The candidate may have extra digits anywhere: 15 is found in 1253, read as 3, 5, 2, 1, with
    // 5 and then 1 matched. Signs are ignored.
    for (std::int64_t candidate = max;; --candidate) {
        std::uint64_t digits = scienceMagnitude(candidate);
        int found = 0;
        do {
            if (digits % 10 == wanted[found]) {
                ++found;
            }
            digits /= 10;
        } while (digits != 0 && found < wantedCount);
        if (found == wantedCount) {
            if (match != nullptr) {
                *match = candidate;
            }
            return true;
        }
        // Keeps a keystroke from walking a huge range. match is then num itself, which lies
        // outside the range.
        if (++tried == scienceMaximumCandidates) {
            if (match != nullptr) {
                *match = num;
            }
            return true;
        }
        // The bound itself ends the walk: going below it could overflow.
        if (candidate == min) {
            return false;
        }
    }
}

} // namespace zeb::qt::gui::widgets
