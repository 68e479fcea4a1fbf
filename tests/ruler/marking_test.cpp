/*
 * Runs rulers on a simulated machine and checks that the marks land on the workpiece where the
 * preview draws them, and how runs, jogs, homing and the red light start, stop and fail. The
 * machine records moves and paths as events; each path carries the axis positions at which it was
 * marked. The Marks helpers undo the axis travel to rebuild the workpiece, and Drawn fetches the
 * preview's lines for comparison. Events pile up from run to run, so Forget comes before a run
 * that is judged alone. Pressing the button of a run that is under way stops it.
 */
#include "ruler/array_dialog.h"
#include "ruler/marker.h"
#include "ruler/tick_dialog.h"
#include "tests/ruler/ruler_fixture.h"
#include "tests/support/workpiece.h"

#include <map>
#include <numbers>

namespace {

using testing::FieldsAre;

class RulerMarking : public RulerTest {
protected:
    // Must agree with the card set below: 36000 pulses a turn make 100 a degree, and at 5 mm a
    // turn 7200 a millimetre.
    static constexpr double kPulsesPerDegree = 100, kPulsesPerMm = 7200;

    RulerMarking() { op.SetCard("EAX_PPR0=36000"); }

    // What the preview shows, by way of the workspace.
    PathSet Drawn()
    {
        op.Answer(IDOK);
        op.Click(kOutput);
        StandInHost& host = op.Host();
        return Ui::Call([&] { return LinesOf(host.Frame().GetActiveDoc()->GetShapes()); });
    }

    // Each path is recorded in the field of the beam, so it is shifted by the distance the axis
    // had gone, along the direction of the ruler. At 7200 pulses per unit, a path marked at pulse
    // 72000 moves by 10.
    PathSet MarksAlong(tagPOINTF direction, double pulsesPerUnit)
    {
        return Replay(op.Events<PathEvent>(), [=](const auto& axes) {
            return Rounded(ToVec(direction) * (axes[0] / pulsesPerUnit));
        });
    }

    // Unrolled: millimetres along the circumference of a ring of that diameter.
    PathSet MarksOnRing(tagPOINTF direction, double diameter)
    {
        // One turn, 36000 pulses, covers the whole circumference. On a ring 50 mm across that
        // makes about 229 pulses a millimetre.
        return MarksAlong(direction, kPulsesPerDegree * 360 / (std::numbers::pi * diameter));
    }

    // The beam works at the top of the disk.
    PathSet MarksOnDisk()
    {
        PathSet marks;
        for (PathEvent& event : op.Events<PathEvent>()) {
            // The top is at 90 degrees, so a path marked with the axis at 0 belongs a quarter turn
            // back, at angle 0. One marked at pulse 9000 stays where it is.
            Affine::Turn(event.axes[0] / kPulsesPerDegree - 90).Apply(event.path.lines);
            marks.insert(marks.end(), event.path.lines.begin(), event.path.lines.end());
        }
        return marks;
    }

    std::vector<std::string> EveryKindOfTick()
    {
        const std::string file = ToNativePath(op.Home().Write("triangle.plt", kTriangle));
        return {
            "TICKACCOUNT=12 TICKPOSINC=10",
            "TICKACCOUNT=3 TICKPOSSTART=5 TICKPOSINC=30 TICKLINEWIDTH=0.4 ENABLEFILL=1 ENABLEFILLOUTLINE=1",
            "TYPE=2 TICKACCOUNT=2 TICKPOSSTART=-20 TICKPOSINC=160 TICKPNTSTARTY=12 ENABLEFILL=1",
            "TYPE=3 TICKACCOUNT=3 TICKPOSINC=40 TICKPNTSTARTY=-5 TICKVFILEANGLE=90 TICKVFILESCALEX=2 "
            "ENABLEFILL=1 "
            "TICKVFILENAME=" +
                file};
    }

