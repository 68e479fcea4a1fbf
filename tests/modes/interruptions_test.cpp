// Every mode, on its demo, cut short in every way an operator or the machine can cut it short, at several
// moments. Whatever happens, the dialog ends up idle and closes, the beam and the marking output are off, no
// axis is left homing, nothing moves after an emergency stop, a stopped run does not end as finished nor
// give the mark-end output, and the settings are on the disk.

#include "frame/checks.h"
#include "host/draw/action_shapes.h"
#include "tests/modes/demo_modes.h"

#include <gmock/gmock.h>

namespace {

enum class Cut { Stop, EmergencyStop, StopInput, LimitSwitch, Close };
enum class Moment { FirstPath, FirstMove, ThirdPath };
enum class Job { Mark, RedLight, Jog };

struct Case {
    const DemoMode* mode;
    Job job;
    Cut cut;
    Moment moment;
};

// Input 7 stops a run; input 0 starts one; input 1 does neither.
constexpr int kStartInput = 1 << 0, kOtherInput = 1 << 1, kStopInput = 1 << 7;
// The count on the disk when the dialog opens, and the one that the operator types in before the run.
constexpr char kCountOnDisk[] = "6", kTypedCount[] = "7";

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const DemoMode& mode : kDemoModes) {
        for (Cut cut : {Cut::Stop, Cut::EmergencyStop, Cut::StopInput, Cut::LimitSwitch, Cut::Close})
            for (Moment moment : {Moment::FirstPath, Moment::FirstMove, Moment::ThirdPath})
                if (cut != Cut::EmergencyStop || mode.stop)
                    cases.push_back({&mode, Job::Mark, cut, moment});
        for (Cut cut : {Cut::Stop, Cut::EmergencyStop, Cut::Close})
            if (cut != Cut::EmergencyStop || (mode.stop && !mode.redLightHasNavigator))
                cases.push_back({&mode, Job::RedLight, cut, Moment::FirstPath});
        if (mode.jog)
            for (Cut cut : {Cut::EmergencyStop, Cut::LimitSwitch, Cut::Close})
                cases.push_back({&mode, Job::Jog, cut, Moment::FirstMove});
    }
    return cases;
}

std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    static const char* const kJobs[] = {"Mark", "RedLight", "Jog"};
    static const char* const kCuts[] = {"Stop", "EmergencyStop", "StopInput", "LimitSwitch", "Close"};
    static const char* const kMoments[] = {"AtTheFirstPath", "AtTheFirstMove", "AtTheThirdPath"};
    const Case& c = info.param;
    std::string name = std::string(c.mode->name) + kJobs[int(c.job)] + kCuts[int(c.cut)];
    if (c.job == Job::Mark)
        name += kMoments[int(c.moment)];
    name[0] = static_cast<char>(std::toupper(name[0]));
    return name;
}

class Interruptions : public testing::TestWithParam<Case> {
protected:
    const DemoMode& mode() const { return *GetParam().mode; }

    void SetUp() override
    {
        const Case& c = GetParam();
        op.UseDemo();
        std::string card = "STOPIOHIGH=" + std::to_string(kStopInput) + " MARKOUTPORT=2 MKENDOUTPORT=3";
        if (c.job == Job::Jog)  // slow enough to be caught under way
            card += " EAX_RUNPPS0=1 EAX_RUNPPS1=1";
        op.SetCard(card);
        std::string settings = std::string("TOTALCOUNT=") + kCountOnDisk;
        if (c.cut == Cut::StopInput)
            settings += std::string(" ") + mode().startFromInput;
        op.SetSettings(mode().section, settings);

        OpenOnDemo(op, mode());
        op.Type(mode().count, Utf8ToWString(kTypedCount));
        op.Machine().SetPace(Pace::RealTime);  // so that there is a run to cut short
    }

