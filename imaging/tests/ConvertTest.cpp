/*
 * Checks the colour conversions from several sides: against formulas in double precision, against
 * exact values for a few colours, against Qt, and against each other. The formula tests build a
 * lattice of colours, pass it to a raw converter through converted(), and let
 * expectMatchesReference compare each sample with a Reference function. The remaining tests mostly
 * go through zeb::cv::convert, which picks the conversion from the two formats, and cover regions
 * of interest, shared pixels and refusals. A refused conversion shows up as a null image together
 * with one logged line.
 */
#include "zeb/cv/Convert.h"

#include "ImageTesting.h"
#include "zeb/core/image/Overlays.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace imaging_testing;
using zeb::core::Roi;
using zeb::core::Size;

// A lattice of colours, every component in steps of 15 from 0 to 255, as one row per red value.
Image colourLattice(Format format) {
    // 17 * 15 = 255, so 18 steps take in both ends of the range. The image is 324 pixels wide and
    // 18 high.
    const int steps = 18;
    Image image{ImageInfo(steps * steps, steps, format)};
    for (int r = 0; r < steps; ++r)
        for (int g = 0; g < steps; ++g)
            for (int b = 0; b < steps; ++b) {
                // Green picks a block of 18 columns and blue the column within it: r = 1, g = 2, b
                // = 3 lands in row 1, column 39 and holds 15, 30, 45. The factor 3 means the
                // format must have three bytes per pixel, though the bytes need not stand for red,
                // green and blue.
                unsigned char* pixel = image.data() + r * image.step() + (g * steps + b) * 3;
                pixel[0] = static_cast<unsigned char>(r * 15);
                pixel[1] = static_cast<unsigned char>(g * 15);
                pixel[2] = static_cast<unsigned char>(b * 15);
            }
    return image;
}

using Triple = std::array<double, 3>;
using Reference = std::function<Triple(double, double, double)>;

// Returns 0 up to 360 degrees. Grays have no hue and give 0, which also avoids dividing by a zero
// c. Comparing doubles with == is sound here, because largest is an exact copy of one of the
// components.
double hueDegrees(double r, double g, double b) {
    const double largest = std::max({r, g, b});
    const double c = largest - std::min({r, g, b});
    if (c == 0)
        return 0;
    double h;
    if (largest == r)
        h = 60 * std::fmod((g - b) / c, 6.0);
    else if (largest == g)
        h = 60 * ((b - r) / c + 2);
    else
        h = 60 * ((r - g) / c + 4);
    // fmod keeps the sign of its first operand, so reds leaning to blue come out negative: (1, 0,
    // 0.5) gives -30, which becomes 330.
    return h < 0 ? h + 360 : h;
}

// The textbook definitions on components scaled to 0..1, in double precision.
Triple hsvReference(double r, double g, double b) {
    r /= 255, g /= 255, b /= 255;
    const double v = std::max({r, g, b});
    const double c = v - std::min({r, g, b});
    // Hue is squeezed from 360 degrees into a byte, so green at 120 becomes 85. Black has v == 0
    // and would otherwise divide by zero.
    return {hueDegrees(r, g, b) * 255 / 360, (v == 0 ? 0 : c / v) * 255, v * 255};
}

Triple hlsReference(double r, double g, double b) {
    r /= 255, g /= 255, b /= 255;
    const double largest = std::max({r, g, b});
    const double smallest = std::min({r, g, b});
    const double l = (largest + smallest) / 2;
    const double c = largest - smallest;
    // The divisor is zero only at l = 0 and l = 1, pure black and pure white, where c is zero too,
    // so the one check covers both.
    const double s = c == 0 ? 0 : c / (1 - std::fabs(2 * l - 1));
    return {hueDegrees(r, g, b) * 255 / 360, l * 255, s * 255};
}

// Y starts at 16 and the chroma samples centre on 128. White gives 16 + 0.859 * 255 = 235.045,
// hence the 235 expected among the exact values below.
Triple yCbCrReference(double r, double g, double b) {
    return {16 + 0.257 * r + 0.504 * g + 0.098 * b, 128 - 0.148 * r - 0.291 * g + 0.439 * b,
            128 + 0.439 * r - 0.368 * g - 0.071 * b};
}