    // Needs Pace::RealTime, set before the move starts: at the instant pace the move could be over
    // before it is seen.
    void WaitForMove()
    {
        op.WaitUntil([&] { return op.Machine().GetStatus().moving; });
    }
};

constexpr char kValues[] = "TYPE=1 TICKACCOUNT=4 TICKPOSINC=30 TICKPNTSTARTY=6 TEXTANGLE=20";
constexpr char kFourLines[] = "TICKACCOUNT=4";

TEST_F(RulerMarking, AStraightRulerAndItsCopiesLandAsDrawn)
{
    auto conditions = EveryKindOfTick();
    conditions.push_back(kValues);
    Begin("ARRENABLE=1 ARRCOUNT=2 ARRDIST=3 ARRMODE=2", conditions);
    Run();
    EXPECT_TRUE(ShowsDrawing(MarksAlong({1, 0}, kPulsesPerMm), Drawn(), 0.002));
    // The axis brings each tick under the beam, so every path is centred in the field and none is
    // marked off to one side.
    for (const PathEvent& event : op.Events<PathEvent>())
        EXPECT_NEAR(Center(PathBounds(event.path.lines)).x, 0, 0.1);
}

TEST_F(RulerMarking, ARingLandsAsDrawnAlongEitherAxis)
{
    op.SetCard("EAX_ZEROTYPE0=2");
    // With both settings each run starts from the same axis position, which the second pass needs
    // as MarksOnRing counts from 0. The diameter must match the 50 given to it below.
    op.SetSettings("RULERMARK", "TOZERO=1 DIAMETER=50");
    auto conditions = EveryKindOfTick();
    conditions.push_back(kValues);
    Begin("RULERTYPE=2", conditions);
    for (tagPOINTF direction : {tagPOINTF{1, 0}, {0, 1}}) {
        op.Forget();
        Run();
        EXPECT_TRUE(ShowsDrawing(MarksOnRing(direction, 50), Drawn(), 0.02));
        op.Click(kAlongY);
    }
}

// Turning the ring carries its tick by degrees, and the value beside it by the millimetres of its offset.
TEST_F(RulerMarking, ARingSetsAValueBesideItsTickAsAStraightRulerDoes)
{
    op.SetCard("EAX_ZEROTYPE0=2");
    op.SetSettings("RULERMARK", "TOZERO=1 DIAMETER=50");
    Begin();
    const std::string line = "TICKACCOUNT=1 TICKPOSSTART=10";
    const std::string value = "TYPE=1 TICKACCOUNT=1 TICKPOSSTART=10 TICKVALUESTART=100 TICKPNTSTARTY=6 ";
    for (const char* placing : {"TEXTALIGN=0", "TEXTALIGN=2", "TEXTALIGN=1 TEXTANGLE=20"}) {
        SCOPED_TRACE(placing);
        std::map<int, PathSet> fromLine;
        // Position 10 is 10 mm on the straight ruler but 10 degrees on the ring, about 4.36 mm
        // along its circumference. Each result is shifted back by its own figure, so both lines
        // lie at 0 and only the place of the value beside them is compared.
        for (const auto& [type, linePosition] :
             {std::pair(RULER_STRAIGHT, 10.0), {RULER_RING, 10 * std::numbers::pi * 50 / 360}}) {
            Load(RulerFile("RULERTYPE=" + std::to_string(type), {line, value + placing}));
            op.Forget();
            Run();
            fromLine[type] = type == RULER_RING ? MarksOnRing({1, 0}, 50) : MarksAlong({1, 0}, kPulsesPerMm);
            Affine::Shift(-linePosition, 0).Apply(fromLine[type]);
        }
        EXPECT_TRUE(ShowsDrawing(fromLine[RULER_RING], fromLine[RULER_STRAIGHT], 0.01));
    }
}

TEST_F(RulerMarking, ADiskLandsAsDrawn)
{
    op.SetSettings("RULERMARK", "DIAMETER=60");
    auto conditions = EveryKindOfTick();
    conditions.push_back(kValues);
    conditions.push_back("TICKACCOUNT=2 TICKPOSSTART=3 TICKPOSINC=90 TICKPNTSTARTX=2 TICKPNTENDY=8");
    conditions.push_back("TYPE=2 TICKACCOUNT=2 TICKPOSINC=180 TICKPNTSTARTX=5 TEXTANGLE=30 TEXTSPACE=0.5");
    Begin("RULERTYPE=1", conditions);
    Run();
    EXPECT_TRUE(ShowsDrawing(MarksOnDisk(), Drawn(), 0.002));
}

// What the field receives at each stop of the disk, in degrees, before the disk turns it anywhere.
std::map<double, PathSet> AtEachStop(const std::vector<PathEvent>& events)
{
    // The map sorts stops by angle, which Widths and the calls of begin and rbegin below rely on.
    // Paths marked at the same pulse share a stop.
    std::map<double, PathSet> stops;
    for (const PathEvent& event : events) {
        PathSet& lines = stops[event.axes[0] / 100];
        lines.insert(lines.end(), event.path.lines.begin(), event.path.lines.end());
    }
    return stops;
}

std::vector<double> Widths(const std::map<double, PathSet>& stops)
{
    std::vector<double> widths;
    for (const auto& [angle, lines] : stops)
        widths.push_back(PathBounds(lines).Width);
    return widths;
}

// The disk is 60 mm across. A line stands at its angle whatever its start X; a value or text is moved by its
// start X in degrees, keeps its spacing and leans by its angle about the foot of its tick; and every tick is
// marked the same at the top, fill and all. The preview shows each where it is marked.
TEST_F(RulerMarking, ADiskMarksEachTickWhereItsKindPutsIt)
{
    op.SetCard("EAX_ZEROTYPE0=2");  // each run starts where the last began
    op.SetSettings("RULERMARK", "DIAMETER=60 TOZERO=1");
    Begin();
    const auto mark = [&](const std::vector<std::string>& conditions) {
        Load(RulerFile("RULERTYPE=1", conditions));
        op.Forget();
        Run();
        EXPECT_TRUE(ShowsDrawing(MarksOnDisk(), Drawn(), 0.002));
        return AtEachStop(op.Events<PathEvent>());
    };

    // The start X of 5 changes nothing for a line. The rim is at 30, so start Y 2 and end Y 6 give
    // 32 to 36, at 0 and at 90 degrees.
    mark({"TICKACCOUNT=2 TICKPOSINC=90 TICKPNTSTARTX=5 TICKPNTSTARTY=2 TICKPNTENDY=6"});
    EXPECT_TRUE(ShowsDrawing(MarksOnDisk(), {{{32, 0}, {36, 0}}, {{0, 32}, {0, 36}}}, 0.001));

    const auto filled = mark({"TICKACCOUNT=2 TICKPOSINC=60 TICKLINEWIDTH=2 ENABLEFILL=1 FILLLINESPACE=0.5"});
    ASSERT_EQ(filled.size(), 2u);
    // More than five paths show that the fill is there, so the comparison after it covers more
    // than the outline.
    EXPECT_GT(filled.begin()->second.size(), 5u);
    EXPECT_TRUE(ShowsDrawing(filled.begin()->second, filled.rbegin()->second, 0.001));

    // The values 0 and 10, each turned a quarter to the left about the foot of its tick.
    const std::string values = "TYPE=1 TICKACCOUNT=2 TICKPOSINC=90 TICKPNTSTARTX=90 TICKPNTSTARTY=2";
    // The start X of 90 moves the stops from 0 and 90 to 90 and 180. The foot used below is the
    // rim at 30 plus the start Y of 2.
    auto upright = mark({values});
    const auto leaning = mark({values + " TEXTANGLE=90"});
    EXPECT_THAT(leaning, ElementsAre(testing::Key(90), testing::Key(180)));
    for (auto& [angle, lines] : upright) {
        Affine::Turn(90).About({0, 32}).Apply(lines);
        EXPECT_TRUE(ShowsDrawing(leaning.at(angle), lines, 0.001)) << angle;
    }

    // Three degrees past its line, a value is marked, and so drawn, at the line's step.
    EXPECT_THAT(mark({"TICKACCOUNT=2 TICKPOSINC=90", "TYPE=1 TICKACCOUNT=2 TICKPOSINC=90 TICKPNTSTARTX=3"}),
                ElementsAre(testing::Key(0), testing::Key(90)));

    const auto spaced = mark({"TYPE=2 TICKACCOUNT=1 TICKTEXT=888", "TYPE=2 TICKACCOUNT=1 TICKPOSSTART=90 "
                                                                   "TICKTEXT=888 TEXTSPACE=1.5"});
    const std::vector<double> widths = Widths(spaced);
    ASSERT_EQ(widths.size(), 2u);
    // Three characters have two gaps, and 1.5 more in each makes 3 mm. The text without spacing is
    // at angle 0 and so comes first.
    EXPECT_NEAR(widths[1] - widths[0], 3, 0.001);
}

// A value stands beside its tick as the operator has aligned it, on a disk too.
TEST_F(RulerMarking, ARulerMadeInItsDialogsLandsAsDrawn)
{
    using Tick = CDlgSupRulerTick;
    op.SetCard("EAX_ZEROTYPE0=2");  // the disk starts where the rule began
    op.SetSettings("RULERMARK", "TOZERO=1");
    Begin();
    op.Click(kAdd);
    op.Type(Tick::kCount, L"10");
    op.Type(Tick::kLineWidth, L"0.3");
    op.Click(Tick::kFill);
    op.Click(Tick::kFillPattern);
    op.Click(Tick::kFillPattern);  // rings, which turn with a tick on a disk
    op.Click(IDOK);
    op.Click(kAdd);
    op.Click(Tick::kValue);
    op.Click(Tick::kAlignLeft);
    op.Type(Tick::kCount, L"3");
    op.Type(Tick::kPosInc, L"20");
    op.Type(Tick::kStartY, L"7");
    op.Click(IDOK);
    op.Click(kArray);
    op.Click(CDlgSupRulerArray::kEnable);
    op.Type(CDlgSupRulerArray::kCount, L"2");
    op.Click(IDOK);
    Run();
    EXPECT_TRUE(ShowsDrawing(MarksAlong({1, 0}, kPulsesPerMm), Drawn(), 0.002));

    // The same conditions are now marked on a disk, so each tick must follow its angle with no
    // change made in the tick dialog.
    op.Click(kDisk);
    op.Type(kDiameter, L"60");
    op.Forget();
    Run();
    EXPECT_TRUE(ShowsDrawing(MarksOnDisk(), Drawn(), 0.002));
}

TEST_F(RulerMarking, NoDialLosesATickOrTakesNeedlessSteps)
{
    // The disk turns by one common step, and once after each stop. Ten ticks from 90 take a first
    // turn to reach 90 and ten steps, so 11. Ticks at 0, 10, 20, 30 and 24 share a step of 2, and
    // 0 to 30 has 16 stops. With 0.25 and 359 there are 359 / 0.25 + 1 = 1437. Texts alone go by
    // whole degrees: 0 to 60 makes 61.
    const struct {
        std::vector<std::string> conditions;
        size_t moves;
    } cases[] = {
        {{"TICKACCOUNT=10 TICKPOSSTART=90 TICKPOSINC=10"}, 11},
        {{"TICKACCOUNT=19 TICKPOSSTART=-85 TICKPOSINC=10"}, 20},
        {{"TICKACCOUNT=36 TICKPOSSTART=350 TICKPOSINC=-10"}, 37},
        {{"TICKACCOUNT=3600 TICKPOSINC=0.1"}, 3600},
        {{"TICKACCOUNT=300 TICKPOSINC=1.2", "TICKACCOUNT=60 TICKPOSINC=6 TICKPNTENDY=-2"}, 300},
        {{"TICKACCOUNT=4 TICKPOSINC=10", "TICKACCOUNT=1 TICKPOSSTART=24"}, 16},
        {{"TICKACCOUNT=2 TICKPOSINC=0.25", "TICKACCOUNT=1 TICKPOSSTART=359"}, 1437},
        {{"TYPE=2 TICKACCOUNT=3 TICKPOSINC=30"}, 61},
    };
    op.SetCard("EAX_ZEROTYPE0=2");
    op.SetSettings("RULERMARK", "TOZERO=1");
    Begin();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.conditions[0]);
        Load(RulerFile("RULERTYPE=1", each.conditions));
        op.Forget();
        Run();
        EXPECT_EQ(op.Turns().size() - 1, each.moves);  // the last one turns back
        EXPECT_TRUE(ShowsDrawing(MarksOnDisk(), Drawn(), 0.004));
    }
}

