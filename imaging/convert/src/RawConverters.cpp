/*
 * Converts raw rows between RGB, BGR, HSV, HLS, YCbCr, gray and BGRA. Each function picks the
 * source pixel size and target format for convertPixels and passes a lambda that applies one
 * formula to one pixel. The formulas take and return R, G, B, so BGR sources are swapped in the
 * arguments and BGR targets by putBGR. Where the target is another colour space, putRGB just
 * stores the three components in formula order.
 */
#include "ColorFormulas.h"
#include "PixelLoop.h"
#include "zeb/cv/Convert.h"

namespace zeb::cv {

using formulas::Pixel;

namespace {

// Writes a pixel in R, G, B order or reversed.
inline void putRGB(unsigned char* target, Pixel p) {
    target[0] = p.c0;
    target[1] = p.c1;
    target[2] = p.c2;
}
inline void putBGR(unsigned char* target, Pixel p) {
    target[0] = p.c2;
    target[1] = p.c1;
    target[2] = p.c0;
}

} // namespace

Image RGBtoBGR(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::BGR>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        putBGR(t, {s[0], s[1], s[2]});
    });
}

Image BGRtoRGB(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::RGB>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // The same swap as in RGBtoBGR, as reversing three bytes undoes itself; only the format
        // given to the result differs.
        putBGR(t, {s[0], s[1], s[2]});
    });
}

Image RGBtoHSV(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::HSV>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Stored as hue, saturation, value: pure red 255, 0, 0 becomes 0, 255, 255.
        putRGB(t, formulas::hsvOf(s[0], s[1], s[2]));
    });
}

Image BGRtoHSV(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::HSV>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // The arguments are reversed, not the output: hsvOf needs red first to find the hue
        // sector, and its result keeps its order.
        putRGB(t, formulas::hsvOf(s[2], s[1], s[0]));
    });
}

Image HSVtoRGB(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::RGB>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        putRGB(t, formulas::rgbOfHsv(s[0], s[1], s[2]));
    });
}

Image HSVtoBGR(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::BGR>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        putBGR(t, formulas::rgbOfHsv(s[0], s[1], s[2]));
    });
}

Image RGBtoHLS(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::HLS>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Lightness is the middle byte and saturation the last, the order rgbOfHls expects. Pure
        // red becomes 0, 128, 255, its lightness of 127.5 being rounded up.
        putRGB(t, formulas::hlsOf(s[0], s[1], s[2]));
    });
}

Image HLStoRGB(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::RGB>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // A round trip is not exact: 0, 128, 255 from pure red comes back as 255, 1, 1, because
        // the rounded lightness lies just above one half.
        putRGB(t, formulas::rgbOfHls(s[0], s[1], s[2]));
    });
}

Image HLStoBGR(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::BGR>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        putBGR(t, formulas::rgbOfHls(s[0], s[1], s[2]));
    });
}

Image RGBtoYCbCr(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::YCbCr>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Black becomes 16, 128, 128 and white 235, 128, 128.
        putRGB(t, formulas::yCbCrOf(s[0], s[1], s[2]));
    });
}

Image YCbCrToRGB(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::RGB>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // A Y below 16 makes the luma negative; the clamp in roundedSample then keeps the bytes
        // from wrapping round.
        putRGB(t, formulas::rgbOfYCbCr(s[0], s[1], s[2]));
    });
}

Image YCbCrToBGR(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::BGR>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        putBGR(t, formulas::rgbOfYCbCr(s[0], s[1], s[2]));
    });
}

Image toGray(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::Gray>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Also reached for source formats without a table entry, whose first byte then gets the
        // red weight.
        t[0] = formulas::grayOf(s[0], s[1], s[2]);
    });
}

Image GrayToRGB(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<1, Format::RGB>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        putRGB(t, {s[0], s[0], s[0]});
    });
}

Image GrayToBGR(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<1, Format::BGR>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // The order does not matter with three equal bytes, so putRGB serves a BGR target too.
        putRGB(t, {s[0], s[0], s[0]});
    });
}

Image BGRAtoBGR(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<4, Format::BGR>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Source and target share the B, G, R order, so the bytes are copied unswapped and the
        // fourth is dropped.
        putRGB(t, {s[0], s[1], s[2]});
    });
}

Image BGRAtoRGB(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<4, Format::RGB>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Here putBGR turns B, G, R into R, G, B, since it only reverses what it is given.
        putBGR(t, {s[0], s[1], s[2]});
    });
}

} // namespace zeb::cv
