/*
 * Makes up drawings as JSON shapes, many of them on or close to the cuts between parts of a
 * workpiece, where a division is most easily got wrong. A Drawer takes all its choices from the
 * caller's generator and appends each shape to one string, passing it through Polyline. Within one
 * build the same generator state gives the same drawing, so adding, removing or reordering a
 * random draw changes what a known seed yields. The other functions place the cuts, and name a
 * case so that it can be run again.
 */
#include "tests/support/random_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <numbers>

namespace {

class Drawer {
public:
    Drawer(std::mt19937& random, const RectF& area, const Cuts& cuts)
        : m_random(random), m_area(area), m_cuts(cuts)
    {
    }

    std::string Draw()
    {
        Polyline(Outline(m_area), false);
        // Three to ten rounds follow the outline. Of the nine numbers, 7 and 8 both fall to the
        // default, so lines on a cut come up twice as often as any other kind.
        for (int count = 3 + Below(8); count > 0; --count) {
            switch (Below(9)) {
            case 0: Scribble(); break;
            case 1: Circle(); break;
            case 2: Slant(true); break;
            case 3: Slant(false); break;
            case 4: TurnedFrame(); break;
            case 5: Fill(); break;
            case 6: Dots(); break;
            default: OnACut(); break;
            }
        }
        return m_shapes;
    }

private:
    int Below(int n) { return static_cast<int>(m_random() % n); }
    float Between(double low, double high)
    {
        return float(std::uniform_real_distribution(low, high)(m_random));
    }
    float Along(bool x) { return x ? Between(m_area.X, Right(m_area)) : Between(Bottom(m_area), m_area.Y); }
    tagPOINTF Anywhere() { return {Along(true), Along(false)}; }
    tagPOINTF Inside(tagPOINTF p) const
    {
        // Y is the upper edge of the area and Bottom the lower, so y grows upwards; std::clamp
        // needs its limits in this order.
        return {std::clamp(p.x, m_area.X, Right(m_area)), std::clamp(p.y, Bottom(m_area), m_area.Y)};
    }

    // On a cut, or within or just beyond the tolerance of one; elsewhere when there is none.
    float NearACut(bool x)
    {
        const std::vector<float>& cuts = x ? m_cuts.atX : m_cuts.atY;
        if (cuts.empty())
            return Along(x);
        constexpr float kBeside[] = {0, 0, 0.0005f, -0.0005f, 0.001f, -0.001f, 0.0012f, -0.0003f};
        // Two of the eight offsets are zero, so about a quarter of the results lie on the cut
        // itself. A cut at 50 may also give 50.0012 or 49.9997.
        return cuts[Below(static_cast<int>(cuts.size()))] + kBeside[Below(std::size(kBeside))];
    }