    void Start()
    {
        switch (GetParam().job) {
        case Job::Mark:
            op.Click(mode().mark);
            if (GetParam().cut == Cut::StopInput)
                op.SetInputs(kStartInput);
            break;
        case Job::RedLight: op.Click(mode().redLight); break;
        case Job::Jog: op.Click(mode().jog); break;
        }
    }

    // The run may end before it gets there; it is cut short all the same.
    void WaitFor(Moment moment)
    {
        const auto reached = [&] {
            switch (moment) {
            case Moment::FirstPath: return !op.Events<PathEvent>().empty();
            case Moment::FirstMove: return !op.Events<MoveEvent>().empty();
            case Moment::ThirdPath: return op.Events<PathEvent>().size() >= 3;
            }
            return true;
        };
        StandInHost& host = op.Host();
        op.WaitUntil([&] { return reached() || (!op.EndStates().empty() && !host.IsBusy()); });
    }

    void CutShort()
    {
        const Case& c = GetParam();
        switch (c.cut) {
        case Cut::Stop:
            if (c.job == Job::RedLight)
                op.Key(VK_ESCAPE);  // on the navigator, too
            else
                op.Click(mode().mark);
            break;
        case Cut::EmergencyStop: op.Click(mode().stop); break;
        case Cut::StopInput: op.SetInputs(kStopInput); break;
        case Cut::LimitSwitch: op.Machine().SetLimitSwitch(0, true); break;
        case Cut::Close: op.Close(); break;
        }
    }

    Operator op;
};

TEST_P(Interruptions, LeaveTheMachineSafeAndTheSettingsStored)
{
    Start();
    WaitFor(GetParam().moment);
    const bool underWay = op.EndStates().empty();
    CutShort();
    const size_t movesAtTheCut = op.Events<MoveEvent>().size();

    if (op.IsDialogOpen())
        op.Wait();
    while (op.IsDialogOpen())
        op.Close();

    const Device::Status status = op.Machine().GetStatus();
    EXPECT_FALSE(status.beamOn);
    EXPECT_FALSE(status.outputs[OutputEvent::Marking]);
    EXPECT_EQ(status.markingLeftOn, 0) << "the module left the marking output on";
    EXPECT_FALSE(status.moving);
    const tagQrdPar card = Ui::Call([&] { return op.Host().Frame().m_pParaMgr->m_vecQrdPar.front(); });
    for (const tagAxisRow& axis : card.axes)
        EXPECT_EQ(axis.EAX_MOTORMODE, 0);
    if (GetParam().cut == Cut::EmergencyStop) {
        EXPECT_EQ(op.Events<MoveEvent>().size(), movesAtTheCut);
    }
    EXPECT_EQ(op.Stored(Utf8ToWString(mode().section), L"TOTALCOUNT"), Utf8ToWString(kTypedCount));
    // At its first path a run has most of its parts ahead of it, so one that ends as finished was not
    // stopped.
    const Case& c = GetParam();
    if (underWay && c.moment == Moment::FirstPath && c.job != Job::Jog && c.cut != Cut::LimitSwitch) {
        EXPECT_THAT(op.EndStates(), testing::Not(testing::Contains(MARK_FINISHED))) << "the run went on";
    }
    // A PLC takes each rise of the mark-end output for a good part; a run that follows lowers it first.
    const auto finished = std::ranges::count(op.EndStates(), MARK_FINISHED);
    EXPECT_EQ(std::ranges::count_if(
                  op.Events<OutputEvent>(),
                  [](const OutputEvent& output) { return output.name == OutputEvent::Finish && output.on; }),
              finished);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Interruptions, testing::ValuesIn(AllCases()), NameOf);

// Whatever sets an axis going or the beam, the emergency stop is live until all is at rest, and it stops it.
enum class Motion { Mark, RedLight, Jog, Home };

struct MotionCase {
    const DemoMode* mode;
    Motion motion;
};

void PrintTo(const MotionCase& c, std::ostream* out)
{
    *out << c.mode->name << " " << int(c.motion);
}

