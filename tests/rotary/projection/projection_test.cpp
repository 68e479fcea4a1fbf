#include "rotary/projection/dialog.h"
#include "rotary/projection/projection.h"
#include "tests/support/operator.h"

#include <gmock/gmock.h>
#include <numbers>

using enum CDlgProjectMark::Control;
using testing::ElementsAre;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class ProjectionTest : public testing::Test {
protected:
    ProjectionTest()
    {
        op.Draw(R"({"kind": "delay", "ms": 1},
                   {"kind": "polyline", "points": [[-6, -7], [10, -7], [10, 5], [-6, 5]], "closed": true,
                    "fill": {"spacing": 2, "pen": 1}},
                   {"kind": "polyline", "points": [[1, 2], [3, 4]]})");
        op.OpenMode("projection");
    }

    // Follows the beam from the mirrors through its aim to the cylinder, and measures round from the top.
    static double ArcHit(double aim, double focus, double radius)
    {
        const double tilt = std::atan(aim / focus);
        return radius * (std::asin((focus + radius) * std::sin(tilt) / radius) - tilt);
    }

    Operator op;
};

TEST(Projection, FoldsArcsThatReachRoundTheCylinder)
{
    const std::pair<float, float> cases[] = {{0, 0},        {10, 7.2966f},    {-10, -7.2966f},
                                             {10 * kPi, 0}, {15 * kPi, 7.5f}, {20 * kPi + 10, 7.2966f}};
    for (const auto& [arc, aim] : cases)
        EXPECT_NEAR(ProjectCoordOnCylinder(arc, 30, 20), aim, 1e-4) << arc;
}

TEST_F(ProjectionTest, EveryPointHitsTheCylinderWhereItIsDrawnAlongEitherAxis)
{
    op.Click(kFocusButton);
    op.Type(CDlgProjectFocusLength::kValue, L"45.5");
    op.Click(IDOK);
    op.Click(kDiameterButton);
    op.Type(CDlgProjectPartDiameter::kValue, L"99");
    op.Click(IDCANCEL);
    EXPECT_EQ(op[kFocus].GetWindowText(), L"45.5");

    const Polyline drawn = Ui::Call([&] {
        Polyline points;
        for (const CBaseShape* shape : op.Host().Frame().GetActiveDoc()->GetShapes()) {
            tagMarkDataPar data;
            shape->GetMarkData(data, nullptr);
            for (const auto* paths : {&data.outlines, &data.fills})
                for (const tagPathData& path : *paths)
                    for (const Polyline& line : path.lines)
                        points.insert(points.end(), line.begin(), line.end());
        }
        return points;
    });
    for (int radio : {kAlongX, kAlongY}) {
        op.Forget();
        op.Click(radio);
        op.Click(kMark);
        op.Wait();
        size_t count = 0;
        for (const PathEvent& event : op.Events<PathEvent>())
            for (const Polyline& line : event.path.lines)
                for (tagPOINTF aim : line) {
                    const tagPOINTF point = drawn.at(count++);
                    EXPECT_NEAR(radio == kAlongY ? ArcHit(aim.x, 45.5, 10) : aim.x, point.x, 1e-4);
                    EXPECT_NEAR(radio == kAlongX ? ArcHit(aim.y, 45.5, 10) : aim.y, point.y, 1e-4);
                }
        EXPECT_EQ(count, drawn.size());
        EXPECT_TRUE(op.Events<MoveEvent>().empty());
        EXPECT_EQ(op[1126].GetWindowText(), L"IDS_MARK_FINISH");
    }
}

TEST_F(ProjectionTest, TheRedLightTracesTheFirstShapeProjected)
{
    op.Click(kRedLight);
    op.WaitUntil([&] { return op.Events<PathEvent>().size() >= 3; });
    EXPECT_FALSE(op[kMark].IsWindowEnabled());
    op.Key(VK_ESCAPE);

    for (const PathEvent& event : op.Events<PathEvent>()) {
        EXPECT_TRUE(event.red);
        EXPECT_THAT(event.path.lines.at(0),
                    testing::Contains(tagPOINTF{10, ProjectCoordOnCylinder(5, 30, 20)}));
    }
    EXPECT_EQ(op[1126].GetWindowText(), L"IDS_READY");
    EXPECT_EQ(op.Stored(L"PROJECTMARK", L"FOCUS"), L"3.000000e+01");
}

TEST_F(ProjectionTest, ItRefusesInItsOwnWordsAndHasNoAxisDialog)
{
    op.Key(VK_F3);
    op.Type(kDiameter, L"0");
    op.Click(kMark);
    op.Type(kDiameter, L"20");
    op.Type(kFocus, L"-1");
    op.Click(kRedLight);

    CBaseMarkMgr& manager = *op.Host().Frame().m_pMarkMgr;
    manager.DeAllDocFromDev(L"1");
    op.Click(kMark);
    op.Click(kRedLight);
    manager.AssocDocToDev(L"another drawing", L"1");
    op.Click(kMark);

    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDS_VALUE_NOT_POSITIVE", L"IDS_VALUE_NOT_POSITIVE", L"IDC_NON_AVAILABLE_DEVICE",
                            L"IDS_NO_AVAILABLE_DEVICE!", L"IDC_DOC_ASSOCIATE_DEVICE"));
    EXPECT_EQ(op.Boxes().at(3).caption, L"Warning");
    EXPECT_TRUE(op.AllEvents().empty());
}

}  // namespace
