// Line finding, contour tracing and colour segmentation of a 640 x 480 camera
// image, each against a memcpy of the image bytes it must read ("of_copy"):
// the memory bandwidth floor that no pass over the image can beat.
#include "AgainstFloor.h"
#include "zeb/core/image/Image.h"
#include "zeb/core/image/Overlays.h"
#include "zeb/cv/HoughTransform.h"
#include "zeb/cv/Segmenter.h"
#include "zeb/cv/contour/ContourExtractor.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

using zeb::core::Color;
using zeb::core::image::Format;
using zeb::core::image::Image;
using zeb::core::image::ImageInfo;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// An edge image: a few long lines and scattered noise pixels.
Image edgeImage() {
    Image image(ImageInfo(kWidth, kHeight, Format::Gray));
    // A fixed seed repeats the same noise on each run. Draws may hit the same pixel twice, so 3000
    // is an upper limit, about 1% of the image.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i)
        image.data()[int(random() % kHeight) * image.step() + int(random() % kWidth)] = 255;
    // Each angle is the direction of a line's normal, and rho is the line's distance from pixel
    // (0, 0).
    const double angles[] = {0.2, 1.1, 1.6, 2.5};
    for (double theta : angles) {
        const double rho = 200.0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // x * cos + y * sin - rho is the pixel's signed distance from the line, so the 0.5
                // limit draws it about one pixel wide. For theta 1.6, pixel (0, 200) gives 199.91
                // - 200 = -0.09 and is set; the line then sinks slowly to row 219 at the right
                // edge.
                if (std::abs(x * std::cos(theta) + y * std::sin(theta) - rho) < 0.5)
                    image.data()[y * image.step() + x] = 255;
            }
        }
    }
    return image;
}

// A Gray image of filled blobs, some with holes.
Image blobImage() {
    Image image(ImageInfo(kWidth, kHeight, Format::Gray));
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) {
        // The margin of 40 keeps each square inside the image without clipping: x is at most 599
        // and size at most 39, so the last column is 637. The same holds for the rows, with y at
        // most 439.
        const int x = int(random() % (kWidth - 40));
        const int y = int(random() % (kHeight - 40));
        const int size = 5 + int(random() % 35);
        for (int row = y; row < y + size; ++row)
            std::memset(image.data() + row * image.step() + x, 255, std::size_t(size));
        // Squares of 13 pixels and more get a one-pixel hole at the centre; for size 13 it is at
        // offset 6, with six pixels on either side. A later square may cover an earlier hole, so
        // the order of drawing shapes the result.
        if (size > 12)
            image.data()[(y + size / 2) * image.step() + x + size / 2] = 0;
    }
    return image;
}

// An RGB scene of coloured rectangles on a grey background, and the defined
// segments for four of the colours.
Image sceneImage() {
    Image image(ImageInfo(kWidth, kHeight, Format::RGB));
    // One byte value for all three channels gives the grey (90, 90, 90), and the step-based length
    // covers row padding too.
    std::memset(image.data(), 90, std::size_t(image.step()) * kHeight);
    // sceneSegments repeats the first four colours and must be kept in step with them. The fifth
    // has no segment of its own.
    const Color colours[] = {Color(200, 30, 30), Color(30, 200, 30), Color(30, 30, 200), Color(220, 220, 40),
                             Color(120, 60, 160)};
    std::mt19937 random(13);
    for (int i = 0; i < 150; ++i) {
        const Color colour = colours[random() % 5];
        // The margin of 60 exceeds the largest width and height, both 59, so no rectangle leaves
        // the image: 579 + 59 = 638.
        const int x = int(random() % (kWidth - 60));
        const int y = int(random() % (kHeight - 60));
        const int w = 4 + int(random() % 56);
        const int h = 2 + int(random() % 58);
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) {
                // Rows advance by step(), which may exceed 3 * kWidth, and columns by three bytes,
                // one for each channel.
                unsigned char* pixel = image.data() + row * image.step() + 3 * column;
                pixel[0] = static_cast<unsigned char>(colour.getRed());
                pixel[1] = static_cast<unsigned char>(colour.getGreen());
                pixel[2] = static_cast<unsigned char>(colour.getBlue());
            }
        }
    }
    return image;
}

zeb::cv::SegmentList sceneSegments() {
    zeb::cv::SegmentList segments;
    for (const Color& colour :
         {Color(200, 30, 30), Color(30, 200, 30), Color(30, 30, 200), Color(220, 220, 40)}) {
        zeb::cv::Segment segment;
        segment.addColor(colour);
        for (unsigned c = 0; c < 3; ++c)
            segment.setDilate(c, 10);
        // Called once all three channels have their dilation of 10, and before the append, so that
        // the list receives the finished segment.
        segment.applyDilation();
        segments.append(segment);
    }
    return segments;
}

// A copy of the image's bytes: it reads them and writes as many.
bench::MemcpyFloor imageCopy(std::size_t imageBytes) {
    // A Gray image of 307,200 bytes gives 614,400 here, since the floor counts bytes read and
    // written together.
    return bench::MemcpyFloor(2 * imageBytes);
}

} // namespace

static void HoughLines(benchmark::State& state) {
    const Image image = edgeImage();
    zeb::cv::HoughTransform hough;
    // The second argument is one degree in radians.
    hough.setDelta(1.0f, std::numbers::pi_v<float> / 180.0f);
    hough.setThreshold(150);
    hough.setMaxLineCount(16);
    bench::timeThenFloor(
        state, "of_copy", [&] { benchmark::DoNotOptimize(hough.transform(image)); },
        imageCopy(std::size_t(kWidth) * kHeight));
    // Widening before the multiplication matters: 7,000 iterations of 307,200 bytes already pass
    // the 32-bit limit. The figure counts the image once, not the floor's doubled traffic.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(HoughLines)->Unit(benchmark::kMicrosecond);

static void Contours(benchmark::State& state) {
    const Image image = blobImage();
    zeb::cv::contour::ContourExtractor extractor;
    bench::timeThenFloor(
        state, "of_copy",
        [&] {
            // Declared inside the measured work, so every run starts with an empty result and pays
            // for building and destroying it.
            zeb::core::Vector<zeb::core::List<zeb::core::Point>> contours;
            extractor.run(image, contours, zeb::cv::contour::AllContours);
            benchmark::DoNotOptimize(contours);
        },
        imageCopy(std::size_t(kWidth) * kHeight));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(Contours)->Unit(benchmark::kMicrosecond);

static void Segmentation(benchmark::State& state) {
    const Image image = sceneImage();
    zeb::cv::Segmenter segmenter;
    // The segments are set once, before the measurement, so only doSegmentation is set against the
    // floor.
    segmenter.setColorSegments(sceneSegments());
    bench::timeThenFloor(
        state, "of_copy", [&] { benchmark::DoNotOptimize(segmenter.doSegmentation(image)); },
        imageCopy(std::size_t(kWidth) * kHeight * 3));
    // The factor 3 is for the RGB channels, 921,600 bytes an iteration, and matches the size given
    // to imageCopy.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * 3);
}
BENCHMARK(Segmentation)->Unit(benchmark::kMicrosecond);