    // Points that the edge of the area has pushed together are taken once: a stroke shorter than the
    // tolerance of a workpiece is no stroke that it can tell from a dot.
    void Polyline(const ::Polyline& points, bool closed, const std::string& more = {})
    {
        ::Polyline kept;
        // Each point is measured against the last one kept, not the last one seen: x at 0, 0.006
        // and 0.012 keeps 0 and 0.012. The first point always stays, so a shape squeezed into a
        // corner ends as a dot.
        for (tagPOINTF p : points)
            if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) > 0.01)
                kept.push_back(p);
        std::string text;
        for (tagPOINTF p : kept) {
            char point[64];
            // Four decimals are needed for the offsets of NearACut: with three, 0.0003 beside a
            // cut would be lost.
            std::snprintf(point, sizeof point, "%s[%.4f, %.4f]", text.empty() ? "" : ", ", p.x, p.y);
            text += point;
        }
        m_shapes += std::string(m_shapes.empty() ? "" : ", ") + R"({"kind": "polyline", "closed": )" +
                    (closed ? "true" : "false") + R"(, "points": [)" + text + "]" + more + "}";
    }

    std::string FillSpec()
    {
        // Starts with a comma because Polyline puts it behind the points, inside the same JSON
        // object.
        char text[96];
        std::snprintf(text, sizeof text, R"(, "fill": {"spacing": %.3f, "angle": %d, "count": %d})",
                      Between(0.4, 2), Below(180), 1 + Below(2));
        return text;
    }

    void Scribble()
    {
        ::Polyline points = {Anywhere()};
        for (int n = 2 + Below(20); n > 0; --n) {
            const tagPOINTF last = points.back();
            points.push_back(Inside({last.x + Between(-30, 30), last.y + Between(-30, 30)}));
        }
        Polyline(points, false);
    }

    ::Polyline Ring(tagPOINTF center, float radius, int sides)
    {
        ::Polyline points;
        // The first corner is not repeated at the end; callers pass closed as true instead.
        // Corners beyond the area are moved to its edge, which flattens the ring there.
        for (int i = 0; i < sides; ++i) {
            const double angle = 2 * std::numbers::pi * i / sides;
            points.push_back(Inside(
                {center.x + radius * float(std::cos(angle)), center.y + radius * float(std::sin(angle))}));
        }
        return points;
    }

    void Circle()
    {
        Polyline(Ring(Anywhere(), Between(0.5, 30), 12 + Below(80)), true, Below(3) ? "" : FillSpec());
    }
    void Fill() { Polyline(Ring(Anywhere(), Between(2, 20), 3 + Below(6)), true, FillSpec()); }

    // A line across much of the drawing, upright or level, that strays from that by a run of a micrometre to
    // a few millimetres.
    void Slant(bool upright)
    {
        const float at = Below(2) ? NearACut(!upright) : Along(!upright);
        // Half of the drifts are divided by 1000: a draw of 2 stays 2 or becomes 0.002, to either
        // side.
        const float drift = Between(0.0001, 3) * (Below(2) ? 1 : -1) / (Below(2) ? 1 : 1000);
        const float from = Along(upright), to = Along(upright);
        Polyline({Inside(upright ? tagPOINTF{at, from} : tagPOINTF{from, at}),
                  Inside(upright ? tagPOINTF{at + drift, to} : tagPOINTF{to, at + drift})},
                 false);
    }

    void TurnedFrame()
    {
        const tagPOINTF center = Anywhere();
        // Half the width and height, so a frame measures 6 to 120 each way before it is cut to the
        // area. It is turned by at most two degrees, and repeats its first corner because it is
        // drawn as an open line.
        const float w = Between(3, 60), h = Between(3, 60);
        const double turn = Between(-2, 2) * std::numbers::pi / 180;
        ::Polyline points;
        for (const auto& [x, y] : {std::pair{-w, -h}, {w, -h}, {w, h}, {-w, h}, {-w, -h}})
            points.push_back(Inside({center.x + float(x * std::cos(turn) - y * std::sin(turn)),
                                     center.y + float(x * std::sin(turn) + y * std::cos(turn))}));
        Polyline(points, false);
    }

    void Dots()
    {
        for (int n = 1 + Below(4); n > 0; --n)
            Polyline({Below(2) ? tagPOINTF{NearACut(true), Along(false)} : Anywhere()}, false);
    }

    // Lines that lie along a cut, end on one from either side, or cross one, and dots on one.
    void OnACut()
    {
        const bool acrossX = Below(2);
        const float cut = NearACut(acrossX), other = Along(!acrossX), reach = Between(0.5, 20);
        // Swaps the coordinates for a cut in y, so that the cases below serve both directions.
        // With a cut at x = 50, other 20 and reach 10, case 0 runs from (50, 20) to (50, 30) and
        // case 1 from (40, 20) to (50, 20).
        const auto point = [&](float along, float across) {
            return Inside(acrossX ? tagPOINTF{along, across} : tagPOINTF{across, along});
        };
        switch (Below(4)) {
        case 0: Polyline({point(cut, other), point(cut, other + reach)}, false); break;
        case 1: Polyline({point(cut - reach, other), point(cut, other)}, false); break;
        case 2: Polyline({point(cut + reach, other), point(cut, other + Between(-5, 5))}, false); break;
        default: Polyline({point(cut, other)}, false); break;
        }
    }

    std::mt19937& m_random;
    const RectF m_area;
    const Cuts& m_cuts;
    std::string m_shapes;
};

}  // namespace

std::string RandomDrawing(std::mt19937& random, const RectF& area, const Cuts& cuts)
{
    return Drawer(random, area, cuts).Draw();
}

std::vector<float> EvenCuts(float start, float length, double step, int heading)
{
    std::vector<float> cuts;
    // From 0 over a length of 100 in steps of 25 the cuts are 25, 50 and 75; from 100 with heading
    // -1 they are 75, 50 and 25. The margin keeps rounding from adding a cut at the far end. The
    // step must be positive, or the loop does not end.
    for (double at = step; at < length - 0.001; at += step)
        cuts.push_back(static_cast<float>(start + heading * at));
    return cuts;
}

std::string RerunOf(int seed, int number)
{
    // Seed 7 and case 12 give generator seed 7012. The text holds only if the caller seeds its
    // generator by the same formula, and case numbers below 1000 keep the seeds of different runs
    // apart.
    return "case " + std::to_string(number) + " of --gtest_random_seed=" + std::to_string(seed) +
           " (generator seed " + std::to_string(seed * 1000 + number) + ")";
}

std::string FailingCase(int seed, int number, const std::string& settings, const std::string& shapes)
{
    return RerunOf(seed, number) + ", " + settings + ", on " + shapes;
}

int FirstSeed(int fixed)
{
    const int chosen = GTEST_FLAG_GET(random_seed);
    // Zero is GoogleTest's default for this flag, so it counts as no choice and the fixed seed is
    // used.
    return chosen ? chosen : fixed;
}
