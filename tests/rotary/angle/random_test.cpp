#include "rotary/angle/dialog.h"
#include "tests/support/operator.h"
#include "tests/support/random_drawing.h"
#include "tests/support/workpiece.h"

#include <gmock/gmock.h>
#include <sstream>

using enum CDlgRotAngleMark::Control;
using testing::ElementsAre, testing::IsEmpty;

namespace {

enum RotType { BY_SHAPE, EQUAL_STEPS, FULL_CIRCLE };

// How the axis turns between the shapes, and how far a pulse takes it.
struct Rotation {
    explicit Rotation(std::mt19937& random)
    {
        const auto below = [&](int n) { return static_cast<int>(random() % n); };
        type = static_cast<RotType>(below(3));
        axis = below(2);
        direction = below(2) ? ALONG_Y : ALONG_X;
        ppr = 360 + below(20000);
        compensate = below(2) ? 0 : std::round(std::uniform_real_distribution(-2.0, 2.0)(random) * 100) / 100;
        gap = std::round(std::uniform_real_distribution(-90.0, 90.0)(random) * 100) / 100;
        cycles = 1 + below(3);
        circles = 1 + below(12);
    }

    std::string Settings() const
    {
        std::ostringstream text;
        text << "EAX_PPR" << axis << "=" << ppr << " EAX_GAPCOMPENSATE" << axis << "=" << compensate
             << " RotType=" << type << " AxisId=" << axis << " nAxisDir=" << direction;
        if (type == EQUAL_STEPS)
            text << " AngleGap=" << gap << " nAngleCount=" << cycles;
        if (type == FULL_CIRCLE)
            text << " CircleCount=" << circles;
        return text.str();
    }

    // A turn by these degrees, in whole pulses as the card counts them.
    double Pulses(float degrees) const { return std::round(degrees * float(ppr) / 360); }

    RotType type;
    int axis;
    AxisDirection direction;
    int ppr;
    double compensate, gap;
    int cycles, circles;
};

// The drawing with an angle of its own on each of its shapes.
std::string WithAngles(std::mt19937& random, std::string shapes)
{
    static const std::string kShape = R"({"kind": "polyline")";
    for (size_t at = shapes.find(kShape); at != std::string::npos; at = shapes.find(kShape, at + 1)) {
        char angle[48];
        std::snprintf(angle, sizeof angle, R"(, "angle": %.2f)",
                      std::uniform_real_distribution(-360.0, 360.0)(random));
        shapes.insert(at + kShape.size(), angle);
    }
    return shapes;
}

// An operator who knows where the rotation should put the drawing, and where it did.
class Turner : public Operator {
public:
    // Where the marks are expected, unrolled at one millimetre a degree from where the axis stood: by shape
    // and in equal steps each shape centred on the turn along the direction, round the full circle the
    // drawing as it is.
    PathSet Expected(const Rotation& rotation)
    {
        return Ui::Call([&] {
            PathSet lines;
            const Shapes& shapes = Host().Frame().GetActiveDoc()->GetShapes();
            const float degree = 360.0f / float(rotation.ppr);
            const auto place = [&](CBaseShape* shape, double pulses, bool centred) {
                tagMarkDataPar data;
                shape->GetMarkData(data, nullptr);
                const tagPOINTF centre = Center(data.rect);
                const bool alongX = rotation.type == FULL_CIRCLE || rotation.direction == ALONG_X;
                const float turned = float(pulses) * degree;
                for (Polyline line : LinesOf({shape})) {
                    for (tagPOINTF& point : line)
                        (alongX ? point.x : point.y) +=
                            turned - (centred ? (alongX ? centre.x : centre.y) : 0);
                    lines.push_back(line);
                }
            };
            double pulses = 0;
            switch (rotation.type) {
            case BY_SHAPE:
                for (CBaseShape* shape : shapes) {
                    pulses += rotation.Pulses(shape->m_fTurnAngle + float(rotation.compensate));
                    place(shape, pulses, true);
                }
                break;
            case EQUAL_STEPS:
                for (int cycle = 0; cycle < rotation.cycles; ++cycle) {
                    for (CBaseShape* shape : shapes) {
                        place(shape, pulses, true);
                        pulses += rotation.Pulses(float(rotation.gap));
                    }
                }
                break;
            case FULL_CIRCLE:
                // The steps close the circle: each cycle starts at its share of the revolution, to within
                // a pulse.
                for (int cycle = 0; cycle < rotation.circles; ++cycle)
                    for (CBaseShape* shape : shapes)
                        place(shape, double(rotation.ppr) * cycle / rotation.circles, false);
                break;
            }
            return lines;
        });
    }

    PathSet Workpiece(const Rotation& rotation, double from)
    {
        return Replay(Events<PathEvent>(), [&](const auto& axes) {
            const auto degrees = static_cast<float>((axes[rotation.axis] - from) * 360 / rotation.ppr);
            return rotation.type != FULL_CIRCLE && rotation.direction == ALONG_Y ? tagPOINTF{0, degrees}
                                                                                 : tagPOINTF{degrees, 0};
        });
    }
};

// Drawings that nobody named, each shape at an angle of its own, through the real dialog by every type of
// rotation: each lands whole, once and in place, to within a pulse.
TEST(AngleRandom, RandomDrawingsLandWholeOnceAndInPlace)
{
    constexpr int kCases = 32;
    const int seed = FirstSeed(31);
    for (int number = 0; number < kCases; ++number) {
        std::mt19937 random(seed * 1000 + number);
        const RectF area{float(int(random() % 50) - 20), float(int(random() % 50) - 10),
                         float(5 + random() % 60), float(5 + random() % 60)};
        const Rotation rotation(random);
        const std::string shapes = WithAngles(random, RandomDrawing(random, area, {}));

        Turner op;  // a machine of its own, as the host reads the card when it starts
        const std::string axis = std::to_string(rotation.axis);
        op.SetCard("EAX_PPR" + axis + "=" + std::to_string(rotation.ppr) + " EAX_GAPCOMPENSATE" + axis + "=" +
                   std::to_string(rotation.compensate));
        op.Draw(shapes);
        op.OpenMode("angle");
        op.Select(kAxis, rotation.axis);
        op.Click(std::array{kByShape, kEqualSteps, kFullCircle}[rotation.type]);
        if (rotation.type != FULL_CIRCLE)
            op.Select(kAxisDir, rotation.direction);
        if (rotation.type == EQUAL_STEPS) {
            op.Type(kAngleGap, Format(L"%.2f", rotation.gap));
            op.Type(kAngleCount, Format(L"%d", rotation.cycles));
        }
        if (rotation.type == FULL_CIRCLE)
            op.Type(kCircleCount, Format(L"%d", rotation.circles));
        const double from = op.Machine().GetStatus().axes[rotation.axis];
        op.Forget();
        op.Click(kMark);
        op.Wait();

        const auto where = [&] { return FailingCase(seed, number, rotation.Settings(), shapes); };
        ASSERT_THAT(op.BoxTexts(), IsEmpty()) << where();
        ASSERT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED)) << where();
        ASSERT_TRUE(ShowsDrawing(op.Workpiece(rotation, from), op.Expected(rotation), 360.0 / rotation.ppr))
            << where();
    }
}

}  // namespace
