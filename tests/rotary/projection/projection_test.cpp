/*
 * Drives the projection dialog as an operator would and checks that the beam lands on the cylinder
 * at the points that were drawn. The fixture opens a drawing; a test then sets focus and diameter,
 * presses a button and waits, and the recorded aims are traced back to the surface by geometry
 * written here, apart from the projection function. Two plain tests go lower: one calls that
 * function directly, the other runs a marker subclass to read a pen value.
 */
#include "rotary/projection/dialog.h"
#include "rotary/projection/marker.h"
#include "rotary/projection/projection.h"
#include "tests/support/operator.h"

#include <gmock/gmock.h>
#include <numbers>

using enum CDlgProjectMark::Control;
using testing::ElementsAre;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The delay comes first and leaves no line, so the first shape to trace is the rectangle. Its
// sides lie at unequal distances from zero, which makes a swapped axis or a lost sign show in the
// results.
constexpr char kShapes[] = R"({"kind": "delay", "ms": 1},
                            {"kind": "polyline", "points": [[-6, -7], [10, -7], [10, 5], [-6, 5]], "closed": true,
                             "fill": {"spacing": 2, "pen": 1}},
                            {"kind": "polyline", "points": [[1, 2], [3, 4]]})";

class ProjectionTest : public testing::Test {
protected:
    void Open(const char* shapes = kShapes)
    {
        op.Draw(shapes);
        op.OpenMode("projection");
    }

