// The image library's conversions, filters and labelling on a 640 x 480 image,
// each against a memcpy that moves as many bytes as the operation reads and
// writes together (the memory-bandwidth floor, "of_memcpy"), and next to
// making its result image alone (the allocation every operation pays).
#include "AgainstFloor.h"
#include "zeb/core/image/Image.h"
#include "zeb/cv/Convert.h"
#include "zeb/cv/Filter.h"
#include "zeb/cv/Labelling.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;

// Every image here has this size, so byte counts can be worked out once, before a benchmark runs.
// A Gray image has 640 * 480 = 307,200 pixel bytes.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The fixed seed gives the same bytes on every run, so results stay comparable. The loop runs over
// step() * kHeight and so also fills whatever padding a row has.
Image randomImage(Format format) {
    Image image{ImageInfo(kWidth, kHeight, format)};
    std::mt19937 generator(42);
    unsigned char* pixels = image.data();
    for (int i = 0; i < image.step() * kHeight; ++i)
        pixels[i] = static_cast<unsigned char>(generator());
    return image;
}

// Sparse foreground: many small markers, as a thresholded camera image gives.
Image sparseGray() {
    Image image = randomImage(Format::Gray);
    unsigned char* pixels = image.data();
    // Keeps the values 201 to 255, which is 55 of 256, so about 21% of the pixels become
    // foreground and the rest 0.
    for (int i = 0; i < image.step() * kHeight; ++i)
        pixels[i] = pixels[i] > 200 ? 255 : 0;
    return image;
}

// Counts pixel bytes without row padding. The 1 x 1 ImageInfo serves only to look up the channel
// count, and std::size_t{kWidth} makes the whole product a std::size_t.
std::size_t imageBytes(Format format) {
    return std::size_t{kWidth} * kHeight * ImageInfo(1, 1, format).channels;
}

// `source` and `target` must name the formats that `run` takes and returns. Nothing checks this,
// and a mismatch would give a wrong floor and a wrong /new_image size.
struct Operation {
    std::string name;
    Format source;
    Format target;
    std::function<Image(const Image&)> run;
};

// The lambdas capture by value because they run long after this call, when the caller's images and
// operations are gone.
void registerPair(const Operation& op, const Image& source) {
    // For RGB to Gray this is 921,600 + 307,200 = 1,228,800 bytes.
    const std::size_t touched = imageBytes(op.source) + imageBytes(op.target);
    benchmark::RegisterBenchmark(op.name.c_str(), [op, source, touched](benchmark::State& state) {
        bench::timeThenFloor(
            state, "of_memcpy", [&] { benchmark::DoNotOptimize(op.run(source)); },
            bench::MemcpyFloor(touched));
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * touched));
    });
    // The temporary dies at the end of the statement, so each iteration pays for making and
    // destroying one image of the target format.
    benchmark::RegisterBenchmark((op.name + "/new_image").c_str(), [op](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(Image(ImageInfo(kWidth, kHeight, op.target)));
    });
}

// Initialising this constant runs the lambda before main, which puts the benchmarks in the
// library's list before it runs them. The value 0 carries no meaning.
const int kRegistered = [] {
    const Image rgb = randomImage(Format::RGB);
    const Image gray = randomImage(Format::Gray);
    const Image hsv = randomImage(Format::HSV);
    const Image bgra = randomImage(Format::BGRA);
    const Image markers = sparseGray();
    using zeb::cv::convert;
    namespace filter = zeb::cv::filter;
    // The image paired with each operation must have that operation's source format.
    const std::vector<std::pair<Operation, Image>> operations = {
        {{"Convert/RGBtoBGR", Format::RGB, Format::BGR,
          [](const Image& i) { return convert(i, Format::BGR); }},
         rgb},
        {{"Convert/RGBtoGray", Format::RGB, Format::Gray,
          [](const Image& i) { return convert(i, Format::Gray); }},
         rgb},
        {{"Convert/RGBtoHSV", Format::RGB, Format::HSV,
          [](const Image& i) { return convert(i, Format::HSV); }},
         rgb},
        {{"Convert/HSVtoBGR", Format::HSV, Format::BGR,
          [](const Image& i) { return convert(i, Format::BGR); }},
         hsv},
        {{"Convert/RGBtoYCbCr", Format::RGB, Format::YCbCr,
          [](const Image& i) { return convert(i, Format::YCbCr); }},
         rgb},
        {{"Convert/BGRAtoRGB", Format::BGRA, Format::RGB,
          [](const Image& i) { return convert(i, Format::RGB); }},
         bgra},
        {{"Convert/GrayToBGR", Format::Gray, Format::BGR,
          [](const Image& i) { return convert(i, Format::BGR); }},
         gray},
        {{"Filter/Min3x3RGB", Format::RGB, Format::RGB,
          [](const Image& i) {
              return filter::min(i, {3, 3});
          }},
         rgb},
        {{"Filter/Max7x7Gray", Format::Gray, Format::Gray,
          [](const Image& i) {
              return filter::max(i, {7, 7});
          }},
         gray},
        {{"Filter/SobelHorizGrayReplicated", Format::Gray, Format::Gray,
          [](const Image& i) { return filter::sobelHoriz3x3(i, true); }},
         gray},
        {{"Filter/SobelVertRGB", Format::RGB, Format::RGB,
          [](const Image& i) { return filter::sobelVert3x3(i, false); }},
         rgb},
        {{"Labelling/LabelMarkers", Format::Gray, Format::Gray,
          [](const Image& i) {
              // The call takes a place for a count, which is dropped here; only the returned image
              // is kept.
              int count = 0;
              return zeb::cv::labelmarkers(i, &count);
          }},
         markers},
    };
    for (const auto& [operation, source] : operations)
        registerPair(operation, source);
    return 0;
}();

} // namespace