TEST_F(RulerMarking, AnExactDialTurnsAfterEveryStepAndMarksATextAtTheNearest)
{
    Begin("RULERTYPE=1", {"TICKACCOUNT=4 TICKPOSINC=-10", "TYPE=2 TICKACCOUNT=1 TICKPOSSTART=-14"});
    Run();
    // Four steps of -10 degrees give four turns of -1000, the last one after the last tick.
    // Nothing turns back, as homing is off.
    EXPECT_THAT(op.Turns(), ElementsAre(-1000, -1000, -1000, -1000));
    std::vector<double> stops;
    for (const PathEvent& event : op.Events<PathEvent>())
        stops.push_back(event.axes[0]);
    // The text at -14 has no stop of its own and is marked at -10, the nearest, which is why -1000
    // appears twice.
    EXPECT_THAT(stops, ElementsAre(0, -1000, -1000, -2000, -3000));
}

TEST_F(RulerMarking, EachPassCarriesItsFractionsAndComesBackUntilTheLimitOfParts)
{
    op.SetCard("EAX_PPR1=1000 EAX_LPR1=3 EAX_ZEROTYPE1=2");
    // Ticks at 15, 10, 5 and 0 are marked from the lowest up, so the first turn is 0 although the
    // condition starts at 15.
    Begin("", {"TICKACCOUNT=4 TICKPOSSTART=15 TICKPOSINC=-5"});
    op.Select(kAxis, 1);
    op.Click(kToZero);
    op.Type(kTotalCount, L"2");
    Run();
    // At 1000 pulses for 3 mm, a step of 5 mm is 1666.67 pulses. Three steps rounded alike would
    // make 5001; with the fraction carried they make exactly 5000, which the turn back undoes, so
    // the second part starts where the first did.
    EXPECT_THAT(op.Turns(1), ElementsAre(0, 1667, 1667, 1666, -5000, 0, 1667, 1667, 1666, -5000));
    EXPECT_EQ(op[kPartCount].GetWindowText(), L"2");
    EXPECT_EQ(op.Stored(L"RULERMARK", L"AXIS"), L"1");

    // The limit of 2 parts is reached, so this run is refused and has no end state. After the
    // reset the next one finishes, which makes two states in all.
    Run();
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDC_ACHIEVE_UPPER_LIMIT"));
    op.Click(kReset);
    Run();
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED, MARK_FINISHED));
}