std::vector<MotionCase> AllMotions()
{
    std::vector<MotionCase> cases;
    for (const DemoMode& mode : kDemoModes) {
        if (!mode.stop)
            continue;
        cases.push_back({&mode, Motion::Mark});
        if (!mode.redLightHasNavigator)  // which takes the stop itself
            cases.push_back({&mode, Motion::RedLight});
        if (mode.jog)
            cases.push_back({&mode, Motion::Jog});
        if (mode.home)
            cases.push_back({&mode, Motion::Home});
    }
    return cases;
}

std::string MotionName(const testing::TestParamInfo<MotionCase>& info)
{
    static const char* const kMotions[] = {"Mark", "RedLight", "Jog", "Home"};
    std::string name = std::string(info.param.mode->name) + kMotions[int(info.param.motion)];
    name[0] = static_cast<char>(std::toupper(name[0]));
    return name;
}

class Motions : public testing::TestWithParam<MotionCase> {};

TEST_P(Motions, LeaveTheEmergencyStopAtHand)
{
    const DemoMode& mode = *GetParam().mode;
    const Motion motion = GetParam().motion;
    Operator op;
    op.UseDemo();
    // A laser whose red light is pulsed, and slow axes that a homing has far to go on.
    op.SetCard("LASERTYPE=4 EAX_RUNPPS0=1 EAX_RUNPPS1=1 EAX_ZEROPPS0=1 EAX_ZEROPPS1=1 EAX_TIMEOUT0=99999 "
               "EAX_TIMEOUT1=99999");
    op.SetSettings(mode.section, mode.untilStopped);
    OpenOnDemo(op, mode);
    if (motion == Motion::Home)
        op.Click(mode.jog);  // the way back to home
    op.Wait();
    op.Forget();
    op.Machine().SetPace(Pace::RealTime);

    const int button = std::array{mode.mark, mode.redLight, mode.jog, mode.home}[int(motion)];
    op.Click(button);
    op.WaitUntil([&] { return op.Machine().GetStatus().moving || !op.Events<PathEvent>().empty(); });
    EXPECT_TRUE(op[mode.stop].IsWindowEnabled());
    op.Click(mode.stop);
    op.Wait();
    EXPECT_FALSE(op.Machine().GetStatus().moving);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Motions, testing::ValuesIn(AllMotions()), MotionName);

// The stop inputs on runs that no input has started, and the start input against them and during moves.
class Inputs : public testing::TestWithParam<DemoMode> {
public:
    static std::string NameOf(const testing::TestParamInfo<DemoMode>& info)
    {
        std::string name = info.param.name;
        name[0] = static_cast<char>(std::toupper(name[0]));
        return name;
    }

protected:
    const DemoMode& mode() const { return GetParam(); }

    void Open(const std::string& card, const std::string& settings)
    {
        op.UseDemo();
        op.SetCard("STOPIOHIGH=" + std::to_string(kStopInput) + " STOPIOMSG7=Guard MKENDOUTPORT=3 " + card);
        op.SetSettings(mode().section, settings);
        OpenOnDemo(op, mode());
    }

    // Until the watcher has read the inputs that many times more.
    void LetTheWatcherRead(int readings)
    {
        const long long enough = op.Machine().GetStatus().inputReadings + readings;
        op.WaitUntil([&] { return op.Machine().GetStatus().inputReadings >= enough; });
        op.Wait();
    }

    Operator op;
};

TEST_P(Inputs, AStopInputEndsARunThatMarkHasStartedWithItsText)
{
    Open("", mode().untilStopped);
    op.Machine().SetPace(Pace::RealTime);
    op.Click(mode().mark);
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
    op.SetInputs(kStopInput);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.Wait();

    EXPECT_THAT(op.EndStates(), testing::ElementsAre(MARK_CANCELLED));
    EXPECT_THAT(op.Boxes(), testing::Contains(testing::FieldsAre(L"Guard", L"IDS_STOP_MARK")));
    EXPECT_EQ(std::ranges::count(op.BoxTexts(), L"Guard"), 1);
    const Device::Status status = op.Machine().GetStatus();
    EXPECT_TRUE(status.outputs[OutputEvent::Stop]);
    EXPECT_FALSE(status.outputs[OutputEvent::Marking]);
    EXPECT_FALSE(status.outputs[OutputEvent::Finish]);
}

