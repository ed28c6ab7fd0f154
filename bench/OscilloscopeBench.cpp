// The oscilloscope redraws at every refresh of a running simulation: eight
// channels of 10,000 samples each, all visible, rendered and copied into an
// 800 x 600 image. A running simulation hands the widgets new values every
// 40 ms; "of_refresh" is the redraw's share of that period.
#include "AgainstFloor.h"
#include "zeb/qt/scope/View.h"

#include <QApplication>
#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr double refreshSeconds = 0.040;

QApplication& application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "oscilloscope_bench";
    static char* argv[] = {name, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}

// Sines, steps and noise; 10 time units shown at one unit per division.
void fill(zeb::qt::scope::View& view) {
    view.setNumChannels(8);
    QRandomGenerator noise(1);
    for (int channel = 0; channel < 8; ++channel) {
        view.setXScale(channel, 1.0);
        view.setYScale(channel, 0.5);
        view.setYOffset(channel, 3.0 - channel);
    }
    for (int i = 0; i < 10000; ++i) {
        const double t = i * 0.001;
        for (int channel = 0; channel < 8; ++channel) {
            const double value = channel % 3 == 0   ? std::sin(2 * M_PI * (channel + 1) * t)
                                 : channel % 3 == 1 ? (std::fmod(t * channel, 1.0) < 0.5 ? 1.0 : -1.0)
                                                    : noise.bounded(2.0) - 1.0;
            view.addPoint(channel, t, value);
        }
    }
}

void PaintEightChannels(benchmark::State& state) {
    application();
    zeb::qt::scope::View view;
    view.resize(800, 600);
    fill(view);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    double seconds = 0;
    for (auto _ : state) {
        seconds += bench::secondsOf([&] {
            view.redraw();
            view.render(&image);
            benchmark::DoNotOptimize(image.constBits());
        });
    }
    state.counters["samples"] = static_cast<double>(view.channel(0).points.size());
    state.counters["of_refresh"] = seconds / static_cast<double>(state.iterations()) / refreshSeconds;
}
BENCHMARK(PaintEightChannels)->Unit(benchmark::kMillisecond);

} // namespace