TEST_F(RulerMarking, OnlyADiskHeedsTheHomingDirection)
{
    op.SetCard("EAX_ZEROPPS0=100 EAX_TIMEOUT0=5 EAX_BHREVROTATE0=1");
    op.SetSettings("RULERMARK", "TOZERO=1");
    Begin("", {kFourLines});
    // The last move of each run is the homing. Its reach is 1.4 times the product of EAX_ZEROPPS0
    // and EAX_TIMEOUT0, 1.4 * 100 * 5 = 700. With EAX_BHREVROTATE0 set, the direction flag differs
    // for the disk alone.
    for (const auto& [kind, flag] : {std::pair(kStraight, 1), {kDisk, 0}, {kRing, 1}}) {
        op.Click(kind);
        Run();
        EXPECT_THAT(op.Events<MoveEvent>().back(), FieldsAre(0, 700, flag, true));
    }
}

// With these settings a run begins at home, wherever a jog or the last run left the axis, and goes no
// farther to find it than a homing move may.
TEST_F(RulerMarking, ARunThatHomesFirstMarksTheRulerFromHome)
{
    op.SetCard("EAX_ENABLE0=1 EAX_ZEROTYPE0=1 EAX_ZEROPPS0=100 EAX_TIMEOUT0=50");
    Begin("", {"TICKACCOUNT=7"});
    // The second round starts where the first run ended, with a jog on top. Forget drops the jog,
    // so the first event has to be the homing.
    for (int run = 0; run < 2; ++run) {
        Run(kJogRight);
        op.Forget();
        Run();
        EXPECT_THAT(op.Events<MoveEvent>().front(), FieldsAre(0, 7000, 1, true));
        EXPECT_TRUE(ShowsDrawing(MarksAlong({1, 0}, kPulsesPerMm), Drawn(), 0.002)) << run;
    }
}