// A card that reads all eight inputs high has given a reading all the same: a stop input acts on it.
TEST_P(Inputs, AStopInputActsWhenAllInputsAreHigh)
{
    Open("", mode().untilStopped);
    op.Machine().SetPace(Pace::RealTime);
    op.Click(mode().mark);
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
    op.SetInputs(0xFF);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.Wait();

    EXPECT_THAT(op.EndStates(), testing::ElementsAre(MARK_CANCELLED));
    EXPECT_EQ(std::ranges::count(op.BoxTexts(), L"Guard"), 1);
    EXPECT_FALSE(op.Machine().GetStatus().outputs[OutputEvent::Marking]);

    // Nor does anything start while the inputs stay so.
    op.Click(mode().mark);
    EXPECT_THAT(op.EndStates(), testing::ElementsAre(MARK_CANCELLED));
    EXPECT_EQ(std::ranges::count(op.BoxTexts(), L"Guard"), 2);
}

// In pulse mode a run starts on an edge of the start input; another input that comes and goes while the start
// input is held starts nothing.
TEST_P(Inputs, APulseStartsOneRunWhateverTheOtherInputsDo)
{
    Open("STARTSIGNALPULSEMODE=1", mode().startFromInput);
    op.Click(mode().mark);
    op.SetInputs(kStartInput);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.Wait();
    LetTheWatcherRead(3);
    op.SetInputs(kStartInput | kOtherInput);
    LetTheWatcherRead(3);
    op.SetInputs(kStartInput);
    LetTheWatcherRead(3);

    EXPECT_THAT(op.EndStates(), testing::ElementsAre(MARK_FINISHED));
}

// A stop input that has ended a run may stand for a hand in the machine: while it is held nothing turns back,
// returns to zero or homes, by itself or at a press.
TEST_P(Inputs, NothingMovesWhileTheStopInputThatEndedARunIsHeld)
{
    for (const bool redLight : {false, true}) {
        if (redLight && (!mode().redLight || mode().redLightHasNavigator || mode().IsRuler() ||
                         std::string_view(mode().name) == "block"))
            continue;  // no stop input ends these
        SCOPED_TRACE(redLight ? "red light" : "marking");
        Operator run;
        run.UseDemo();
        run.SetCard("STOPIOHIGH=" + std::to_string(kStopInput) + " STOPIOMSG7=Guard AUTOZERO=1");
        run.SetSettings(mode().section, std::string(mode().untilStopped) +
                                            " AutoZero=1 bRedlightEndAutoZero=1 RedlightEndAutoZero=1");
        OpenOnDemo(run, mode());
        run.Machine().SetPace(Pace::RealTime);
        run.Click(redLight ? mode().redLight : mode().mark);
        run.WaitUntil([&] { return !run.Events<PathEvent>().empty(); });
        run.SetInputs(kStopInput);
        run.WaitUntil([&] { return !run.EndStates().empty(); });
        run.Wait();
        const size_t moves = run.Events<MoveEvent>().size();
        for (int button : {mode().jog, mode().home})
            if (button)
                run.Send(WM_COMMAND, button);
        run.Wait();

        EXPECT_EQ(run.Events<MoveEvent>().size(), moves) << "a move after the stop input";
        EXPECT_THAT(run.Events<MoveEvent>(), testing::Each(testing::Field(&MoveEvent::homing, false)));
    }
}

