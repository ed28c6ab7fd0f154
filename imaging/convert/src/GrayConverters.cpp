/*
 * Computes one gray byte per pixel for sources in B, G, R order or in another colour space. Each
 * function gives convertPixels the source pixel size and a lambda; the loop allocates the result
 * and walks the rows, the lambda fills one target byte.
 */
#include "GrayConverters.h"

#include "ColorFormulas.h"
#include "PixelLoop.h"

namespace zeb::cv {

namespace {

inline unsigned char grayOfPixel(formulas::Pixel rgb) {
    return formulas::grayOf(rgb.c0, rgb.c1, rgb.c2);
}

} // namespace

Image BGRtoGray(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::Gray>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Red is the third byte: pure red 0, 0, 255 gives 76, while unswapped arguments would give
        // it blue's weight and 29.
        t[0] = formulas::grayOf(s[2], s[1], s[0]);
    });
}

Image BGRAtoGray(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<4, Format::Gray>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // The fourth byte is skipped and does not weight the result.
        t[0] = formulas::grayOf(s[2], s[1], s[0]);
    });
}

Image HSVtoGray(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::Gray>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // The value byte alone would not do: 0, 255, 255 is pure red and gives 76, not 255.
        t[0] = grayOfPixel(formulas::rgbOfHsv(s[0], s[1], s[2]));
    });
}

Image HLStoGray(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::Gray>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        t[0] = grayOfPixel(formulas::rgbOfHls(s[0], s[1], s[2]));
    });
}

Image YCbCrToGray(const unsigned char* first, unsigned step, const Size& size) {
    return convertPixels<3, Format::Gray>(first, step, size, [](const unsigned char* s, unsigned char* t) {
        // Y cannot be copied as gray because it spans 16 to 235: white at 235, 128, 128 becomes
        // 255.
        t[0] = grayOfPixel(formulas::rgbOfYCbCr(s[0], s[1], s[2]));
    });
}

} // namespace zeb::cv