// The shared last step of both inverse references: c is the spread between the largest and
// smallest component, x the middle one before m is added, and m the amount that lifts all three.
Triple fromChromaReference(double hDegrees, double c, double m) {
    const double x = c * (1 - std::fabs(std::fmod(hDegrees / 60, 2.0) - 1));
    // A hue byte of 255 is 360 degrees, which gives sector 6; the remainder brings it back to 0,
    // red, and keeps the index inside the table.
    const int sector = static_cast<int>(hDegrees / 60) % 6;
    const std::array<Triple, 6> sectors = {Triple{c, x, 0}, Triple{x, c, 0}, Triple{0, c, x},
                                           Triple{0, x, c}, Triple{x, 0, c}, Triple{c, 0, x}};
    const Triple& t = sectors[sector];
    return {(t[0] + m) * 255, (t[1] + m) * 255, (t[2] + m) * 255};
}

Triple rgbOfHsvReference(double h, double s, double v) {
    s /= 255, v /= 255;
    const double c = v * s;
    // With m = v - c the largest component comes out as v.
    return fromChromaReference(h * 360 / 255, c, v - c);
}

Triple rgbOfHlsReference(double h, double l, double s) {
    l /= 255, s /= 255;
    const double c = (1 - std::fabs(2 * l - 1)) * s;
    // With m = l - c / 2 the largest and smallest components lie equally far from l.
    return fromChromaReference(h * 360 / 255, c, l - c / 2);
}

// Many byte triples describe no real colour, so results may leave 0..255: y = 0 with neutral
// chroma gives -18.6. The comparison clamps them.
Triple rgbOfYCbCrReference(double y, double cb, double cr) {
    const double luma = 1.164 * (y - 16);
    return {luma + 1.596 * (cr - 128), luma - 0.813 * (cr - 128) - 0.392 * (cb - 128),
            luma + 2.017 * (cb - 128)};
}

struct FormulaCase {
    std::string name;
    std::function<Image(const Image&)> convert;
    Reference reference;
    // Speaks of the result, not the source, so conversions from HSV or HLS to RGB set it to false.
    bool firstIsHue;
};

// Each result sample lies within 1 of the reference rounded; a hue of 255 is the
// full turn, so hues compare around the circle.
void expectMatchesReference(const FormulaCase& c, const Image& source) {
    const Image result = c.convert(source);
    // A failed ASSERT returns from this helper only; the caller's loop still goes on to the next
    // case.
    ASSERT_FALSE(result.isNull()) << c.name;
    ASSERT_EQ(result.info().width, source.info().width);
    int mismatches = 0;
    for (int y = 0; y < source.info().height; ++y)
        for (int x = 0; x < source.info().width; ++x) {
            const Triple expected =
                c.reference(sample(source, x, y, 0), sample(source, x, y, 1), sample(source, x, y, 2));
            for (int ch = 0; ch < 3; ++ch) {
                // Clamped before rounding, so a converter has to saturate: one that let 278 wrap
                // round to 22 would be far from the wanted 255.
                const int wanted = static_cast<int>(std::lround(std::clamp(expected[ch], 0.0, 255.0)));
                int distance = std::abs(sample(result, x, y, ch) - wanted);
                // Hues 254 and 1 differ by 253 directly but by 2 around the circle, and 255
                // against 0 counts as equal.
                if (ch == 0 && c.firstIsHue)
                    distance = std::min(distance, 255 - distance);
                // Only samples that are too far off are counted, and just the first four are
                // reported, so a broken formula doesn't flood the output. The first report is
                // enough to fail the test.
                if (distance > 1 && ++mismatches < 5)
                    ADD_FAILURE() << c.name << " of (" << sample(source, x, y, 0) << ", "
                                  << sample(source, x, y, 1) << ", " << sample(source, x, y, 2)
                                  << ") channel " << ch << ": " << sample(result, x, y, ch) << " instead of "
                                  << wanted;
            }
        }
}

// Fits an image to the raw converters, which take a pointer to the first pixel, the distance
// between rows in bytes and a size. The step stays that of the whole image even when the region is
// narrower.
Image converted(const Image& image, Image (*converter)(const unsigned char*, unsigned, const Size&)) {
    const unsigned char* first = nullptr;
    const Roi roi = getRoi(image, &first);
    return converter(first, static_cast<unsigned>(image.step()), Size{roi.width, roi.height});
}

