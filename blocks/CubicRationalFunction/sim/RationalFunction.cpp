#include "blocks/frame/Block.h"
#include "blocks/frame/Library.h"

#include <array>
#include <string>

namespace {

using namespace blocks::frame;

// "signal_out" = (a_3·x³ + a_2·x² + a_1·x + a_0) / (b_3·x³ + b_2·x² + b_1·x +
// b_0) of x = "signal_in". The powers are single-precision products, the
// polynomials double-precision sums from the highest power down, and the
// quotient is rounded to single precision.
class RationalFunction : public Block<SkipWhenInputsUnchanged> {
public:
    using Block::Block;

    void step() override {
        const float x = readInput("signal_in").toFloat();
        const Coefficients a = readCoefficients("a_");
        const Coefficients b = readCoefficients("b_");
        const float square = x * x;
        const Powers powers{1.0f, x, square, x * square};
        writeOutput("signal_out", Variant(static_cast<float>(polynomial(a, powers) / polynomial(b, powers))));
    }

private:
    using Coefficients = std::array<float, 4>;
    using Powers = std::array<float, 4>;

    Coefficients readCoefficients(const std::string& prefix) const {
        Coefficients coefficients{};
        for (std::size_t k = 0; k < coefficients.size(); ++k)
            coefficients[k] = readInput((prefix + std::to_string(k)).c_str()).toFloat();
        return coefficients;
    }

    static double polynomial(const Coefficients& coefficients, const Powers& powers) {
        double sum = static_cast<double>(powers[3]) * coefficients[3];
        for (std::size_t k = 3; k-- > 0;)
            sum += static_cast<double>(powers[k]) * coefficients[k];
        return sum;
    }
};

} // namespace

BLOCK_LIBRARY("PXR", "Rational Function", block<RationalFunction>("PXR Cubic Rational Function"))
