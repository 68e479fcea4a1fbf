/*
 * Works the ring dialog through its buttons and fields and checks what the machine records: turns
 * of the axis, red and marking paths, end states. The expected numbers rest on a ring 20 mm across
 * that takes 10000 pulses a turn, so 1 mm on its face is about 159.155 pulses. Where a test needs
 * its own card values or stored settings, it sets them before the dialog opens. The red light
 * opens a navigator that steps through the items, and ExpectShown waits for each step to arrive.
 */
#include "host/draw/bounds.h"
#include "rotary/ring/dialog.h"
#include "rotary/ring/geometry.h"
#include "rotary/ring/navigator.h"
#include "tests/rotary/characters/round_part.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum CDlgRotRingMark::Control;
using enum CDlgRotRingMark::SharedControl;

namespace {

constexpr int kStatus = 1126;

void OpenRing(Operator& op, const std::string& shapes)
{
    op.Draw(shapes);
    op.OpenMode("ring");
}

// Waits until the red light shows that item, centred, with the ring turned to it.
void ExpectShown(Operator& op, const RectF& item)
{
    // Paths of the item shown before are among the events too, so only the latest one counts, and
    // only once the axis is within 4 pulses, about 0.025 mm, of the item's centre.
    op.WaitUntil([&] {
        const auto paths = op.Events<PathEvent>();
        return !paths.empty() && std::abs(paths.back().axes[0] - Center(item).x * kPulsesPerMm) < 4;
    });
    const RectF shown = Bounds(op.Events<PathEvent>().back().path.lines).Rect();
    EXPECT_NEAR(Center(shown).x, 0, 1e-4);
    EXPECT_NEAR(shown.Y, item.Y, 1e-4);
    EXPECT_NEAR(shown.Width, item.Width, 1e-4);
}

TEST(RingGeometry, TheLaserOffsetFollowsTheTilt)
{
    struct Case {
        float typed, tilt, outside, inside;
    };
    // Typed angles end up between 0 and 180: 210 becomes 360 - 210 = 150, 540 loses a whole turn
    // and -15 becomes 0. The offset is the same at 30 and 150 and vanishes at 0 and 180. It is not
    // linear: 30 degrees give a quarter of the 67.3333 at 90.
    for (const Case& c :
         {Case{30, 30, 16.8333f, 12.625f}, Case{90, 90, 67.3333f, 50.5f}, Case{210, 150, 16.8333f, 12.625f},
          Case{360, 0, 0, 0}, Case{540, 180, 0, 0}, Case{-15, 0, 0, 0}}) {
        RingMarkCtlData ring;
        ring.RingAngle = c.typed;
        EXPECT_EQ(NormalTilt(c.typed), c.tilt);
        EXPECT_NEAR(LaserOffset(ring, false), c.outside, 1e-4) << c.typed;
        EXPECT_NEAR(LaserOffset(ring, true), c.inside, 1e-4) << c.typed;
    }
}

TEST(Ring, TheFieldIsShiftedAcrossTheTurnAndComesBackExactly)
{
    Operator op;
    op.Draw(Square(0, 0));
    tagQrdSubPar& lens = LiveCard(op).lens;
    // Restoring them through a float would change both, and the exact comparisons further down
    // would fail.
    const std::pair original{0.1, -0.7};  // neither is a single-precision number
    const auto offsets = [&] {
        return Ui::Call([&] { return std::pair{lens.dFieldOffsetX, lens.dFieldOffsetY}; });
    };
    Ui::Call([&] { std::tie(lens.dFieldOffsetX, lens.dFieldOffsetY) = original; });
    op.OpenMode("ring");
    op.Type(kAngle, L"330");

    // The second run must start from the restored offset; one left shifted would come out at
    // -34.3666.
    for (int run = 0; run < 2; ++run) {
        op.Click(kMark);
        op.Wait();
        EXPECT_NEAR(op.Events<PathEvent>().back().fieldOffset.y, -0.7 - 16.8333, 1e-4);
    }
    EXPECT_EQ(op[kAngle].GetWindowText(), L"30");

    op.Select(kAxisDir, ALONG_Y);
    op.Click(kInner);
    op.Click(kRefresh);
    // Turning along Y moves the shift to X, and Y must be back at its original to the last bit.
    EXPECT_NEAR(offsets().first, 0.1 - 12.625, 1e-4);
    EXPECT_EQ(offsets().second, original.second);
    EXPECT_EQ(LiveCard(op).axes[0].EAX_REVROT, 1);

    op.Click(kAxisParam);
    EXPECT_EQ(offsets(), original);
    op.Click(IDOK);

    op.Click(kRedLight);
    EXPECT_NE(offsets(), original);
    op.Click(IDCANCEL);
    op.Wait();
    EXPECT_EQ(offsets(), original);

    // The shift made along Y has to be undone even though the direction has changed since.
    op.Click(kRefresh);
    op.Select(kAxisDir, ALONG_X);
    op.Click(kExit);
    EXPECT_EQ(offsets(), original);
}

TEST(Ring, RefreshMakesTheUnrolledRingTheWorkArea)
{
    Operator op;
    OpenRing(op, Square(0, 0));
    const auto refreshed = [&] {
        op.Click(kRefresh);
        const RectF area = op.Host().Frame().m_pParaMgr->m_rcWorkArea;
        return std::vector{area.X, area.Y, area.Width, area.Height};
    };
    const auto near = testing::FloatNear(1e-4f);
    // 62.8319 is pi times the diameter of 20, centred on zero, and 4 is the thickness. Along Y the
    // two sides trade places.
    EXPECT_THAT(refreshed(), testing::Pointwise(near, {-31.4159f, -2.0f, 62.8319f, 4.0f}));
    op.Select(kAxisDir, ALONG_Y);
    op.Type(kThickness, L"6");
    EXPECT_THAT(refreshed(), testing::Pointwise(near, {-3.0f, -31.4159f, 6.0f, 62.8319f}));
}

TEST(Ring, TheNavigatorStepsRoundTheItemsAndCancelTurnsBack)
{
    Operator op;
    OpenRing(op, Square(12.5, 0) + "," + Text("W i\\nm", -9, 4));
    std::vector<RectF> items = {{12, 0.5, 1, 1}};
    for (const tagMarkDataPar& character : CharactersOfShape(op, 1))
        items.push_back(character.rect);
    // The square and the letters W, i and m; the blank and the line break are no items.
    ASSERT_EQ(items.size(), 4u);

    op.Click(kRedLight);
    ExpectShown(op, items[0]);
    // Stepping back from the first item wraps to the last, and forward from the last to the first.
    for (const auto& [button, index] : {std::pair{CDlgRedLight::kPrevious, 3},
                                        {CDlgRedLight::kNext, 0},
                                        {CDlgRedLight::kNext, 1},
                                        {CDlgRedLight::kNext, 2}}) {
        op.Click(button);
        EXPECT_EQ(op[CDlgRedLight::kIndex].GetWindowText(), Format(L"%d", index));
        ExpectShown(op, items[index]);
    }
    op.Key(VK_ESCAPE);
    op.Wait();
    EXPECT_EQ(AxisPosition(op), 0);
    EXPECT_EQ(op[kStatus].GetWindowText(), L"IDS_READY");
    EXPECT_TRUE(std::ranges::all_of(op.Events<PathEvent>(), &PathEvent::red));

    // The next red light begins at the first item again. Enter leaves it on, for the mark button to end.
    op.Forget();
    op.Click(kRedLight);
    ExpectShown(op, items[0]);
    op.Key(VK_RETURN);
    op.WaitUntil([&] { return op[kCoordinate].GetWindowText() == L"12.5"; });
    op.Click(kRedLight);
    EXPECT_THAT(op.EndStates(), IsEmpty());
    op.Click(kMark);
    op.Wait();
    // 12.5 mm at 159.155 pulses each is 1989 pulses, out and back.
    EXPECT_THAT(op.Turns(), ElementsAre(1989, -1989));
}

TEST(Ring, TheNavigatorPassesOverObjectsThatLeaveNoMark)
{
    Operator op;
    OpenRing(op, Square(3, 0) + R"(, {"kind": "delay", "ms": 100, "selected": true}, )" + Square(7, 0));
    op.Click(kRedLight);
    ExpectShown(op, {2.5, 0.5, 1, 1});
    op.Click(CDlgRedLight::kPrevious);  // round to the last item
    // The index counts from 0, so the last item being 1 means that the delay between the squares
    // has no number, though it is selected.
    EXPECT_EQ(op[CDlgRedLight::kIndex].GetWindowText(), L"1");
    ExpectShown(op, {6.5, 0.5, 1, 1});
    op.Key(VK_ESCAPE);
    op.Wait();
    EXPECT_EQ(AxisPosition(op), 0);
}

// Marking the two squares alone takes a small part of the delay.
TEST(Ring, ADelayBetweenItemsIsWaitedFor)
{
    Operator op;
    OpenRing(op, Square(3, 0) + R"(, {"kind": "delay", "ms": 1000, "selected": true}, )" + Square(4, 0));
    op.Machine().SetPace(Pace::RealTime);
    const auto start = std::chrono::steady_clock::now();
    op.Click(kMark);
    op.Wait();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Only a lower bound, so a slow computer cannot fail the test.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 1000);
}