TEST(ColourFormulaTest, ForwardConversionsFollowTheirDefinitions) {
    const Image lattice = colourLattice(Format::RGB);
    const std::vector<FormulaCase> cases = {
        {"RGBtoHSV", [](const Image& i) { return converted(i, zeb::cv::RGBtoHSV); }, hsvReference, true},
        {"RGBtoHLS", [](const Image& i) { return converted(i, zeb::cv::RGBtoHLS); }, hlsReference, true},
        {"RGBtoYCbCr", [](const Image& i) { return converted(i, zeb::cv::RGBtoYCbCr); }, yCbCrReference,
         false},
    };
    for (const FormulaCase& c : cases)
        expectMatchesReference(c, lattice);
}

TEST(ColourFormulaTest, InverseConversionsFollowTheirDefinitions) {
    // Every byte triple of the lattice read as HSV, HLS or YCbCr.
    const std::vector<std::pair<Format, FormulaCase>> cases = {
        {Format::HSV,
         {"HSVtoRGB", [](const Image& i) { return converted(i, zeb::cv::HSVtoRGB); }, rgbOfHsvReference,
          false}},
        {Format::HLS,
         {"HLStoRGB", [](const Image& i) { return converted(i, zeb::cv::HLStoRGB); }, rgbOfHlsReference,
          false}},
        {Format::YCbCr,
         {"YCbCrToRGB", [](const Image& i) { return converted(i, zeb::cv::YCbCrToRGB); }, rgbOfYCbCrReference,
          false}},
    };
    // The bytes are the same for the three formats; only the label, and so their meaning, changes.
    for (const auto& [format, c] : cases)
        expectMatchesReference(c, colourLattice(format));
}

TEST(ColourFormulaTest, GrayIsTheLuminanceOfRGB) {
    const Image lattice = colourLattice(Format::RGB);
    const Image gray = zeb::cv::convert(lattice, Format::Gray);
    ASSERT_EQ(gray.info().channels, 1);
    for (int y = 0; y < lattice.info().height; ++y)
        for (int x = 0; x < lattice.info().width; ++x) {
            const double luminance = 0.299 * sample(lattice, x, y, 0) + 0.587 * sample(lattice, x, y, 1) +
                                     0.114 * sample(lattice, x, y, 2);
            // Stricter than the tolerance of 1 above: gray must be the nearest whole number. The
            // tiny extra lets exact halves round either way and absorbs floating-point error.
            ASSERT_LE(std::abs(sample(gray, x, y) - luminance), 0.5 + 1e-9) << x << "," << y;
        }
}

TEST(ColourFormulaTest, PrimaryColoursHaveTheirExactValues) {
    struct Exact {
        std::vector<int> rgb;
        Format target;
        std::vector<int> expected;
    };
    // Some expected values depend on rounding: pure red has a lightness of 127.5, stored as 128,
    // and a gray of 0.299 * 255 = 76.245, stored as 76. Blue's 240 degrees become 170.
    const std::vector<Exact> cases = {
        {{255, 0, 0}, Format::HSV, {0, 255, 255}},
        {{0, 255, 0}, Format::HSV, {85, 255, 255}},
        {{0, 0, 255}, Format::HSV, {170, 255, 255}},
        {{128, 128, 128}, Format::HSV, {0, 0, 128}},
        {{255, 0, 0}, Format::HLS, {0, 128, 255}},
        {{255, 255, 255}, Format::HLS, {0, 255, 0}},
        {{255, 255, 255}, Format::YCbCr, {235, 128, 128}},
        {{0, 0, 0}, Format::YCbCr, {16, 128, 128}},
        {{255, 0, 0}, Format::Gray, {76}},
        {{10, 20, 30}, Format::BGR, {30, 20, 10}},
    };
    for (const Exact& c : cases) {
        const Image result = zeb::cv::convert(imageOf(1, 1, Format::RGB, c.rgb), c.target);
        EXPECT_EQ(samplesOf(result), c.expected) << friendlyName(c.target, -1);
    }
}

// Our image as a QImage of the same bytes, and back.
QImage toQImage(const Image& image, QImage::Format format) {
    QImage q(image.info().width, image.info().height, format);
    // Copied row by row, because the two images may pad their rows differently. Only the pixel
    // bytes are taken.
    for (int y = 0; y < image.info().height; ++y)
        std::copy_n(image.constData() + y * image.step(), image.info().width * image.info().bytesPerPixel(),
                    q.scanLine(y));
    return q;
}

