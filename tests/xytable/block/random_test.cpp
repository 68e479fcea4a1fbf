#include "fixture.h"
#include "tests/support/random_drawing.h"

#include <sstream>

namespace {

// Bands about the joints, where a positive overlap is marked by the blocks on both sides.
struct Overlaps {
    std::vector<float> atX, atY;
    float x = 0, y = 0;  // their widths
};

// The part of a segment inside a band of [low, high] on one axis, in double precision.
bool ClipToBand(tagPOINTF& a, tagPOINTF& b, bool onX, double low, double high)
{
    const double from = onX ? a.x : a.y, to = onX ? b.x : b.y;
    double t0 = 0, t1 = 1;
    if (from == to) {
        if (from < low || from > high)
            return false;
    } else {
        const double enter = (low - from) / (to - from), leave = (high - from) / (to - from);
        t0 = std::max(t0, std::min(enter, leave));
        t1 = std::min(t1, std::max(enter, leave));
        if (t0 > t1)
            return false;
    }
    const tagPOINTF start = a, end = b;
    const auto at = [&](double t) {
        return tagPOINTF{float(start.x + t * (end.x - start.x)), float(start.y + t * (end.y - start.y))};
    };
    a = at(t0), b = at(t1);
    return true;
}

// What the blocks mark: the drawing, and once more whatever lies in the overlap about a joint, for each
// joint it lies at.
PathSet Expected(const PathSet& drawing, const Overlaps& overlaps)
{
    PathSet expected = drawing;
    for (const Polyline& line : drawing) {
        for (size_t i = 0; i < line.size(); ++i) {
            if (line.size() > 1 && i == 0)
                continue;
            const tagPOINTF from = line[i == 0 ? 0 : i - 1], to = line[i];
            for (float x : overlaps.atX) {
                tagPOINTF a = from, b = to;
                if (ClipToBand(a, b, true, x - overlaps.x / 2, x + overlaps.x / 2)) {
                    expected.push_back(line.size() == 1 ? Polyline{a} : Polyline{a, b});
                    for (float y : overlaps.atY)
                        if (tagPOINTF c = a, d = b;
                            ClipToBand(c, d, false, y - overlaps.y / 2, y + overlaps.y / 2))
                            expected.push_back(line.size() == 1 ? Polyline{c} : Polyline{c, d});
                }
            }
            for (float y : overlaps.atY)
                if (tagPOINTF a = from, b = to;
                    ClipToBand(a, b, false, y - overlaps.y / 2, y + overlaps.y / 2))
                    expected.push_back(line.size() == 1 ? Polyline{a} : Polyline{a, b});
        }
    }
    return expected;
}

// A division by size or in equal parts, in rows or in columns, with an overlap or wavy joints; or by groups
// of shapes.
struct Division {
    explicit Division(std::mt19937& random, const RectF& area)
    {
        const auto below = [&](int n) { return static_cast<int>(random() % n); };
        const auto between = [&](double low, double high) {
            return std::uniform_real_distribution(low, high)(random);
        };
        byShapes = below(5) == 0;
        inParts = !byShapes && below(3) == 0;
        for (int axis = 0; axis < 2; ++axis) {
            const double length = axis ? area.Height : area.Width;
            parts[axis] = int(std::ceil(length / 70)) + below(3);
            pitch[axis] =
                inParts ? length / parts[axis] : std::round(between(byShapes ? 30 : 15, 70) * 1000) / 1000;
        }
        columns = below(2);
        wavy = !byShapes && below(3) == 0;
        depth = std::round(between(0.5, 4) * 100) / 100;
        cycles = below(4);
        if (!byShapes && !wavy && below(2) == 0)
            overlaps = {{}, {}, float(below(31)) / 10, float(below(31)) / 10};
        if (!byShapes)
            joints = {EvenCuts(area.X, area.Width, pitch[0]), EvenCuts(area.Y, area.Height, pitch[1], -1)};
        if (overlaps.x > 0)
            overlaps.atX = joints.atX;
        if (overlaps.y > 0)
            overlaps.atY = joints.atY;
    }

    // As the operator sets it in the dialog.
    void SetIn(Operator& op) const
    {
        op.Select(kDivType, byShapes);
        if (!byShapes)
            op.Click(inParts ? kEqualParts : kBySize);
        for (int axis = 0; axis < 2; ++axis) {
            if (inParts)
                op.Type(axis ? kPartsY : kPartsX, Format(L"%d", parts[axis]));
            else
                op.Type(axis ? kSizeY : kSizeX, Format(L"%.3f", pitch[axis]));
        }
        if (byShapes)
            return;
        op.Select(kMainDirection, columns);
        op.Select(kJoint, wavy);
        if (wavy) {
            op.Type(kWaveDepth, Format(L"%.2f", depth));
            op.Select(kWaveCycles, cycles);
        }
        op.Type(kOverlapX, Format(L"%.1f", overlaps.x));
        op.Type(kOverlapY, Format(L"%.1f", overlaps.y));
    }

    // As a test would set them in the section.
    std::string Settings() const
    {
        std::ostringstream text;
        text << "DivType=" << byShapes;
        if (inParts)
            text << " SPLITTYPE=1 CUTX=" << parts[0] << " CUTY=" << parts[1];
        else
            text << " FixedX=" << pitch[0] << " FixedY=" << pitch[1];
        if (!byShapes)
            text << " MAINDIR=" << columns << " BLKGAPX=" << overlaps.x << " BLKGAPY=" << overlaps.y;
        if (wavy)
            text << " DEALGAP=1 GAPWIDTH=" << depth << " CYCLE=" << cycles;
        return text.str();
    }

    bool byShapes, inParts, columns, wavy;
    int parts[2];
    double pitch[2];
    double depth;
    int cycles;
    Cuts joints;
    Overlaps overlaps;
};

// Drawings that nobody named, through the real dialog on random divisions: each lands whole, once and in
// place, to within a pulse.
TEST_F(BlockMarking, RandomDrawingsLandWholeOnceAndInPlace)
{
    constexpr int kCases = 40;  // the dialog looks at the run ten times a second
    const int seed = FirstSeed(19);
    int refused = 0;
    op.SetCard("EAX_PPR0=500 EAX_PPR1=500");
    op.SetSettings("BLOCKMARK", "EnableBLKPar=0 m_bMirroMoveX=1 m_bMirroMoveY=1");
    for (int number = 0; number < kCases; ++number) {
        std::mt19937 random(seed * 1000 + number);
        const float top = float(60 + random() % 200);  // all within the table's travel
        const RectF area{float(10 + random() % 100), top, float(30 + random() % 200),
                         float(30 + random() % int(top - 39))};
        const Division division(random, area);
        const std::string shapes = RandomDrawing(random, area, division.joints);
        op.Draw(shapes, "random" + std::to_string(number) + ".kvd");
        op.OpenMode("block");
        division.SetIn(op);
        op.Forget();
        Do(kMark);

        const auto where = [&] { return FailingCase(seed, number, division.Settings(), shapes); };
        if (!op.BoxTexts().empty()) {  // a division that cannot be marked, such as waves deeper than a block
            ASSERT_THAT(op.AllEvents(), IsEmpty()) << where();
            ++refused;
        } else {
            ASSERT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED)) << where();
            ASSERT_TRUE(ShowsDrawing(Marks(), Expected(Drawing(), division.overlaps), 0.01)) << where();
        }
        op.Close();
    }
    EXPECT_LT(refused, kCases / 4) << "too few divisions that can be marked";
}

}  // namespace