// Each press says why once; the start input, held, says it once until it is let go.
TEST_P(Inputs, WhileAStopInputIsHeldNothingStarts)
{
    Open("", mode().startFromInput);
    op.Click(mode().mark);  // waits for the start input from now on
    op.SetInputs(kStopInput);
    op.Click(mode().mark);
    op.Key(VK_F2);
    op.Send(WM_CUSTOM_MARK);
    op.SetInputs(kStopInput | kStartInput);
    LetTheWatcherRead(10);

    EXPECT_THAT(op.AllEvents(), testing::IsEmpty());
    EXPECT_THAT(op.BoxTexts(), testing::ElementsAre(L"Guard", L"Guard", L"Guard", L"Guard"));

    op.SetInputs(0);
    op.SetInputs(kStartInput);  // pressed again, with the stop input let go, it starts a run
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.SetInputs(0);
    op.Wait();
}

TEST_P(Inputs, AStartPulseDuringAMoveStartsNothingOnceItHasEnded)
{
    if (!mode().jog)
        GTEST_SKIP() << "nothing to move";
    Open("STARTSIGNALPULSEMODE=1 EAX_RUNPPS0=1 EAX_RUNPPS1=1", mode().startFromInput);
    op.Click(mode().mark);
    op.Machine().SetPace(Pace::RealTime);
    op.Click(mode().jog);
    op.WaitUntil([&] { return op.Machine().GetStatus().moving; });
    op.SetInputs(kStartInput);
    op.Machine().SetPace(Pace::Instant);  // the move ends at once
    op.Wait();
    LetTheWatcherRead(3);

    EXPECT_THAT(op.EndStates(), testing::IsEmpty());
    EXPECT_THAT(op.Events<PathEvent>(), testing::IsEmpty());

    op.SetInputs(0);
    op.SetInputs(kStartInput);  // the next pulse starts a run, as ever
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.Wait();
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Inputs, testing::ValuesIn(kDemoModes), Inputs::NameOf);

// An axis that turns back to its start has no home switch, and a homing would run until its count is used up.
class Homing : public testing::TestWithParam<DemoMode> {};

TEST_P(Homing, IsRefusedForAnAxisWithoutAHome)
{
    if (!GetParam().home)
        GTEST_SKIP() << "no homing";
    Operator op;
    op.UseDemo();
    op.SetCard("EAX_ZEROTYPE0=2 EAX_ZEROTYPE1=2");
    OpenOnDemo(op, GetParam());
    op.Send(WM_COMMAND, GetParam().home);  // the button may be hidden, the message comes all the same
    op.Wait();

    EXPECT_THAT(op.Events<MoveEvent>(), testing::IsEmpty());
    EXPECT_THAT(op.BoxTexts(), testing::ElementsAre(L"IDS_AXIS_HAS_NO_HOMING"));
}

// Nor does a run home it: neither at the end of a pass nor for a homing object of the drawing.
TEST_P(Homing, ByARunIsRefusedForAnAxisWithoutAHome)
{
    const DemoMode& mode = GetParam();
    if (mode.IsRuler() || std::string_view(mode.name) == "extended")
        GTEST_SKIP() << "turns back instead";
    Operator op;
    op.UseDemo();
    op.SetCard("EAX_ZEROTYPE0=2 EAX_ZEROTYPE1=2");
    op.SetSettings(mode.section, "TOZERO=1 BackType=1");
    op.Home().Write("homing.kvd",
                    R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [5, 0]], "selected": true},
                                     {"kind": "axis", "axis": 1, "homing": 1, "selected": true}]})");
    OpenOnDemo(op, mode, L"homing.kvd");
    op.Click(mode.mark);
    op.Wait();

    EXPECT_THAT(op.Events<MoveEvent>(), testing::Each(testing::Field(&MoveEvent::homing, false)));
    EXPECT_THAT(op.BoxTexts(), testing::Contains(L"IDS_AXIS_HAS_NO_HOMING"));
    EXPECT_THAT(op.EndStates(), testing::Not(testing::Contains(MARK_FINISHED)));
}

INSTANTIATE_TEST_SUITE_P(EveryMode, Homing, testing::ValuesIn(kDemoModes), Inputs::NameOf);