TEST(Ring, TheRedLightTracesACharacterThatIsOnlyFilled)
{
    Operator op;
    op.SetCard("OUTLINETYPE=4");
    OpenRing(op, Text(" L", 5, 2, R"(, "fill": {"spacing": 0.2, "outline": false})"));
    op.Click(kRedLight);
    ExpectShown(op, CharactersOfShape(op, 0).at(0).rect);
    // A single line is one trace round the character; its fill would show as many.
    EXPECT_EQ(op.Events<PathEvent>().back().path.lines.size(), 1u);
}

TEST(Ring, NothingMovesWithoutAnItemOrADirection)
{
    Operator op;
    // A stored direction of 2 is neither X nor Y. The blank text is no item either, yet the
    // direction is complained of first.
    op.SetSettings("ROT_RINGMARK", "AxisDir=2");
    OpenRing(op, Text("  ", 0, 0));
    op.Click(kMark);
    op.Select(kAxisDir, ALONG_X);
    op.Click(kRedLight);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_DIRECTION_NOT_CHOSEN", L"IDS_NOENTITY_SELECT"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());
}

TEST(Ring, NumbersThatOverflowAreRefused)
{
    Operator op;
    // Each number fits a float, whose limit is about 3.4e38, but the ring's circumference, pi
    // times 3e38, does not.
    op.SetSettings("ROT_RINGMARK", "DIAMETER=3e38 RingAxisLen=3e38 RingAngle=30");
    OpenRing(op, Square(0, 0));
    op.Type(kJogStep, L"1e38");
    for (int button : {kMark, kRefresh, kJogLeft})
        op.Click(button);
    EXPECT_EQ(op.BoxTexts(), std::vector<CString>(3, L"IDS_VALUE_NOT_FINITE"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());
}

TEST(Ring, TheOrderBoxBelongsToTheChosenAxis)
{
    Operator op;
    op.SetCard("EAX_ENABLE1=1");
    OpenRing(op, Text("AB", 5, 0));
    op.Select(kAxis, 1);
    EXPECT_TRUE(op[kReversedOrder].GetCheck());
    op.Select(kAxis, 0);
    op.Click(kReversedOrder);
    op.Click(kMark);
    op.Wait();
    // The farther letter comes first, so the second turn runs backwards; from A to B it would go
    // on forwards.
    EXPECT_THAT(op.Turns(), ElementsAre(testing::Gt(0), testing::Lt(0), 0));
}

TEST(Ring, JogsByALengthOnItsFaceAndHomes)
{
    Operator op;
    op.SetCard("EAX_ZEROPPS0=1000 EAX_TIMEOUT0=10");
    OpenRing(op, Square(0, 0));
    op.Select(kJogStep, 4);
    for (int button : {kJogLeft, kJogUp, kJogDown}) {
        op.Click(button);
        op.Wait();
    }
    op.Type(kJogStep, L"0.3");
    op.Click(kJogRight);
    op.Wait();
    // 2 mm and 0.3 mm at 159.155 pulses each. Up and down turn nothing, and fractions of a pulse
    // are kept.
    EXPECT_THAT(op.Turns(), testing::Pointwise(testing::DoubleNear(1e-4), {-318.3099, 47.7465}));

    CDlgRotRingMark::m_fTotalPulse = 7;
    op.Click(kHome);
    op.Wait();
    EXPECT_TRUE(op.Events<MoveEvent>().back().homing);
    EXPECT_EQ(op.Events<MoveEvent>().back().pulses, 14000);
    EXPECT_EQ(CDlgRotRingMark::m_fTotalPulse, 0);
}

TEST(Ring, SettingsSurviveClosing)
{
    Operator op;
    OpenRing(op, Square(0, 0));
    EXPECT_TRUE(op[kSelectedOnly].GetCheck());
    const std::map<int, CString> typed = {
        {kDiameter, L"17.5"}, {kThickness, L"3"}, {kAxisLength, L"60"}, {kAngle, L"20"}};
    for (const auto& [id, text] : typed)
        op.Type(id, text);
    op.Type(kJogStep, L"0.3");
    op.Click(kInner);
    op.Click(kExit);
    EXPECT_EQ(op.Stored(L"ROT_RINGMARK", L"RingInner"), L"1.000000e+00");

    op.OpenMode("ring");
    for (const auto& [id, text] : typed)
        EXPECT_EQ(op[id].GetWindowText(), text);
    EXPECT_TRUE(op[kInner].GetCheck());
    // The typed step of 0.3 is not kept, unlike the sizes and the angle.
    EXPECT_EQ(op[kJogStep].GetWindowText(), L"5");
}

}  // namespace
