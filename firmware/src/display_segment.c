/* Circle segments: the arc of the circle walk between two angles, with
 * the radii to its ends when asked. */

#include "display_private.h"
#include "vn/display.h"

#include <math.h>

#define DISPLAY_PI 3.14159265358979f
#define DISPLAY_TWO_PI (2.0f * DISPLAY_PI)

typedef struct {
    int16_t x;
    int16_t y;
} display_vector_t;

typedef struct {
    display_vector_t start;
    display_vector_t end;
    /* The ends with their coordinates exchanged, and so in reverse order:
     * the arc as seen across the diagonal. */
    display_vector_t mirroredStart;
    display_vector_t mirroredEnd;
    uint8_t colour;
} display_segment_t;

/* The angle in [0, 2 pi). */
static float mapTo0to2PI(float angle) {
    const int32_t halfTurns = (int32_t)(angle / DISPLAY_PI);
    /* Half the half turns, rounded away from zero. */
    const int32_t turns = (halfTurns + (halfTurns > 0) - (halfTurns < 0)) / 2;
    angle -= DISPLAY_TWO_PI * (float)turns;
    return angle < 0.0f ? angle + DISPLAY_TWO_PI : angle;
}

static display_vector_t display_radiusVector(uint8_t radius, float angle) {
    display_vector_t vector;
    vector.x = (int8_t)lroundf((float)radius * cosf(angle));
    vector.y = (int8_t)lroundf((float)radius * sinf(angle));
    return vector;
}

/* How far along its half a vector lies: on the right half (x >= 0) the
 * angle grows with y, on the left half as y falls. */
static int16_t display_along(display_vector_t v) {
    return v.x >= 0 ? v.y : (int16_t)-v.y;
}

static uint8_t display_sameHalf(display_vector_t a, display_vector_t b) {
    return (a.x >= 0) == (b.x >= 0);
}

/* Whether `point` lies in the sector from `start` to `end` in the
 * direction of growing angle. */
static uint8_t isBetween(display_vector_t point, display_vector_t start, display_vector_t end) {
    const int16_t along = display_along(point);
    if (start.x == 0 && start.y == 0)
        return 1;
    if (start.x == end.x && start.y == end.y)
        return point.x == start.x && point.y == start.y;
    if (display_sameHalf(start, end)) {
        if (display_along(end) > display_along(start))
            return display_sameHalf(point, start) && along >= display_along(start) &&
                   along <= display_along(end);
        return !display_sameHalf(point, start) || along >= display_along(start) ||
               along <= display_along(end);
    }
    if (display_sameHalf(point, start))
        return along >= display_along(start);
    return along <= display_along(end);
}

/* A point of the walk's steep octants (its vertical offset the larger one)
 * is tested with its coordinates exchanged against the mirrored arc: there
 * the outline runs flat in x, and only x tells on which side of an end a
 * point lies. */
static void display_arcPoint(int16_t cx, int16_t cy, int16_t x, int16_t y, uint8_t steep,
                             const display_segment_t* segment) {
    display_vector_t offset;
    offset.x = steep ? y : x;
    offset.y = steep ? x : y;
    if (steep ? isBetween(offset, segment->mirroredStart, segment->mirroredEnd)
              : isBetween(offset, segment->start, segment->end))
        vn_display_setPixel((int16_t)(cx + x), (int16_t)(cy + y), segment->colour);
}

static void display_arcPoints(int16_t cx, int16_t cy, int16_t x, int16_t y, const void* context) {
    const display_segment_t* segment = (const display_segment_t*)context;
    display_arcPoint(cx, cy, x, y, 1, segment);
    display_arcPoint(cx, cy, (int16_t)-x, y, 1, segment);
    display_arcPoint(cx, cy, x, (int16_t)-y, 1, segment);
    display_arcPoint(cx, cy, (int16_t)-x, (int16_t)-y, 1, segment);
    display_arcPoint(cx, cy, y, x, 0, segment);
    display_arcPoint(cx, cy, (int16_t)-y, x, 0, segment);
    display_arcPoint(cx, cy, y, (int16_t)-x, 0, segment);
    display_arcPoint(cx, cy, (int16_t)-y, (int16_t)-x, 0, segment);
}

void vn_display_drawCircleSegment(int8_t centreX, int8_t centreY, uint8_t radius, float startAngle,
                                  float endAngle, uint8_t drawRadii, uint8_t colour) {
    display_segment_t segment;
    if (radius == 0)
        return;
    segment.start = display_radiusVector(radius, mapTo0to2PI(startAngle));
    segment.end = display_radiusVector(radius, mapTo0to2PI(endAngle));
    segment.mirroredStart.x = segment.end.y;
    segment.mirroredStart.y = segment.end.x;
    segment.mirroredEnd.x = segment.start.y;
    segment.mirroredEnd.y = segment.start.x;
    segment.colour = colour;
    display_circleWalk(centreX, centreY, radius, display_arcPoints, &segment);
    if (drawRadii) {
        vn_display_drawLine(centreX, centreY, (int8_t)(centreX + segment.start.x),
                            (int8_t)(centreY + segment.start.y), colour);
        vn_display_drawLine(centreX, centreY, (int8_t)(centreX + segment.end.x),
                            (int8_t)(centreY + segment.end.y), colour);
    }
}