// A serial number that runs out ends the run as failed at the part that it cannot mark, with the marking
// output switched off by the module, as every end of a run leaves it.
class RunOut : public testing::TestWithParam<DemoMode> {};

TEST_P(RunOut, OfSerialNumbersFailsTheRunWithTheOutputOff)
{
    const DemoMode& mode = GetParam();
    if (mode.IsMove() || mode.IsRuler())
        GTEST_SKIP() << "marks no drawing of the operator's";
    Operator op;
    op.SetCard("MARKOUTPORT=2");
    op.SetSettings(mode.section, "TOTALCOUNT=3");
    op.Draw(
        R"({"kind": "text", "text": "No 8", "height": 4, "at": [0, 0], "selected": true,
                "serial": {"step": 1, "last": 9}})");
    op.OpenMode(mode.name);
    op.Click(mode.mark);
    op.Wait();

    EXPECT_THAT(op.EndStates(), testing::ElementsAre(MARK_FAILED));
    const Device::Status status = op.Machine().GetStatus();
    EXPECT_FALSE(status.outputs[OutputEvent::Marking]);
    EXPECT_EQ(status.markingLeftOn, 0) << "the module left the marking output on";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, RunOut, testing::ValuesIn(kDemoModes), Inputs::NameOf);

// An axis-move object is the host's to carry out, but it is held first to what the module's own moves are:
// none that the card cannot count reaches it, and the run says why it does not go on. Block and extended-axis
// marking cut the drawing into blocks or strips and carry out no object at all.
class AxisObjects : public testing::TestWithParam<DemoMode> {};

TEST_P(AxisObjects, ThatTheCardCannotCountAreRefused)
{
    const DemoMode& mode = GetParam();
    if (mode.IsRuler())
        GTEST_SKIP() << "marks its own ticks";
    // A file holds no more than the card counts; a host's own object may.
    std::vector<std::pair<float, int>> objects = {{2e9f, 1}, {-2e9f, 1}, {2e9f, 0}, {-2e9f, 0}};
    if (!mode.IsMove())
        objects.insert(objects.end(), {{1e30f, 1}, {1e30f, 0}});
    for (const auto& [value, relative] : objects) {
        SCOPED_TRACE(std::to_string(value) + (relative ? " relative" : " absolute"));
        Operator op;
        op.UseDemo();
        const bool inFile = std::abs(value) < 1e10f;
        const std::string object = R"(, {"kind": "axis", "axis": 1, "relative": )" +
                                   std::to_string(relative) + R"(, "value": )" + std::to_string(value) +
                                   R"(, "unit": 0, "selected": true})";
        const std::string drawing =
            R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [5, 0]], "selected": true})" +
            (inFile ? object : "") + "]}";
        for (const char* name : {"move.kvd", "move-label.kvd", "objects.kvd"})
            op.Home().Write(name, drawing);
        OpenOnDemo(op, mode, L"objects.kvd");
        if (!inFile)
            Ui::Call([&] {
                CCfgAxit move;
                move.nAxis = 1;
                move.nRelative = relative;
                move.fValue = value;
                move.nUnit = CCfgAxit::UNIT_MM;
                auto shape = std::make_shared<CExeAxi>(move);
                shape->m_bSelected = true;
                op.Host().Frame().GetActiveDoc()->m_shapes.push_back(std::move(shape));
            });
        op.Click(mode.mark);
        op.Wait();

        for (const MoveEvent& move : op.Events<MoveEvent>())
            EXPECT_LE(std::abs(move.pulses), kMostPulses);
        if (std::string_view(mode.name) == "extended" || std::string_view(mode.name) == "block")
            continue;
        EXPECT_THAT(op.BoxTexts(), testing::Not(testing::IsEmpty()));
        EXPECT_THAT(op.EndStates(), testing::Not(testing::Contains(MARK_FINISHED)));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AxisObjects, testing::ValuesIn(kDemoModes), Inputs::NameOf);

}  // namespace
