#include "rotary/projection/dialog.h"
#include "tests/support/operator.h"
#include "tests/support/random_drawing.h"
#include "tests/support/workpiece.h"

#include <gmock/gmock.h>
#include <sstream>

using enum CDlgProjectMark::Control;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A cylinder under the lens, its axis along X or Y, and a drawing that reaches at most part of the way round
// to where the beam would only graze it.
struct Cylinder {
    explicit Cylinder(std::mt19937& random)
    {
        const auto between = [&](double low, double high) {
            return std::round(std::uniform_real_distribution(low, high)(random) * 10) / 10;
        };
        along = random() % 2 ? ALONG_Y : ALONG_X;
        diameter = between(8, 150);
        focus = between(20, 400);
        const double radius = diameter / 2, reach = radius * 0.8 * std::acos(radius / (focus + radius));
        const double from = std::uniform_real_distribution(-reach, reach / 2)(random);
        const double across =
            std::uniform_real_distribution(std::min(2.0, reach - from), reach - from)(random);
        const float start = float(int(random() % 50) - 30), length = float(5 + random() % 60);
        area = along == ALONG_X ? RectF{start, float(from + across), length, float(across)}
                                : RectF{float(from), start, float(across), length};
    }

    // Where on the surface, measured round from the top line, the beam that aims at `aim` meets it.
    double ArcHit(double aim) const
    {
        const double radius = diameter / 2, tilt = std::atan(aim / focus);
        return radius * (std::asin((focus + radius) * std::sin(tilt) / radius) - tilt);
    }

    // The marks unrolled from the cylinder, in drawing coordinates.
    PathSet Unrolled(PathSet marks) const
    {
        for (Polyline& line : marks)
            for (tagPOINTF& point : line)
                (along == ALONG_X ? point.y : point.x) = float(ArcHit(along == ALONG_X ? point.y : point.x));
        return marks;
    }

    // As the operator sets it in the dialog.
    void SetIn(Operator& op) const
    {
        op.Click(along == ALONG_X ? kAlongX : kAlongY);
        op.Type(kFocus, Format(L"%.1f", focus));
        op.Type(kDiameter, Format(L"%.1f", diameter));
    }

    // As a test would set them in the section.
    std::string Settings() const
    {
        std::ostringstream text;
        text << "ProjectType=" << along << " FOCUS=" << focus << " DIAMETER=" << diameter;
        return text.str();
    }

    AxisDirection along;
    double diameter, focus;
    RectF area;
};

// Drawings that nobody named, through the real dialog on random cylinders: each lands whole, once and in
// place on the surface, to within a micrometre.
TEST(Projection, RandomDrawingsLandWholeOnceAndInPlace)
{
    constexpr int kCases = 40;
    const int seed = FirstSeed(23);
    Operator op;
    for (int number = 0; number < kCases; ++number) {
        std::mt19937 random(seed * 1000 + number);
        const Cylinder cylinder(random);
        const std::string shapes = RandomDrawing(random, cylinder.area, {});
        op.Draw(shapes, "random" + std::to_string(number) + ".kvd");
        op.OpenMode("projection");
        cylinder.SetIn(op);
        op.Forget();
        op.Click(kMark);
        op.Wait();

        const auto where = [&] { return FailingCase(seed, number, cylinder.Settings(), shapes); };
        ASSERT_THAT(op.BoxTexts(), IsEmpty()) << where();
        ASSERT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED)) << where();
        ASSERT_THAT(op.Events<MoveEvent>(), IsEmpty()) << where();
        const PathSet marks = Replay(op.Events<PathEvent>(), [](const auto&) { return tagPOINTF{}; });
        const PathSet drawing =
            Ui::Call([&] { return LinesOf(op.Host().Frame().GetActiveDoc()->GetShapes()); });
        ASSERT_TRUE(ShowsDrawing(cylinder.Unrolled(marks), drawing, 0.001)) << where();
        op.Close();
    }
}

}  // namespace
