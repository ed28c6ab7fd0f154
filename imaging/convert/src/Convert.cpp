/*
 * Converts an image's region to another pixel format. A constant table maps a source and target
 * format to a raw converter, and sources without an entry share one gray reader. The raw
 * converters see only a pointer, a row step and a size, so convert has to match the region's
 * channel layout with the source format before it calls one.
 */
#include "zeb/cv/Convert.h"

#include "GrayConverters.h"
#include "zeb/cv/Operations.h"
#include "zeb/cv/detail/Region.h"

#include <string>

namespace zeb::cv {

namespace {

using RawConverter = Image (*)(const unsigned char* first, unsigned step, const Size& size);

struct Conversion {
    Format source;
    Format target;
    RawConverter converter;
};

// Pairs not listed, such as HSV to HLS, are not routed through RGB; they end in the log line of
// convert. RGB to Gray is absent because the fallback in converterFor serves it.
constexpr Conversion kConversions[] = {
    {Format::RGB, Format::BGR, RGBtoBGR},       {Format::RGB, Format::HSV, RGBtoHSV},
    {Format::RGB, Format::YCbCr, RGBtoYCbCr},   {Format::RGB, Format::HLS, RGBtoHLS},
    {Format::BGR, Format::RGB, BGRtoRGB},       {Format::BGR, Format::HSV, BGRtoHSV},
    {Format::BGRA, Format::RGB, BGRAtoRGB},     {Format::BGRA, Format::BGR, BGRAtoBGR},
    {Format::Gray, Format::RGB, GrayToRGB},     {Format::Gray, Format::BGR, GrayToBGR},
    {Format::HSV, Format::RGB, HSVtoRGB},       {Format::HSV, Format::BGR, HSVtoBGR},
    {Format::YCbCr, Format::RGB, YCbCrToRGB},   {Format::YCbCr, Format::BGR, YCbCrToBGR},
    {Format::HLS, Format::RGB, HLStoRGB},       {Format::HLS, Format::BGR, HLStoBGR},
    {Format::BGR, Format::Gray, BGRtoGray},     {Format::BGRA, Format::Gray, BGRAtoGray},
    {Format::HSV, Format::Gray, HSVtoGray},     {Format::HLS, Format::Gray, HLStoGray},
    {Format::YCbCr, Format::Gray, YCbCrToGray},
};

RawConverter converterFor(Format source, Format target) {
    for (const Conversion& conversion : kConversions) {
        if (conversion.source == source && conversion.target == target)
            return conversion.converter;
    }
    // Every other source, the unnamed formats among them, is read as R, G, B.
    return target == Format::Gray && source != Format::Gray ? toGray : nullptr;
}

// The channels of one byte a converter from that format reads per pixel.
int channelsRead(Format source) {
    switch (source) {
    case Format::BGRA:
        return 4;
    case Format::Gray:
        return 1;
    // Three also holds for the unnamed formats, since toGray steps three bytes per pixel.
    default:
        return 3;
    }
}

} // namespace

Image convert(const Image& image, Format target) {
    const Format source = image.info().format;
    // Taken before the layout check, so a plain copy is not limited to the layouts the converters
    // read.
    if (target == source || target == Format::None)
        return copyRoi(image);
    const detail::Region region = detail::regionOf(image);
    const RawConverter converter = converterFor(source, target);
    // An image whose pixels are not what its format says would be read past its rows.
    if (!converter || !region.hasByteChannels(channelsRead(source))) {
        detail::logLine("conversion from " + zeb::core::image::friendlyName(source, -1) + " to " +
                        zeb::core::image::friendlyName(target, -1) + " not implemented");
        return Image();
    }
    return converter(region.first, static_cast<unsigned>(region.step), Size{region.width, region.height});
}

} // namespace zeb::cv