TEST_F(RulerMarking, AStopDuringTheHomingBeforeTheRunMarksNothing)
{
    op.SetCard("EAX_ENABLE0=1 EAX_ZEROTYPE0=1 EAX_ZEROPPS0=10 EAX_TIMEOUT0=10000 MARKOUTPORT=1");
    Begin("", {kFourLines});
    // Moves the axis off its home at the instant pace, so that the homing before the run has some
    // way to go.
    Run(kJogRight);
    op.Forget();
    op.Machine().SetPace(Pace::RealTime);
    op.Click(kMark);
    WaitForMove();
    op.Key(VK_ESCAPE);
    op.Wait();
    // The homing is recorded with its full reach, 1.4 * 10 * 10000, although it was stopped on the
    // way. No path and no output may follow it.
    EXPECT_THAT(op.Events<MoveEvent>(), ElementsAre(FieldsAre(0, 140000, 1, true)));
    EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
    EXPECT_THAT(op.Events<OutputEvent>(), IsEmpty());

    op.Machine().SetPace(Pace::Instant);
    Run();
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_CANCELLED, MARK_FINISHED));
}

TEST_F(RulerMarking, AStoppedPassComesBackByWhatItHasMoved)
{
    op.SetCard("EAX_ZEROTYPE0=2 EAX_RUNPPS0=1000");
    op.SetSettings("RULERMARK", "TOZERO=1");
    // The first tick is 100 mm away, or 720000 pulses. At 1000 a second the way takes twelve
    // minutes, so the stop surely comes before anything is marked.
    Begin("", {"TICKACCOUNT=2 TICKPOSSTART=100"});
    op.Machine().SetPace(Pace::RealTime);
    op.Click(kMark);
    op.WaitUntil([&] { return op.Machine().GetStatus().axes[0] > 0; });
    // The axis is back to within a pulse of its start, and a stopped pass is not counted as a
    // part.
    Run();
    EXPECT_NEAR(op.Machine().GetStatus().axes[0], 0, 1);
    EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
    EXPECT_THAT(op.Events<CountEvent>(), IsEmpty());
}