    // Every point of the active document's outlines and fills, in the order in which they are marked.
    Polyline Drawn()
    {
        return Ui::Call([&] {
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
    }

    // Follows the beam from the mirrors through its aim to the cylinder, and measures round from the top.
    static double ArcHit(double aim, double focus, double radius)
    {
        // The mirrors stand focus + radius from the cylinder's centre. The law of sines in the
        // triangle of mirrors, centre and hit gives the angle at the hit, and taking off the tilt
        // leaves the angle round the cylinder. For aim 7.2966, focus 30 and radius 10 the tilt is
        // 0.2386 and the arcsine 1.2386, so the angle is 1 and the arc 10. A beam that misses has
        // a sine above 1 and gives NaN, which EXPECT_NEAR rejects.
        const double tilt = std::atan(aim / focus);
        return radius * (std::asin((focus + radius) * std::sin(tilt) / radius) - tilt);
    }

    // The beam of every path met the cylinder where `drawn` says, once each.
    void ExpectOnTheCylinder(const Polyline& drawn, int projectType, double focus, double radius)
    {
        size_t count = 0;
        for (const PathEvent& event : op.Events<PathEvent>())
            for (const Polyline& line : event.path.lines)
                for (tagPOINTF aim : line) {
                    // Stops at a point too many before the index runs past the drawing; too few
                    // are caught by the final count.
                    ASSERT_LT(count, drawn.size());
                    const tagPOINTF point = drawn[count++];
                    // Only the coordinate across the cylinder's axis is bent; the one along it
                    // must arrive unchanged.
                    EXPECT_NEAR(projectType == ALONG_Y ? ArcHit(aim.x, focus, radius) : aim.x, point.x, 1e-4);
                    EXPECT_NEAR(projectType == ALONG_X ? ArcHit(aim.y, focus, radius) : aim.y, point.y, 1e-4);
                }
        EXPECT_EQ(count, drawn.size());
    }

    Operator op;
};

TEST(Projection, FoldsArcsThatReachRoundTheCylinder)
{
    // Aims repeat every half turn. With a radius of 10 an arc of 15 pi is one and a half pi
    // radians, which aims like a quarter turn: 30 * 10 / (30 + 10) = 7.5. An arc of 20 pi + 10 is
    // a full turn and one radian, so it aims like 10.
    const std::pair<float, float> cases[] = {{0, 0},        {10, 7.2966f},    {-10, -7.2966f},
                                             {10 * kPi, 0}, {15 * kPi, 7.5f}, {20 * kPi + 10, 7.2966f}};
    for (const auto& [arc, aim] : cases)
        EXPECT_NEAR(ProjectCoordOnCylinder(arc, 30, 20), aim, 1e-4) << arc;
}

// The machine does not report a pen's values, so the marker is asked for them as its red light ends.
float RedLightPulseLength(float frequency, int shortPulses)
{
    struct Spy : CProjectMarker {
        using CProjectMarker::CProjectMarker;
        int SendMarkData() override
        {
            const int result = CProjectMarker::SendMarkData();
            *length = m_pCurPen->fDutyRatio;
            return result;
        }
        // Points at a local of RedLightPulseLength, since the marker itself is handed over to
        // DoMark. It must be set before that call, and the local must outlive the run.
        std::atomic<float>* length = nullptr;
    };

    Operator op;
    op.SetCard("LASERTYPE=4");
    op.Draw(R"({"kind": "polyline", "points": [[1, 2], [3, 4]]})");
    CBaseFrame& frame = op.Host().Frame();
    std::vector<tagDevDocs> docs;
    Ui::Call([&] {
        frame.m_pParaMgr->m_vecQrdPar.front().usRedLightPulse = shortPulses;
        frame.GetActiveDoc()->m_vecPens[0].fFrequency = frequency;
        frame.CollectDevDocs(CBaseFrame::kAllDocuments, docs, false, true);
    });
    ProjectMarkCtlData record;
    record.bRedLight = record.bContinuous = 1;
    std::atomic<float> length = 0;
    auto marker = std::make_unique<Spy>(frame.m_pParaMgr, 0, &record);
    marker->length = &length;
    frame.m_pMarkMgr->DoMark(docs, &record, std::move(marker), true);
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
    frame.m_pMarkMgr->StopMark(L"1", 1);
    // Returning earlier could read the length before it is written and leave the marker a dangling
    // pointer.
    op.WaitUntil([&] { return !frame.m_pMarkMgr->IsMarking(L"1"); });
    return length;
}

TEST(Projection, ALaserThatIsItsOwnRedLightIsTurnedDownEvenWithoutAFrequency)
{
    const std::tuple<float, int, float> cases[] = {{20, 0, 42.5f}, {20, 1, 7.5f}, {0, 0, 1}, {0, 1, 1}};
    for (const auto& [frequency, shortPulses, length] : cases)
        EXPECT_NEAR(RedLightPulseLength(frequency, shortPulses), length, 1e-4) << frequency << shortPulses;
}

TEST_F(ProjectionTest, EveryPointHitsTheCylinderWhereItIsDrawnAlongEitherAxis)
{
    Open();
    op.Click(kFocusButton);
    op.Type(CDlgProjectFocusLength::kValue, L"45.5");
    op.Click(IDOK);
    // Cancel must throw the 99 away: the radius of 10 expected below is half of the default
    // diameter of 20.
    op.Click(kDiameterButton);
    op.Type(CDlgProjectPartDiameter::kValue, L"99");
    op.Click(IDCANCEL);
    EXPECT_EQ(op[kFocus].GetWindowText(), L"45.5");

    const Polyline drawn = Drawn();
    for (int type : {ALONG_X, ALONG_Y}) {
        op.Forget();
        op.Click(type == ALONG_X ? kAlongX : kAlongY);
        op.Click(kMark);
        op.Wait();
        ExpectOnTheCylinder(drawn, type, 45.5, 10);
        EXPECT_TRUE(op.Events<MoveEvent>().empty());
        EXPECT_EQ(op[1126].GetWindowText(), L"IDS_MARK_FINISH");
    }
}

TEST_F(ProjectionTest, TheRedLightTracesTheFirstShapeProjected)
{
    Open();
    op.Click(kRedLight);
    op.WaitUntil(
        [&] { return op.Events<PathEvent>().size() >= 3 && op[kRunTime].GetWindowText() != L"00:00:00"; });
    EXPECT_FALSE(op[kMark].IsWindowEnabled());
    EXPECT_EQ(op[1126].GetWindowText(), L"IDS_REDLIGHT");
    op.Key(VK_ESCAPE);

    for (const PathEvent& event : op.Events<PathEvent>()) {
        EXPECT_TRUE(event.red);
        // The rectangle's corner (10, 5): with the axis along X the 10 stays, and the arc of 5 is
        // half a radian, aimed at about 4.61. The second polyline has no such point, so each pass
        // must be the rectangle's.
        EXPECT_THAT(event.path.lines.at(0),
                    testing::Contains(tagPOINTF{10, ProjectCoordOnCylinder(5, 30, 20)}));
    }
    EXPECT_EQ(op[1126].GetWindowText(), L"IDS_READY");
    EXPECT_EQ(op.Stored(L"PROJECTMARK", L"FOCUS"), L"3.000000e+01");
}

TEST_F(ProjectionTest, ItRefusesInItsOwnWordsAndHasNoAxisDialog)
{
    Open();
    op.Key(VK_F3);
    op.Type(kDiameter, L"0");
    op.Click(kMark);
    op.Type(kDiameter, L"20");
    op.Type(kFocus, L"-1");
    op.Click(kRedLight);

    CBaseMarkMgr& manager = *op.Host().Frame().m_pMarkMgr;
    manager.DeAllDocFromDev(L"1");
    // The focus is still -1 here, so these refusals show that the device is looked at before the
    // values.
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

TEST_F(ProjectionTest, SettingsSurviveClosingAndOpeningAndEachKeyDoesItsOwn)
{
    Open();
    EXPECT_EQ(op[kTotalCount].GetWindowText(), L"1");
    EXPECT_EQ(op[kFocus].GetWindowText(), L"30");
    EXPECT_EQ(op[kDiameter].GetWindowText(), L"20");
    EXPECT_TRUE(op[kAlongX].GetCheck());

    op.Type(kTotalCount, L"2");
    op.Click(kAlongY);
    op.Type(kFocus, L"45.5");
    op.Type(kDiameter, L"40");
    // None of these keys may mark or close the dialog; F2 further down still has to find it open.
    for (WPARAM key : {VK_RETURN, VK_ESCAPE, VK_F3})
        op.Key(key);
    EXPECT_TRUE(op.AllEvents().empty());
    Polyline twice = Drawn();
    twice.insert(twice.end(), twice.begin(), twice.end());
    op.Key(VK_F2);
    op.Wait();
    EXPECT_EQ(op.Events<CountEvent>().size(), 2u);
    ExpectOnTheCylinder(twice, ALONG_Y, 45.5, 20);
    op.Forget();
    op.Key(VK_F1);
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
    op.Key(VK_ESCAPE);
    EXPECT_EQ(op.EndStates().size(), 1u);
    op.Key(VK_F5);
    EXPECT_FALSE(op.IsDialogOpen());

    const std::pair<const wchar_t*, const wchar_t*> stored[] = {{L"TOTALCOUNT", L"2"},
                                                                {L"ProjectType", L"1"},
                                                                {L"FOCUS", L"4.550000e+01"},
                                                                {L"DIAMETER", L"4.000000e+01"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(op.Stored(L"PROJECTMARK", key), value) << key;
    op.OpenMode("projection");
    EXPECT_EQ(op[kTotalCount].GetWindowText(), L"2");
    EXPECT_TRUE(op[kAlongY].GetCheck());
    EXPECT_EQ(op[kFocus].GetWindowText(), L"45.5");
    EXPECT_EQ(op[kDiameter].GetWindowText(), L"40");
}

// No setting is touched between opening and marking, so the demo has to work with focus 30,
// diameter 20 and the axis along X.
TEST_F(ProjectionTest, TheDemoMarksAtFirstPress)
{
    op.UseDemo();
    op.Open(L"projection.kvd");
    op.OpenMode("projection");
    const Polyline drawn = Drawn();
    op.Click(kMark);
    op.Wait();
    EXPECT_TRUE(op.Boxes().empty());
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
    ExpectOnTheCylinder(drawn, ALONG_X, 30, 10);
}

}  // namespace