std::vector<int> qtSamplesOf(const QImage& q, int bytesPerPixel) {
    std::vector<int> samples;
    // Stops at width times bytes per pixel, which leaves out the padding QImage adds to bring each
    // row to a multiple of four bytes.
    for (int y = 0; y < q.height(); ++y)
        for (int i = 0; i < q.width() * bytesPerPixel; ++i)
            samples.push_back(q.constScanLine(y)[i]);
    return samples;
}

TEST(ConvertTest, ChannelOrderConversionsAgreeWithQt) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "ARGB32 is B, G, R, A in memory");
    struct QtCase {
        Format source;
        QImage::Format qtSource;
        Format target;
        QImage::Format qtTarget;
    };
    const std::vector<QtCase> cases = {
        {Format::RGB, QImage::Format_RGB888, Format::BGR, QImage::Format_BGR888},
        {Format::BGR, QImage::Format_BGR888, Format::RGB, QImage::Format_RGB888},
        {Format::BGRA, QImage::Format_ARGB32, Format::RGB, QImage::Format_RGB888},
        {Format::BGRA, QImage::Format_ARGB32, Format::BGR, QImage::Format_BGR888},
        {Format::Gray, QImage::Format_Grayscale8, Format::RGB, QImage::Format_RGB888},
        {Format::Gray, QImage::Format_Grayscale8, Format::BGR, QImage::Format_BGR888},
    };
    // The width of 37 is deliberate in effect: a three-byte row takes 111 bytes, which QImage pads
    // to 112, so code that ignored the row step would go wrong from the second row on.
    for (const QtCase& c : cases) {
        // Opaque pixels: Qt would premultiply nothing, but keeps alpha out of the comparison.
        Image source = randomImage(37, 11, c.source, 7);
        if (c.source == Format::BGRA)
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 37; ++x)
                    source.data()[y * source.step() + x * 4 + 3] = 255;
        const Image ours = zeb::cv::convert(source, c.target);
        const QImage theirs = toQImage(source, c.qtSource).convertToFormat(c.qtTarget);
        EXPECT_EQ(samplesOf(ours), qtSamplesOf(theirs, 3))
            << friendlyName(c.source, -1) << " to " << friendlyName(c.target, -1);
    }
}