TEST_F(RulerMarking, AStopThatComesBeforeTheMarkerBeginsIsKept)
{
    Begin("", {kFourLines});
    SupRulerMarkCtlData record;
    record.nModeId = MODE_RULER_STRAIGHT;
    CBaseFrame& frame = op.Host().Frame();
    auto marker = std::make_unique<CSupRulerMarker>(frame.m_pParaMgr, 0, &record);
    // The stop is set before DoMark hands the marker over, so beginning the run must not clear it.
    marker->SetStopMark(true);
    const Shapes shapes = Ui::Call([&] { return frame.GetActiveDoc()->GetShapes(); });
    frame.m_pMarkMgr->DoMark({{L"1", {{L"9001", shapes, {}}}}}, &record, std::move(marker), true);
    op.Wait();
    EXPECT_THAT(op.Turns(), IsEmpty());
    EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
}

// An axis that could not move keeps no red light off.
TEST_F(RulerMarking, TheRedLightShowsTheFirstTickAndMovesNothing)
{
    op.SetCard("OUTLINETYPE=4 EAX_LPR0=0");
    Begin("", {"TICKACCOUNT=3 TICKPOSSTART=90"});
    // On a straight ruler the light shows the tick at its place in the drawing, at 90. On a disk
    // it shows it where it will be marked, at the top, where the rim of the disk lies at 10.
    for (const auto& [kind, line] :
         {std::pair(kStraight, Polyline{{90, 0}, {90, 5}}), {kDisk, Polyline{{0, 10}, {0, 15}}}}) {
        op.Click(kind);
        op.Forget();
        op.Key(VK_F1);
        ASSERT_THAT(op.BoxTexts(), IsEmpty());
        // Two events show that the outline is repeated and not drawn just once.
        op.WaitUntil([&] { return op.Events<PathEvent>().size() >= 2; });
        EXPECT_EQ(op[kStatus].GetWindowText(), L"IDS_REDLIGHT");
        EXPECT_FALSE(op[kMark].IsWindowEnabled() || op[kAdd].IsWindowEnabled());
        Run(kRedLight);
        for (const PathEvent& event : op.Events<PathEvent>())
            EXPECT_TRUE(event.red && event.path.lines == PathSet{line});
        EXPECT_THAT(op.Turns(), IsEmpty());
        EXPECT_EQ(op[kArray].IsWindowEnabled(), kind == kStraight);
    }

    op.Answer(IDYES);
    op.Click(kDelete);
    op.Forget();
    op.Click(kRedLight);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_NOENTITY_SELECT"));
}

TEST_F(RulerMarking, TheStartInputStartsTheRun)
{
    op.SetCard("STARTSIGNALPULSEMODE=1");
    op.SetSettings("RULERMARK", "InportMark=1 InportNo=2");
    Begin("", {kFourLines});
    Run();
    EXPECT_EQ(op[kStatus].GetWindowText(), L"IDC_WAITFOR_TRIGGER");
    EXPECT_THAT(op.EndStates(), IsEmpty());
    // InportNo=2 is bit 2 of the inputs. Until it is set the run only waits, so there is no end
    // state yet, and afterwards each of the four lines is marked.
    op.SetInputs(1 << 2);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    EXPECT_EQ(op.Events<PathEvent>().size(), 4u);
}

TEST_F(RulerMarking, EachRefusalIsToldAndMovesNothing)
{
    op.OpenMode("ruler");
    Run();
    op.Close();
    Begin();
    Run();
    Load(RulerFile("", {"TICKACCOUNT=0"}));
    Run();
    // Steps of 0.01 degree out to 90000 degrees would be nine million, hence the box about too
    // many steps. Each case puts right what stopped the one before, so that every run meets a new
    // obstacle.
    Load(RulerFile("RULERTYPE=1", {"TICKACCOUNT=2 TICKPOSINC=0.01", "TICKACCOUNT=1 TICKPOSSTART=90000"}));
    Run();
    Load(RulerFile("RULERTYPE=2", {kFourLines}));
    op.Type(kDiameter, L"0");
    Run();
    Load(RulerFile("", {kFourLines}));
    op.Machine().SetDoorOpen(true);
    Run();
    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDC_OPEN_ONE_DOC", L"IDS_NOENTITY_SELECT", L"IDS_NOENTITY_SELECT",
                            L"IDS_RULER_TOO_MANY_STEPS", L"IDS_RULER_OUT_OF_RANGE", L"IDS_ERR_DOOROPEN"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());
}

