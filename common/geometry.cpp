/*
 * Tells how points, segments and rectangles lie to each other, with tolerances that differ from
 * test to test. SegmentRelation finds by cross products on which side of each segment the other's
 * ends lie, and asks SegmentIntersection for the point only when those sides differ. No state is
 * kept between calls; results leave through the return value and the reference parameters.
 */
#include "common/geometry.h"

#include "common/numbers.h"

#include <limits>

namespace {

constexpr double kTolerance = 0.001;

float RoundToMicrons(float value)
{
    return static_cast<float>(RoundHalfAway(value * 1000.0f) / 1000.0);
}

bool IsEmpty(const RectF& rect)
{
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    // A side of 1e-6 from Thickened is above this epsilon of about 1.2e-7, so a line passes. The
    // negated form makes a NaN side count as empty.
    return !(rect.Width > kEpsilon && rect.Height > kEpsilon);
}

// Gives a line just enough thickness not to count as empty.
RectF Thickened(RectF rect)
{
    constexpr float kThin = 0.0001f, kHair = 1e-6f;
    if (std::abs(rect.Width) < kThin && std::abs(rect.Height) > kThin)
        rect.Width = kHair;
    if (std::abs(rect.Height) < kThin && std::abs(rect.Width) > kThin)
        rect.Height = kHair;
    return rect;
}

bool IsBetween(double value, double a, double b, double slack = 0)
{
    return value >= std::min(a, b) - slack && value <= std::max(a, b) + slack;
}

int SideCode(float cross)
{
    // The cross product is length times distance, so the slack shrinks as the segment grows: 0.01
    // mm beside a segment of 0.1 mm, 0.00001 mm beside one of 100 mm.
    return std::abs(cross) < kTolerance ? 0 : cross > 0 ? 1 : 2;
}

}  // namespace

Polyline Outline(const RectF& rect)
{
    const float right = Right(rect), bottom = Bottom(rect);
    return {{rect.X, rect.Y}, {right, rect.Y}, {right, bottom}, {rect.X, bottom}, {rect.X, rect.Y}};
}

int PointOrientation(const tagPOINTF& p0, const tagPOINTF& p1, const tagPOINTF& p2, double tolerance)
{
    const float x2 = RoundToMicrons(p2.x), y2 = RoundToMicrons(p2.y);
    // With Y up, 1 is the left of the way from p1 to p2: p0 (0,1), p1 (0,0), p2 (1,0) give 0 * -1
    // - -1 * 1 = 1.
    const double cross = (RoundToMicrons(p1.y) - y2) * (RoundToMicrons(p0.x) - x2) -
                         (RoundToMicrons(p1.x) - x2) * (RoundToMicrons(p0.y) - y2);
    return cross > tolerance ? 1 : cross < -tolerance ? -1 : 0;
}

bool UnionRectFSafe(RectF& out, const RectF& a, const RectF& b)
{
    const RectF p = Thickened(a), q = Thickened(b);
    if (!IsEmpty(p) && !IsEmpty(q)) {
        const auto [left, right] = std::minmax({p.X, q.X, Right(p), Right(q)});
        // Y is the upper edge, so the largest value becomes out.Y and the height counts down from
        // it.
        const auto [bottom, top] = std::minmax({p.Y, q.Y, Bottom(p), Bottom(q)});
        out = {left, top, right - left, top - bottom};
    } else if (!IsEmpty(p) || !IsEmpty(q)) {
        out = IsEmpty(p) ? q : p;
    }
    // When both inputs are empty, this judges what `out` held before the call.
    return !IsEmpty(out);
}

bool SegmentIntersection(tagPOINTF& out, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4)
{
    const float dxA = x2 - x1, dyA = y2 - y1, dxB = x4 - x3, dyB = y4 - y3;
    // Takes x from the upright segment and reads y off the other: (2,0)-(2,4) with (0,0)-(4,2)
    // gives x = 2, y = 2 * 2 / 4 = 1.
    if (std::abs(dxA) < kTolerance) {
        out = {x1, (x1 - x3) * dyB / dxB + y3};
        return true;
    }
    if (std::abs(dxB) < kTolerance) {
        out = {x3, (x3 - x1) * dyA / dxA + y1};
        return true;
    }
    // In double and along the segments: through slope and offset in single precision, a steep segment would
    // meet a level one some micrometres off it.
    const double runA = double(x2) - x1, riseA = double(y2) - y1, runB = double(x4) - x3,
                 riseB = double(y4) - y3;
    const double cross = runA * riseB - riseA * runB;
    if (cross == 0)
        return false;
    // The share of the way from point 1 to point 2: (0,0)-(4,4) with (0,2)-(4,2) gives -8 / -16 =
    // 0.5, hence (2,2).
    const double along = ((double(x3) - x1) * riseB - (double(y3) - y1) * runB) / cross;
    out = {static_cast<float>(x1 + along * runA), static_cast<float>(y1 + along * riseA)};
    if (riseB == 0)  // a clip's edge: the point lies on it to the bit
        out.y = y3;
    else if (riseA == 0)
        out.y = y1;
    // `out` is already written when this gives false.
    return IsBetween(out.x, x1, x2, kTolerance) && IsBetween(out.x, x3, x4, kTolerance) &&
           IsBetween(out.y, y1, y2, kTolerance) && IsBetween(out.y, y3, y4, kTolerance);
}

int SegmentRelation(std::vector<tagPOINTF>& contacts, float x1, float y1, float x2, float y2, float x3,
                    float y3, float x4, float y4)
{
    contacts.clear();
    const float dxP = x2 - x1, dyP = y2 - y1, dxQ = x4 - x3, dyQ = y4 - y3;
    const int side3 = SideCode((x3 - x2) * dyP - (y3 - y2) * dxP);
    const int side4 = SideCode((x4 - x2) * dyP - (y4 - y2) * dxP);
    const int side1 = SideCode((x1 - x4) * dyQ - (y1 - y4) * dxQ);
    const int side2 = SideCode((x2 - x4) * dyQ - (y2 - y4) * dxQ);

    // A code of 0 differs from 1 and 2, so an end resting on the other segment counts as one
    // point: (0,0)-(4,0) with (2,0)-(2,3) gives (2,0).
    if (side3 != side4 && side1 != side2) {
        tagPOINTF point{NAN, NAN};  // stays so for parallel segments, which give no point
        SegmentIntersection(point, x1, y1, x2, y2, x3, y3, x4, y4);
        if (!std::isnan(point.x))
            contacts.push_back(point);
        return 1;
    }

    int code = 0;
    // The first end found on the other segment decides: (0,0)-(4,0) with (2,0)-(6,0) gives code 2
    // and the contacts (2,0) and (4,0).
    if (side3 == 0 && IsBetween(x3, x1, x2) && IsBetween(y3, y1, y2))
        code = 2;
    else if (side4 == 0 && IsBetween(x4, x1, x2) && IsBetween(y4, y1, y2))
        code = 3;
    else if (side1 == 0 && IsBetween(x1, x3, x4) && IsBetween(y1, y3, y4))
        code = 4;
    else if (side2 == 0 && IsBetween(x2, x3, x4) && IsBetween(y2, y3, y4))
        code = 5;

    if (code == 2 || code == 5)
        contacts = {{x3, y3}, {x2, y2}};
    else if (code != 0)
        contacts = {{x1, y1}, {x4, y4}};
    return code;
}