TEST(ConvertTest, RelatedConversionsAgree) {
    const Image rgb = randomImage(29, 13, Format::RGB, 3);
    const Image bgr = zeb::cv::convert(rgb, Format::BGR);
    // Swapping channels loses nothing, so both routes start from the same colours and must agree
    // to the byte, without a tolerance.
    EXPECT_EQ(samplesOf(zeb::cv::convert(bgr, Format::HSV)), samplesOf(zeb::cv::convert(rgb, Format::HSV)));
    EXPECT_EQ(samplesOf(zeb::cv::convert(bgr, Format::Gray)), samplesOf(zeb::cv::convert(rgb, Format::Gray)))
        << "BGR weighs its channels as what they are";

    for (Format hueFormat : {Format::HSV, Format::HLS, Format::YCbCr}) {
        const Image source = randomImage(29, 13, hueFormat, 5);
        const Image asRgb = zeb::cv::convert(source, Format::RGB);
        const Image asBgr = zeb::cv::convert(source, Format::BGR);
        EXPECT_EQ(samplesOf(asBgr), samplesOf(zeb::cv::convert(asRgb, Format::BGR)))
            << friendlyName(hueFormat, -1);
        // For YCbCr this rules out simply copying Y: a Y of 235 with neutral chroma means white,
        // whose gray is 255.
        EXPECT_EQ(samplesOf(zeb::cv::convert(source, Format::Gray)),
                  samplesOf(zeb::cv::convert(asRgb, Format::Gray)))
            << friendlyName(hueFormat, -1) << " to Gray is the gray of its colours";
    }

    const Image gray = randomImage(9, 4, Format::Gray, 11);
    const Image grayRgb = zeb::cv::convert(gray, Format::RGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(sample(grayRgb, x, y, ch), sample(gray, x, y));

    Image bgra = randomImage(9, 4, Format::BGRA, 13);
    EXPECT_EQ(samplesOf(zeb::cv::convert(bgra, Format::Gray)),
              samplesOf(zeb::cv::convert(zeb::cv::convert(bgra, Format::BGR), Format::Gray)))
        << "BGRA to Gray reads four-byte pixels";
}

TEST(ConvertTest, OwnFormatOrNoneIsTheRegionCopy) {
    // Without a region the result has the same data pointer as the source, so no pixels are
    // copied. Once a region is set, the result holds just that part.
    Image rgb = randomImage(8, 6, Format::RGB, 1);
    for (Format target : {Format::RGB, Format::None})
        EXPECT_EQ(zeb::cv::convert(rgb, target).constData(), rgb.constData()) << "shares the source's pixels";
    // The order is x, y, colour, width, height: a region 3 wide and 4 high at (2, 1). Its pixel
    // (0, 0) is therefore compared with (2, 1) of the source.
    setRoi(rgb, Roi{2, 1, zeb::core::Color::red, 3, 4});
    const Image region = zeb::cv::convert(rgb, Format::RGB);
    EXPECT_EQ(region.info().width, 3);
    EXPECT_EQ(sample(region, 0, 0, 1), sample(rgb, 2, 1, 1));
}

TEST(ConvertTest, TheRegionOfInterestIsConverted) {
    Image rgb = randomImage(10, 8, Format::RGB, 2);
    setRoi(rgb, Roi{3, 2, zeb::core::Color::red, 4, 5});
    const Image hsv = zeb::cv::convert(rgb, Format::HSV);
    ASSERT_EQ(hsv.info(), ImageInfo(4, 5, Format::HSV));
    // Relies on randomImage giving the same pixels for the same arguments: this is the source
    // again, without a region. Converting first and cutting out afterwards must match converting
    // the region alone, at an offset of (3, 2).
    const Image whole = zeb::cv::convert(randomImage(10, 8, Format::RGB, 2), Format::HSV);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(sample(hsv, x, y, ch), sample(whole, x + 3, y + 2, ch));
}

// A refusal is no exception: the caller gets a null image and the log gets one line naming both
// formats. The value 12 has no name of its own and is reported as an unknown format.
TEST(ConvertTest, PairsWithoutAConversionAreRefused) {
    struct Refusal {
        Format source;
        Format target;
        std::string line;
    };
    const std::vector<Refusal> cases = {
        {Format::BGR, Format::YCbCr, "conversion from BGR to YCbCr not implemented"},
        {Format::BGR, Format::HLS, "conversion from BGR to HLS not implemented"},
        {Format::RGB, Format::BGRA, "conversion from RGB to BGRA not implemented"},
        {Format::HSV, Format::HLS, "conversion from HSV to HLS not implemented"},
        {Format::Gray, Format::HSV, "conversion from Gray to HSV not implemented"},
        {Format::ThreeChannel, Format::RGB, "conversion from Three-channel to RGB not implemented"},
        {Format::RGB, static_cast<Format>(12), "conversion from RGB to Unknown format not implemented"},
    };
    for (const Refusal& c : cases) {
        // Made anew in each round and before the call, so that it holds this conversion's lines
        // only. Comparing the whole list also catches a second line.
        LogLines log;
        EXPECT_TRUE(zeb::cv::convert(randomImage(4, 4, c.source, 1), c.target).isNull());
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

TEST(ConvertTest, PixelsThatDoNotMatchTheFormatAreRefused) {
    // Filled by hand: says RGB, holds one byte per pixel.
    const Image odd{ImageInfo(6, 3, 1, 1, Format::RGB)};
    // A row holds 6 bytes where real RGB would need 18, so trusting the format alone would read
    // beyond the pixels. Only the number of logged lines is checked, not their wording.
    for (Format target : {Format::Gray, Format::BGR, Format::HSV}) {
        LogLines log;
        EXPECT_TRUE(zeb::cv::convert(odd, target).isNull());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(ConvertTest, AnEmptyRegionGivesTheNullImage) {
    Image rgb = randomImage(4, 4, Format::RGB, 1);
    // The region starts at (9, 9), outside the 4 x 4 image, so nothing of it remains to convert.
    setRoi(rgb, Roi{9, 9, zeb::core::Color::red, 2, 2});
    EXPECT_TRUE(zeb::cv::convert(rgb, Format::HSV).isNull());
}

} // namespace