// The preview goes without the ticks of a file that does not load; a run, or the red light, would lose them.
TEST_F(RulerMarking, AVectorTickWhoseFileDoesNotLoadIsNamedAndNothingMoves)
{
    op.SetLanguage(CLang::Table::English);
    Begin();
    // The damaged file can be opened but has no line in it. Its box must differ from that of the
    // missing file, and give the condition's number counted from 1.
    const CString missing = op.Home().Path("missing.plt"), damaged = op.Home().Write("damaged.plt", "IN;PU;");
    std::vector<CString> told;
    for (const auto& [file, why] : {std::pair(missing, L"which does not exist."),
                                    {damaged, L"which cannot be read: it is damaged, too large or of a kind "
                                              L"that cannot be read, or it draws nothing."}}) {
        Load(
            RulerFile("", {kFourLines, "TYPE=3 TICKACCOUNT=2 TICKVFILENAME=" + ToNativePath(file).string()}));
        for (int button : {kMark, kRedLight}) {
            Run(button);
            told.push_back(L"Tick condition 2 is made of the vector file \"" + file + L"\", " + why);
        }
    }
    EXPECT_EQ(op.BoxTexts(), told);
    EXPECT_THAT(op.AllEvents(), IsEmpty());
    EXPECT_TRUE(op[kMark].IsWindowEnabled() && op[kRedLight].IsWindowEnabled());
}

// However a run ends, the status line is back at ready; a failure is told in its box.
TEST_F(RulerMarking, AfterARunTheStatusLineIsReady)
{
    op.SetCard("EAX_RUNPPS0=10");
    Begin("", {"TICKACCOUNT=2 TICKPOSSTART=100"});
    // The first run goes through at the instant pace. The second is started in real time and
    // caught on the move, so the Run below stops it. For the third the limit switch is on before
    // the start.
    for (const int end : {MARK_FINISHED, MARK_CANCELLED, MARK_FAILED}) {
        op.Forget();
        if (end == MARK_CANCELLED) {
            op.Machine().SetPace(Pace::RealTime);
            op.Click(kMark);
            WaitForMove();
        }
        op.Machine().SetLimitSwitch(0, end == MARK_FAILED);
        Run();
        op.Machine().SetPace(Pace::Instant);
        EXPECT_THAT(op.EndStates(), ElementsAre(end));
        EXPECT_EQ(op[kStatus].GetWindowText(), L"IDS_READY");
        EXPECT_EQ(op.BoxTexts().size(), end == MARK_FAILED ? 1u : 0u);
    }
}

TEST_F(RulerMarking, ALimitSwitchFailsARunAndIsReportedAfterAJogOrAHoming)
{
    op.SetSettings("RULERMARK", "TOZERO=1");
    Begin("", {kFourLines});
    op.Machine().SetLimitSwitch(0, true);
    Run();
    // The run gives up at the first move and marks nothing. The jog and the homing after it meet
    // the same switch and show a box each, which makes three.
    EXPECT_EQ(op.Events<MoveEvent>().size(), 1u);
    EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED));
    Run(kJogRight);
    Run(kHome);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_LIMIT", L"IDS_MSG_LIMIT", L"IDS_MSG_LIMIT"));
}

TEST_F(RulerMarking, AJogGoesByMillimetresOrDegreesWithinItsRange)
{
    // A stored nan is replaced by 5, so the first jog is 5 * 7200 = 36000 pulses. On a ring 0.5
    // counts as degrees, 50 pulses, to the left and so negative. The entries out of range show a
    // box, are set to the nearest limit, 0.1 or 500, and are then carried out as 10 and 50000
    // pulses.
    op.SetSettings("RULERMARK", "MOVEDIST=nan");
    Begin();
    Run(kJogRight);
    op.Type(kMoveDist, L"0.5");
    Run(kJogRight);
    op.Click(kRing);
    Run(kJogLeft);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    for (const wchar_t* outOfRange : {L"0.04", L"750"}) {
        op.Type(kMoveDist, outOfRange);
        Run(kJogRight);
    }
    EXPECT_THAT(op.Turns(), ElementsAre(36000, 3600, -50, 10, 50000));
    EXPECT_EQ(op.BoxTexts().size(), 2u);
    EXPECT_EQ(op[kMoveDist].GetWindowText(), L"500");
}

