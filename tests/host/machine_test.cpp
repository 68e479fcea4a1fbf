/*
 * Runs scripted markers against a card and checks the card's log, the paths it fired and the state
 * in which the run ended. A script gives its commands on a marking thread while the test watches
 * or stops it from outside. Run waits for the end of the script; Begin returns while it is still
 * going, and End collects the result. Latches and WaitFor bring the two threads into a known
 * order. The tests that stop something halfway need Pace::RealTime, where lines and moves take
 * time.
 */
#include "host/draw/action_shapes.h"
#include "tests/host/host_fixture.h"

#include <cmath>
#include <latch>

using testing::ElementsAre;

namespace {

using Machine = HostTest;

constexpr double kEndless = 1e9;  // pulses or mm: hours in real time

TEST_F(Machine, CommandsActInTheOrderGivenAtEveryPace)
{
    for (Pace pace : {Pace::Instant, Pace::RealTime}) {
        Start("MARKOUTPORT=2\nMKENDOUTPORT=3", pace);
        // Entries that the log holds by now are left out of the comparison.
        const size_t before = Log().size();
        Run([](ScriptedMarker& marker) {
            marker.RedLightOrMarkProOutPortState(1);
            marker.Line(20);
            marker.Line(20);
            marker.MoveAxis(1, -400, 1, 1);
            marker.Line(5);
            // Leaves no entry in the log, and must not cost the paths and the move given before
            // it.
            marker.ClearCache();
            marker.CountOnce();
            marker.SetMarkFinishOutPortState();
        });
        const auto log = Log();
        EXPECT_THAT(std::vector(log.begin() + before, log.end()),
                    ElementsAre("marking on", "path", "path", "move 1 -400 1", "path", "count 1", "finish on",
                                "marking off", "end 4"));
        // The last argument of MoveAxis turns the direction round, so -400 pulses take axis 1 to
        // 400. The last path carries that position, which shows that it was fired after the move.
        EXPECT_THAT(Paths().back().axes, ElementsAre(0, 400));
    }
}

// An end state counts once the script has returned. It is asked for right after Begin, when the
// failure of the run before could still show, and again when the marker has said MARK_FINISHED but
// is still held by the latch.
TEST_F(Machine, TheEndStateWaitsForTheMarkerAndNeverComesFromTheRunBefore)
{
    Start();
    EXPECT_EQ(State(), -1);
    EXPECT_EQ(Run([](ScriptedMarker&) { throw std::runtime_error("broken"); }), MARK_FAILED);

    std::latch said(1), mayEnd(1);
    ASSERT_TRUE(Begin([&](ScriptedMarker& marker) {
        marker.SetMarkState(MARK_FINISHED);
        said.count_down();
        mayEnd.wait();
    }));
    EXPECT_FALSE(HasEnded(State()));
    said.wait();
    EXPECT_FALSE(HasEnded(State()));
    // Begin refuses a second run while one is on, so this script must not be called.
    EXPECT_FALSE(Begin([](ScriptedMarker&) { ADD_FAILURE() << "two markers at once"; }));
    mayEnd.count_down();
    EXPECT_EQ(End(), MARK_FINISHED);

    EXPECT_EQ(Run([](ScriptedMarker& marker) { marker.SetStopMark(true); }), MARK_CANCELLED);
    // The first failure stands: neither the finish nor the stop that follows may replace it.
    EXPECT_EQ(Run([](ScriptedMarker& marker) {
                  marker.SetMarkState(MARK_FAILED);
                  marker.SetMarkState(MARK_FINISHED);
                  marker.SetStopMark(true);
              }),
              MARK_FAILED);
    // A coordinate that is not a number fails the run, and the line does not reach the card.
    EXPECT_EQ(Run([](ScriptedMarker& marker) { marker.Line(NAN); }), MARK_FAILED);
    EXPECT_TRUE(Paths().empty());
}

// The two failing scripts leave an endless line under way, so the beam still has to be turned off
// when the exception or the bad coordinate ends the run.
TEST_F(Machine, WhicheverRoadARunEndsByTheBeamAndTheMarkingOutputAreOff)
{
    Start("MARKOUTPORT=0", Pace::RealTime);
    const std::pair<ScriptedMarker::Script, int> roads[] = {
        {[](ScriptedMarker& marker) { marker.Line(5); }, MARK_FINISHED},
        {[](ScriptedMarker& marker) { marker.SetStopMark(true); }, MARK_CANCELLED},
        {[](ScriptedMarker& marker) {
             marker.Line(kEndless);
             throw std::runtime_error("broken");
         },
         MARK_FAILED},
        {[](ScriptedMarker& marker) {
             marker.Line(kEndless);
             marker.Line(NAN);
         },
         MARK_FAILED},
    };
    for (const auto& [road, end] : roads) {
        EXPECT_EQ(Run([&](ScriptedMarker& marker) {
                      marker.RedLightOrMarkProOutPortState(1);
                      road(marker);
                  }),
                  end);
        const Device::Status status = Card().GetStatus();
        EXPECT_FALSE(status.beamOn || status.outputs[OutputEvent::Marking]) << end;
        // The last entry is the end of the run, so the output must have gone off just before it.
        EXPECT_EQ(Log().rbegin()[1], "marking off");
    }
}

// The card holds on to its first path, as an observer may, while the marker goes on giving commands.
TEST_F(Machine, AMarkerThatRunsAheadOfTheCardIsHeldBack)
{
    constexpr int kCommands = 200;
    Start({}, Pace::RealTime);
    std::latch release(1);
    m_onPath = [&] { release.wait(); };
    std::atomic<int> given = 0;
    Begin([&](ScriptedMarker& marker) {
        // The count goes up after Line has returned, so a command that is being held back is not
        // in it.
        for (int i = 0; i < kCommands; ++i, ++given)
            marker.Line(1);
    });
    // Time enough for an unhindered marker to give all 200 commands. Fewer than 20 show that Line
    // waits while the card is stuck in its first path.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(given, 20);
    release.count_down();
    EXPECT_EQ(End(), MARK_FINISHED);
    EXPECT_EQ(given, kCommands);
    EXPECT_EQ(Paths().size(), size_t{kCommands});
    // The callback refers to the local latch, so it must go before the latch does.
    m_onPath = nullptr;
}

TEST_F(Machine, AStopRightAfterDoMarkHoldsEvenIfTheMarkerClearsItsFlag)
{
    Start();
    std::latch stopped(1);
    Begin([&](ScriptedMarker& marker) {
        stopped.wait();
        // The stop was given before this line. Clearing the marker's own flag must not undo it:
        // Stopped() stays true, no line is marked, and the log holds nothing but the end. If the
        // stop were lost, the loop would not finish.
        marker.SetStopMark(false);
        while (!marker.Stopped())
            marker.Line(1);
    });
    Manager().StopMark(L"1", 1);
    stopped.count_down();
    End();
    EXPECT_THAT(Log(), ElementsAre("end 5"));
}

TEST_F(Machine, TheStopOutputRisesWithEveryStopInputAndStaysUpUntilTheNextRun)
{
    constexpr int kRuns = 50;  // the signal races with the start of the marking thread
    Start();
    for (int i = 0; i < kRuns; ++i) {
        // Keeps the run going until the stop and its signal are given, whether or not the script
        // has begun by then.
        std::latch signalled(1);
        Begin([&](ScriptedMarker&) { signalled.wait(); });
        Manager().StopMark(L"1", 1);
        Manager().SetStopMarkIoOutput(L"1");
        signalled.count_down();
        End();
        ASSERT_TRUE(Card().GetStatus().outputs[OutputEvent::Stop]);
    }
    // Fifty entries for fifty runs: the signal is neither lost nor doubled, however the threads
    // fall.
    EXPECT_EQ(std::ranges::count(Log(), "stop on"), kRuns);
    Run([](ScriptedMarker&) {});
    EXPECT_FALSE(Card().GetStatus().outputs[OutputEvent::Stop]);
}

// Five lines of 24 ms make 120 ms, which come as three parts. The parts carry the pen and repeat
// count of the whole path, and put together they give its lines in the same order.
TEST_F(Machine, InRealTimeALongPathComesInPartsAndAStopCostsThoseNotYetBegun)
{
    Start({}, Pace::RealTime);
    tagPathData path{3, 2, {}};
    for (float y : {0, 1, 2, 3, 4})
        path.lines.push_back({{0, y}, {12, y}});  // 24 ms each
    Run([&](ScriptedMarker& marker) { marker.MarkOnePath(path); });
    PathSet fired;
    for (const PathEvent& part : Paths()) {
        EXPECT_EQ(std::pair(part.path.nPen, part.path.nRepeat), std::pair(3, 2));
        fired.insert(fired.end(), part.path.lines.begin(), part.path.lines.end());
    }
    EXPECT_EQ(fired, path.lines);
    ASSERT_EQ(Paths().size(), 3u);

    // The first line now never ends, so it goes out as a part by itself. The stop drops the four
    // lines behind it, and one path joins the three from before.
    path.lines[0][1].x = kEndless;
    Begin([&](ScriptedMarker& marker) { marker.MarkOnePath(path); });
    // A stop given before the beam is on could end the run with no path sent at all.
    WaitFor([&] { return Card().GetStatus().beamOn; });
    Manager().StopMark({}, 1);
    EXPECT_EQ(End(), MARK_CANCELLED);
    EXPECT_EQ(Paths().size(), 4u);
    EXPECT_EQ(Paths().back().path.lines, PathSet{path.lines[0]});
}

// After a stop the marker can still move an axis but not mark. GetLastMovePulses gives the
// distance really covered, with its sign, and the same number with a last argument of 1 leads
// back. If the axis stopped at -300, moving -300 turned round adds 300 and it stands at 0.
TEST_F(Machine, AStopCutsTheMoveShortAndLetsTheMarkerTurnBack)
{
    Start({}, Pace::RealTime);
    Begin([](ScriptedMarker& marker) {
        EXPECT_FALSE(marker.MoveAxis(0, -kEndless, 1, 0));
        EXPECT_TRUE(marker.Stopped());
        EXPECT_LT(marker.GetLastMovePulses(), 0);
        EXPECT_FALSE(marker.Line(1));
        EXPECT_TRUE(marker.MoveAxis(0, marker.GetLastMovePulses(), 1, 1));
    });
    WaitFor([&] { return Card().GetStatus().axes[0] < 0; });
    Manager().StopMark({}, 1);
    EXPECT_EQ(End(), MARK_CANCELLED);
    EXPECT_EQ(Card().GetStatus().axes[0], 0);
    EXPECT_TRUE(Paths().empty());
}

// An emergency stop also bars the moves that a plain stop still allows the script. Of the hundred
// lines just the first has reached the card, and CountOnce leaves no entry.
TEST_F(Machine, AfterAnEmergencyStopTheRunDoesNothingMoreAndItsPartIsNotCounted)
{
    Start("MARKOUTPORT=0", Pace::RealTime);
    Begin([](ScriptedMarker& marker) {
        marker.RedLightOrMarkProOutPortState(1);
        for (int i = 0; i < 100; ++i)
            marker.Line(kEndless);
        marker.CountOnce();
        EXPECT_FALSE(marker.MoveAxis(0, 10, 1, 0));
    });
    WaitFor([&] { return Card().GetStatus().beamOn; });
    Manager().EmergenyStop({});
    // Read before End, so the beam must be off by the time EmergenyStop returns.
    EXPECT_FALSE(Card().GetStatus().beamOn);
    End();
    EXPECT_THAT(Log(), ElementsAre("marking on", "path", "marking off", "end 5"));
    // The bar ends with the run: the operator and the next script can move the axis again.
    EXPECT_TRUE(Manager().MoveAxis(L"1", 0, 10, 1, 0));
    EXPECT_EQ(Run([](ScriptedMarker& marker) { EXPECT_TRUE(marker.MoveAxis(0, 10, 1, 0)); }), MARK_FINISHED);
}

TEST_F(Machine, WhatEndsAnOperatorsMove)
{
    Start({}, Pace::RealTime);
    std::stop_source source;
    const std::function<void()> enders[] = {[&] { Manager().EmergenyStop({}); },
                                            [&] { Card().SetLimitSwitch(0, true); },
                                            [&] { source.request_stop(); }};
    for (const auto& end : enders) {
        // The thread is joined at the end of each round, so one move has returned before the next
        // begins.
        std::jthread jog(
            [&] { EXPECT_FALSE(Manager().MoveAxis(L"1", 0, kEndless, 1, 0, source.get_token())); });
        WaitFor([&] { return Card().GetStatus().moving; });
        // StopMark is for marking and must leave this move alone: the axis has to get beyond the
        // place read just after it.
        Manager().StopMark({}, 1);
        const double stoppedAt = Card().GetStatus().axes[0];
        WaitFor([&] { return Card().GetStatus().axes[0] > stoppedAt; });
        end();
    }
    EXPECT_EQ(Log().size(), 3u);

    // Refused in turn are a stop requested beforehand, an axis beyond the two there are, an
    // endless distance and an unknown device. The log stays at three entries.
    EXPECT_FALSE(Manager().MoveAxis(L"1", 0, 1, 1, 0, source.get_token()));
    EXPECT_FALSE(Manager().MoveAxis(L"1", 2, 1, 1, 0));
    EXPECT_FALSE(Manager().MoveAxis(L"1", 0, INFINITY, 1, 0));
    EXPECT_FALSE(Manager().MoveAxis(L"7", 0, 1, 1, 0));
    EXPECT_EQ(Log().size(), 3u);
    EXPECT_EQ(Card().GetStatus().refusedCounts, 1);  // where a test can see what was sent
}

TEST_F(Machine, PulseCountsFollowTheTableThroughFractionsLimitChecksAndHoming)
{
    Start();
    std::vector<tagAxisState> states;
    std::array<int, kAxisCount> counted{};
    // The pulses are added up after the third reading, so the two readings before it must not use
    // them up.
    const auto take = [&] {
        Manager().GetAxisStates(L"1", states, 1);
        Manager().GetDevAdaptor(L"1")->GetAxisStates(nullptr, states, 0);
        Manager().GetDevAdaptor(L"1")->GetAxisStates(nullptr, states, 1);
        for (int i = 0; i < kAxisCount; ++i)
            counted[i] += states[i].nPulses;
    };
    const int axes[] = {0, 1}, flags[] = {1, 0};
    const double pulses[] = {10.25, 0.25};
    for (int i = 0; i < 8; ++i) {
        Manager().MoveAxis(L"1", axes, pulses, 1, flags);
        take();
    }
    // Readings are whole numbers, so fractions must carry over from move to move: 8 times 10.25 is
    // 82, negative because of the flag, and 8 times 0.25 is 2. Rounding each move by itself would
    // give -80 and 0.
    EXPECT_THAT(counted, ElementsAre(-82, 2));

    // With this motor mode the same call homes the axis. The count goes back from -82 to 0, so
    // homing reports the 82 pulses that lead to the origin.
    Manager().GetQrdParByDev(L"1")->axes[0].EAX_MOTORMODE = 1;
    Card().SetLimitSwitch(1, true);
    EXPECT_TRUE(Manager().MoveAxis(L"1", 0, 5000, 1, 1));
    take();
    EXPECT_EQ(Log().back(), "home 0 5000 1");
    EXPECT_THAT(counted, ElementsAre(0, 2));
    EXPECT_TRUE(states[0].bHomed && !states[0].OnLimit());
    EXPECT_TRUE(!states[1].bHomed && states[1].bLimitNegative && states[1].bLimitPositive);
}

// Load can only slow a run down, so a ceiling on its rate holds on any machine.
TEST_F(Machine, RunsThatRepeatUntilStoppedArePaced)
{
    Start();
    // The ceilings are really shortest times: 5 passes at under 100 a second, or 1000 at under
    // 20,000, take more than 50 ms. An empty path must be paced too, or a run with nothing to mark
    // would spin.
    const auto passesPerSecond = [&](const std::function<void(ScriptedMarker&)>& pass, int passes) {
        const auto start = std::chrono::steady_clock::now();
        Run([&](ScriptedMarker& marker) {
            for (int i = 0; i < passes; ++i)
                pass(marker);
        });
        return passes / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    m_control.bContinuous = 1;
    EXPECT_LT(passesPerSecond([](ScriptedMarker& marker) { marker.CountOnce(); }, 5), 100);
    m_control.bRedLight = 1;
    EXPECT_LT(passesPerSecond([](ScriptedMarker& marker) { marker.Line(1) && marker.Line(2); }, 5), 100);
    EXPECT_LT(passesPerSecond([](ScriptedMarker& marker) { marker.MarkOnePath({}); }, 5), 100);
    EXPECT_LT(passesPerSecond([](ScriptedMarker& marker) { marker.ExeDataCmd(true); }, 1000), 20'000);
}

TEST_F(Machine, MarkOneShapeCentresShapesRunsAxisObjectsAndFramesForTheRedLight)
{
    Start();
    ASSERT_TRUE(Open(R"({"kind": "polyline", "points": [[10, 1], [20, 5]], "pen": 3},
                        {"kind": "axis", "axis": 1, "value": 2}, {"kind": "delay", "ms": 100000},
                        {"kind": "axis", "axis": 1, "relative": 0, "value": 36, "unit": 2},
                        {"kind": "axis", "axis": 1, "homing": 1})"));
    const auto markAll = [](ScriptedMarker& marker) {
        for (CBaseShape* shape : marker.DocShapes())
            marker.MarkOneShape(marker.DocShapes(), shape, 1, 0);
    };
    Run(markAll);
    m_control.bRedLight = 1;
    Run(markAll);
    // At 10000 pulses and 5 mm a turn, 2 mm are 4000 pulses. The next object is absolute: 36
    // degrees are a tenth of a turn, or 1000, so the axis goes back by 3000. The red light run
    // shows a frame and moves nothing.
    EXPECT_THAT(Log(), ElementsAre("path", "move 1 4000 0", "move 1 3000 1", "home 1 1e+06 1", "end 4", "red",
                                   "end 4"));
    EXPECT_EQ(Paths()[0].path.nPen, 3);
    // The x values 10 to 20 are centred on 0; the y values stay. The frame is given by its top
    // edge, 5, and its height, 4.
    EXPECT_EQ(Paths()[0].path.lines, (PathSet{{{-5, 1}, {5, 5}}}));
    EXPECT_EQ(Paths()[1].path.lines, PathSet{Outline({-5, 5, 10, 4})});
}

TEST_F(Machine, NothingIsMarkedAfterAnAxisObjectThatCannotMove)
{
    // Without a length per turn no distance can be worked out for axis 1, and axis 2 does not
    // exist. Either must stop the marker, so that the line after it is not marked in the wrong
    // place.
    Start("EAX_LPR1=0");
    for (int axis : {1, 2}) {
        CCfgAxit move;
        move.nAxis = axis;
        CExeAxi object(move);
        const int end = Run([&](ScriptedMarker& marker) {
            EXPECT_FALSE(marker.MarkOneShape({}, &object, 0, 0));
            EXPECT_TRUE(marker.Stopped());
            marker.Line(1);
        });
        EXPECT_EQ(end, MARK_FAILED);
    }
    EXPECT_THAT(Log(), ElementsAre("end 10", "end 10"));
}

TEST_F(Machine, TheParkingPointIsInScannerUnitsAndInsideTheField)
{
    Start("AFTERMODE=3\nFIELDSIZE=100");
    Run([](ScriptedMarker& marker) {
        tagPOINTF point;
        EXPECT_TRUE(marker.GetStopPos({0, -25, 80, 10}, point));
        // A field of 100 mm has 655.35 units a mm about 32768. The top edge at -25 gives 32768 -
        // 16383.75 = 16384.25. The right edge at 80 lies outside the field, so x is held at 65535.
        EXPECT_EQ(point, (tagPOINTF{65535, 16384.25f}));
    });
}

}  // namespace