TEST_F(RulerMarking, TheStopButtonEndsAJogOrAHomingAndIsLogged)
{
    op.SetCard("EAX_RUNPPS0=10 EAX_ZEROPPS0=1 EAX_TIMEOUT0=100000");
    Begin();
    // Takes the axis away from home at the instant pace, or the homing below would have no way to
    // go.
    Run(kJogRight);
    op.Machine().SetPace(Pace::RealTime);
    for (int button : {kJogRight, kHome}) {
        op.Click(button);
        WaitForMove();
        EXPECT_FALSE(op[kMark].IsWindowEnabled());
        // Conditions can still be added during a jog but not during a homing. Only the stopped
        // homing shows a box, as it has not reached its goal.
        EXPECT_EQ(op[kAdd].IsWindowEnabled(), button == kJogRight);
        Run(kStop);
        EXPECT_TRUE(op[kMark].IsWindowEnabled() && op[kAdd].IsWindowEnabled());
    }
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDC_RESET_FAILURE"));

    std::string log;
    for (const auto& day : std::filesystem::directory_iterator(ToNativePath(op.Home().Path("Log"))))
        log += op.Home().Read(day.path() / "run.log");
    // The spelling is that of the log entry and must stay the same here.
    EXPECT_THAT(log, testing::HasSubstr("CDlgSupRuler::EmergenyStop ok"));
}

TEST_F(RulerMarking, NothingOpensOverTheButtonThatStopsARunOrAMove)
{
    op.SetCard("EAX_RUNPPS0=10");
    Begin("", {kFourLines});
    op.Machine().SetPace(Pace::RealTime);
    const CDialogEx* const rulerDialog = &op.Dialog();
    // Each pair is the button that starts and the one that stops. Whatever is still enabled
    // meanwhile gets clicked, and the ruler dialog must stay in front, or the stop button would be
    // covered.
    for (const auto& [start, stop] : {std::pair(kMark, kMark), {kRedLight, kRedLight}, {kJogRight, kStop}}) {
        op.Click(start);
        op.DoubleClickRow(kConditions, 0);
        ASSERT_EQ(&op.Dialog(), rulerDialog);
        for (int button : {kArray, kAdd, kEdit, kDelete, kOutput}) {
            if (op[button].IsWindowEnabled())
                op.Click(button);
            ASSERT_EQ(&op.Dialog(), rulerDialog) << button;
        }
        Run(stop);
    }
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
}

TEST_F(RulerMarking, MessagesFromOutsideAddUpTheMovementAndEmptyTheStatusLine)
{
    Begin("", {kFourLines});
    op.Send(WM_RULER_MOVEMENT, 0, 2000);
    op.Send(WM_RULER_MOVEMENT, 0, -750);
    // The messages carry thousandths: 2000 - 750 = 1250, shown as 1.25.
    EXPECT_EQ(op[kMovement].GetWindowText(), L"1.25");

    op.Click(kRedLight);
    // The message clears the status line but must not pass for the end of the run, which would
    // leave the red light on with nothing to stop it.
    op.Send(WM_RULER_MARK_END);
    EXPECT_EQ(op[kStatus].GetWindowText(), L"");
    Run(kRedLight);  // which still stops it
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_CANCELLED));
}

TEST_F(RulerMarking, ClosingDuringARunGivesTheDeviceItsDrawingBack)
{
    Begin("", {kFourLines});
    const CBaseMarkMgr& manager = *op.Host().Frame().m_pMarkMgr;
    const auto documents = [&] { return manager.BackupAllDocFromDev(L"1"); };
    // While the ruler dialog is open, device 1 holds the dialog's own document, 9001, in place of
    // the drawing. Closing has to end the red light first and then give the drawing back.
    EXPECT_THAT(documents(), ElementsAre(testing::Field(&tagDocShape::docId, L"9001")));
    op.Click(kRedLight);
    op.Close();
    op.WaitUntil([&] { return !op.IsDialogOpen(); });
    EXPECT_THAT(documents(), ElementsAre(testing::Field(&tagDocShape::docId, op.Home().Path("drawing.kvd"))));
}

// Builds on RulerTest directly, so the demo runs with its own card settings and not with those of
// RulerMarking. More than 100 paths show that each ruler was marked in earnest.
TEST_F(RulerTest, EveryDemoRulerMarks)
{
    op.UseDemo();
    op.Open(L"ruler.kvd");
    op.OpenMode("ruler");
    for (const char* name : {"rulers/rule-150mm.zrl", "rulers/dial-360.zrl", "rulers/ring-scale.zrl"}) {
        op.Forget();
        op.ChooseFile(op.Home().Path(name));
        op.Click(kOpen);
        Run();
        EXPECT_THAT(op.BoxTexts(), IsEmpty());
        EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
        EXPECT_GT(op.Events<PathEvent>().size(), 100u);
    }
}

}  // namespace
