/*
 * Works the mode dialogs through Operator, which sets up card, settings and drawing, opens a mode,
 * presses its controls and records what the simulated machine was told to do. A test usually opens
 * the dialog, acts, waits, and then compares the recorded events, end states and message boxes.
 * Click returns while a run may still be going, so tests that act during a run use it with
 * WaitUntil, and Press where the run should be over. Under Pace::RealTime a slow axis keeps moving
 * long enough to be interrupted.
 */
#include "frame/run_texts.h"
#include "host/draw/polyline.h"
#include "host/panes/axis_dialog.h"
#include "host/panes/mark_dialog.h"
#include "rotary/angle/dialog.h"
#include "rotary/projection/dialog.h"
#include "tests/support/operator.h"
#include "xytable/block/dialog.h"

#include <gmock/gmock.h>

// What all dialogs share, worked through the plainest of them.

using enum CDlgRotAngleMark::Control;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

constexpr int kCount = 1087, kStatus = 1126;
constexpr char kStroke[] = R"({"kind": "polyline", "points": [[0, 0], [5, 5]], "angle": 90})";
// Speeds of 1 keep a move going while the test acts on it, and the large timeout keeps the move
// from being given up first.
constexpr char kSlowAxis[] = "EAX_RUNPPS0=1 EAX_MINPPS0=1 EAX_STTPPS0=1 EAX_ZEROPPS0=1 EAX_TIMEOUT0=9999";

// Card, settings and shapes are all in place before the mode opens. The settings go to the section
// that the tests later read back with Stored.
void Open(Operator& op, const std::string& card, const std::string& settings, const char* shapes = kStroke)
{
    op.SetCard(card);
    op.SetSettings("ROTANGLEMARK", settings);
    op.Draw(shapes);
    op.OpenMode("angle");
}

// Not for a run that goes on until it is stopped, since Wait would then wait for its end.
void Press(Operator& op, int button)
{
    op.Click(button);
    op.Wait();
}

// Looks at all marks recorded so far, so it only serves to wait for the first one.
void WaitForAMark(Operator& op)
{
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
}

// Returns when the watcher has read it twice, and so has acted on it.
void RaiseTheStartInput(Operator& op)
{
    op.Machine().SetInputs(1);
    // The count is taken after the input is raised, so the readings waited for come after the
    // change.
    const long long before = op.Machine().GetStatus().inputReadings;
    op.WaitUntil([&] { return op.Machine().GetStatus().inputReadings >= before + 2; });
}

TEST(ModeDialog, ACountedRunMarksItsPartsBetweenTheOutputs)
{
    Operator op;
    Open(op, "MARKOUTPORT=2 MKENDOUTPORT=3", "TOTALCOUNT=3");
    op.Key(VK_F2);
    op.Wait();

    EXPECT_EQ(op.Events<PathEvent>().size(), 3u);
    // The marking output goes on once and off once for all three parts, and the finish output
    // follows.
    EXPECT_THAT(op.Events<OutputEvent>(),
                ElementsAre(FieldsAre(OutputEvent::Marking, true), FieldsAre(OutputEvent::Marking, false),
                            FieldsAre(OutputEvent::Finish, true)));
    EXPECT_EQ(op[kCount].GetWindowText(), L"3");
    op.Click(kReset);
    EXPECT_EQ(op[kCount].GetWindowText(), L"0");
    EXPECT_EQ(op.Machine().GetStatus().parts, 0);
    // 3,723,004 ms is 3,600,000 for one hour, 120,000 for two minutes, 3,000 for three seconds and
    // 4 left over.
    EXPECT_EQ(FormatElapsed(3723004), L"01:02:03.004");
}

TEST(ModeDialog, UnderTheCountLimitEachPressMarksOnePart)
{
    Operator op;
    Open(op, "DISMARKWHENREACHTOTALCOUNT=1", "TOTALCOUNT=2");
    // The first two presses mark a part each and reach the limit of 2. The third is refused with a
    // box.
    for (int press = 0; press < 3; ++press)
        Press(op, kMark);
    op.Key(VK_F5);

    EXPECT_EQ(op.Events<PathEvent>().size(), 2u);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_RESET_CURRENT_COUNT"));
    EXPECT_EQ(op.Stored(L"ROTANGLEMARK", L"TOTALCOUNT"), L"2");
}

TEST(ModeDialog, DuringARunOnlyItsOwnButtonAndEscAct)
{
    Operator op;
    // Continuous marking keeps the run going until something stops it, so every check up to the
    // Escape falls inside the run.
    Open(op, "", "ContinuousMark=1 RotType=2 CircleCount=1");
    // Before a run, neither Escape nor Return may close the dialog, or the click that follows
    // would find nothing.
    op.Key(VK_ESCAPE);
    op.Key(VK_RETURN);
    op.Click(kMark);
    WaitForAMark(op);
    EXPECT_EQ(op[kMark].GetWindowText(), L"STOP");
    for (int id : {kRedLight, kExit, kJogLeft, kHome, kTotalCount})
        EXPECT_FALSE(op[id].IsWindowEnabled()) << id;

    for (WPARAM key : {VK_F1, VK_F2, VK_F3, VK_F5})
        op.Key(key);
    // Sent as messages, these commands get past the disabled buttons, so the handler itself must
    // turn them away.
    for (int id : {kJogLeft, kHome, kAxisParam})
        op.Send(WM_COMMAND, id);
    EXPECT_THAT(op.EndStates(), IsEmpty());

    op.Key(VK_ESCAPE);
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_CANCELLED));
    // All moves are the run's own full turns of 10000. A jog or a homing that got through would
    // stand out here.
    EXPECT_THAT(op.Events<MoveEvent>(), testing::Each(FieldsAre(0, 10000, 0, false)));
    EXPECT_EQ(op[kMark].GetWindowText(), L"DLG_ROT0_BTN_MK");
    EXPECT_TRUE(op[kRedLight].IsWindowEnabled());
}

TEST(ModeDialog, DuringAMoveNothingElseStartsAndTheStopButtonEndsIt)
{
    Operator op;
    Open(op, kSlowAxis + " STARTSIGNALPULSEMODE=1"s, "InportMark=1");
    // In input-port mode this click starts no run but arms the input, which the test then raises
    // during the jog.
    op.Click(kMark);
    op.Machine().SetPace(Pace::RealTime);
    op.Click(kJogRight);
    op.WaitUntil([&] { return op.Machine().GetStatus().moving; });

    op.Key(VK_F1);
    op.Key(VK_F2);
    op.Send(WM_CUSTOM_PARAMS);
    op.Send(WM_COMMAND, kHome);
    RaiseTheStartInput(op);
    Press(op, kStop);
    RaiseTheStartInput(op);  // it is high still, and its edge must not have kept for this moment
    op.Wait();

    // The default step is 10 degrees and a turn has 10000 pulses, so the jog is 10 / 360 * 10000 =
    // 277.8, cut to 277. It is the only move, so every other attempt was refused.
    EXPECT_THAT(op.Events<MoveEvent>(), ElementsAre(FieldsAre(0, 277, 0, false)));
    EXPECT_THAT(op.EndStates(), IsEmpty());
    // The axis stands short of its target, so the button stopped the jog instead of letting it
    // finish.
    EXPECT_LT(op.Machine().GetStatus().axes[0], 277);
    EXPECT_TRUE(op[kMark].IsWindowEnabled());
}

TEST(ModeDialog, ClosingHaltsTheAxisWhateverHasSetItGoing)
{
    for (int button : {kMark, kRedLight, kJogRight, kHome}) {
        SCOPED_TRACE(button);
        Operator op;
        // ToZero asks for a turn back after a run. Closing must cut that off too, hence the single
        // move expected below.
        Open(op, kSlowAxis, "ToZero=1");
        Press(op, kJogLeft);  // so that homing has a way to go
        // The jog's own move is forgotten, or the wait below would end at once and the count would
        // be one too high.
        op.Forget();
        op.Machine().SetPace(Pace::RealTime);
        op.Click(button);
        op.WaitUntil([&] { return !op.Events<MoveEvent>().empty(); });
        op.Close();

        EXPECT_FALSE(op.IsDialogOpen());
        EXPECT_FALSE(Ui::Call([&] { return op.Host().IsBusy(); }));
        EXPECT_EQ(op.Events<MoveEvent>().size(), 1u) << "nothing turns back after an exit";
        EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
        EXPECT_EQ(op.Stored(L"ROTANGLEMARK", L"MoveStep"), L"10");
    }
}

TEST(ModeDialog, WhatMakesAMoveMeaninglessIsRefusedBeforeAnythingMoves)
{
    struct Case {
        std::string card, settings;
        CString message;
    };
    // The cases cover settings, card values and fields that cannot be read. 3e38 still fits a
    // float but is far too large as a move, while nan is refused as no number at all.
    const Case cases[] = {
        {"ENABLEFLYMARK=1", "", L"IDS_MSG_MRAK_FLY"},
        {"", "SelectMark=1", L"IDS_NOENTITY_SELECT"},
        {"", "AxisId=2", L"IDS_AXIS_NOT_CHOSEN"},
        {"EAX_PPR0=0", "", L"IDS_AXIS_NO_PULSES"},
        {"", "RotType=2 CircleCount=0", L"IDS_VALUE_NOT_POSITIVE"},
        {"", "RotType=1 AngleGap=nan", L"Please enter a number."},
        {"", "RotType=1 AngleGap=3e38", L"IDS_VALUE_MOVE_TOO_LARGE"},
        {"EAX_GAPCOMPENSATE0=3e38", "", L"IDS_SHAPE_TURN_TOO_LARGE"},
        {"", "TOTALCOUNT=0", L"Please enter an integer between 1 and 100000."},
    };
    for (const auto& [card, settings, message] : cases) {
        Operator op;
        Open(op, card, settings);
        Press(op, kMark);
        // The red light goes through the same checks, so the same message comes twice.
        Press(op, kRedLight);
        EXPECT_THAT(op.BoxTexts(), ElementsAre(message, message));
        EXPECT_THAT(op.AllEvents(), IsEmpty());
    }
}

TEST(ModeDialog, ADeviceThatIsNotThereOrNotReadyIsRefused)
{
    Operator op;
    Open(op, "", "");
    op.Machine().SetDoorOpen(true);
    op.Click(kMark);
    // The door is still open, yet the next clicks report the device, so that check comes first.
    op.Host().Frame().m_pMarkMgr->DeAllDocFromDev(L"1");
    for (int id : {kMark, kJogLeft})
        op.Click(id);

    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDS_ERR_DOOROPEN", L"IDS_NO_AVAILABLE_DEVICE", L"IDS_NO_AVAILABLE_DEVICE"));
    EXPECT_EQ(op.Boxes().back().caption, L"Tip");
    EXPECT_THAT(op.AllEvents(), IsEmpty());
}

TEST(ModeDialog, ARunThatAFaultCutsShortShowsAsFailed)
{
    // A serial number that runs out, and a limit switch that trips while the part turns; in input-port mode
    // too, which then waits for the next part. The status line says nothing of the failure, so a box must.
    struct Fault {
        std::string card;
        const char* shapes;
        bool tripsLimit;
        size_t marks;
        const wchar_t* box;
    };
    // The serial text starts at 8 and ends at 9, so two of the five parts are marked before it
    // cannot be renewed. The limit switch trips during the turn before the first mark, so there
    // are none.
    const Fault faults[] = {
        {"", R"({"kind": "text", "text": "8", "height": 4, "serial": {"step": 1, "last": 9}})", false, 2,
         L"IDS_TEXT_NOT_RENEWED"},
        {kSlowAxis, kStroke, true, 0, L"IDS_MSG_LIMIT"},
    };
    for (const auto& [card, shapes, tripsLimit, marks, box] : faults)
        for (const bool fromInput : {false, true}) {
            Operator op;
            Open(op, "MARKOUTPORT=1 STARTSIGNALPULSEMODE=1 " + card,
                 fromInput ? "TOTALCOUNT=5 InportMark=1" : "TOTALCOUNT=5", shapes);
            if (tripsLimit)
                op.Machine().SetPace(Pace::RealTime);
            op.Click(kMark);  // in input-port mode it only arms the input, whose edge then starts the run
            if (fromInput)
                op.SetInputs(1);
            if (tripsLimit) {
                // The switch must trip during the move, so the test first waits until the axis is
                // turning.
                op.WaitUntil([&] { return op.Machine().GetStatus().moving; });
                op.Machine().SetLimitSwitch(0, true);
            }
            // In input-port mode the dialog goes back to waiting after the failure, so the end
            // state is what tells that the run is over.
            op.WaitUntil([&] { return !op.EndStates().empty(); });
            op.Wait();
            EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED));
            // This dialog tells no state.
            EXPECT_EQ(op[kStatus].GetWindowText(), fromInput ? L"IDC_WAITFOR_TRIGGER" : L"IDS_MARK_FINISH");
            EXPECT_THAT(op.BoxTexts(), ElementsAre(box));
            EXPECT_EQ(op.Events<PathEvent>().size(), marks);
            // A run that fails must still switch its marking output off.
            EXPECT_FALSE(op.Machine().GetStatus().outputs[OutputEvent::Marking]);
        }
}

// Finished or stopped, as after a failure.
TEST(ModeDialog, AfterARunTheStatusLineSaysOnlyThatMarkingHasEnded)
{
    for (const bool stopped : {false, true}) {
        Operator op;
        Open(op, "", stopped ? "ContinuousMark=1" : "");
        op.Click(kMark);
        if (stopped) {
            WaitForAMark(op);
            // During the run the same button stops it.
            op.Click(kMark);
        }
        op.Wait();
        EXPECT_THAT(op.EndStates(), ElementsAre(stopped ? MARK_CANCELLED : MARK_FINISHED));
        EXPECT_EQ(op[kStatus].GetWindowText(), L"IDS_MARK_FINISH");
    }
}

// Pens come from the document, which may have fewer than its shapes name, and a jump speed of 0.
TEST(ModeDialog, APenOutsideTheTableOrWithoutAJumpSpeedMarksAsTheFirst)
{
    Operator op;
    op.UseDemo();
    op.SetCard("AFTERMODE=1");
    op.Draw(R"({"kind": "polyline", "points": [[10, 10], [30, 10], [30, 20]], "closed": true, "pen": 7,
               "fill": {"spacing": 1, "pen": 9}})");
    Ui::Call([&] {
        // The drawing names pens 7 and 9, but the table is cut to one, whose jump speed is 0. The
        // change is made through Ui::Call, as the document belongs to the host.
        std::vector<tagPenPar>& pens = op.Host().Frame().GetActiveDoc()->m_vecPens;
        pens.resize(1);
        pens[0].nJumpSpeed = 0;
    });
    op.OpenMode("block");
    op.Click(CDlgBlockMark::kMark);
    op.Wait();
    op.Close();
    op.OpenMode("angle");
    Press(op, kMark);

    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED, MARK_FINISHED));
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_EQ(op.Machine().GetStatus().parkedAt, (tagPOINTF{32768, 32768}));
}

TEST(ModeDialog, AxisParametersReachTheLiveCardOnlyAfterOk)
{
    Operator op;
    Open(op, "", "MoveStep=360");
    // Cancel has to come first: the jog after it still makes a full turn of 10000, and only the
    // one after OK makes 720. The other way round, a value leaking through Cancel would not show.
    for (int button : {IDCANCEL, IDOK}) {
        op.Key(VK_F3);
        op.Type(CDlgAxisCfg::IDC_PPR, L"720");
        op.Click(button);
        Press(op, kJogRight);
    }
    EXPECT_THAT(op.Turns(), ElementsAre(10000, 720));
    EXPECT_THAT(op.Home().Read("config/QrdPar.cfg"), testing::HasSubstr("EAX_PPR0=7.200000e+02"));
}

// A homing lends the axis the host's homing mode and gives back the mode it had, which the card file keeps.
TEST(ModeDialog, HomingLeavesTheMotorModeAsItWas)
{
    // The block mode is included so that the second axis is checked as well as the first.
    const std::pair<const char*, int> homes[] = {{"angle", kHome}, {"block", CDlgBlockMark::kHome}};
    for (const auto& [mode, home] : homes) {
        SCOPED_TRACE(mode);
        Operator op;
        op.SetCard("EAX_MOTORMODE0=2 EAX_MOTORMODE1=2");
        op.Draw(kStroke);
        op.OpenMode(mode);
        Press(op, home);
        // Confirming the axis parameters writes the card file. A homing mode still on loan would
        // be saved with it.
        op.Key(VK_F3);
        op.Click(IDOK);
        // Without a homing there would be nothing to give back, and the checks below would pass
        // for no reason.
        ASSERT_TRUE(std::ranges::any_of(op.Events<MoveEvent>(), &MoveEvent::homing));

        const tagQrdPar card = Ui::Call([&] { return op.Host().Frame().m_pParaMgr->m_vecQrdPar.front(); });
        EXPECT_EQ(card.axes[0].EAX_MOTORMODE, 2);
        EXPECT_EQ(card.axes[1].EAX_MOTORMODE, 2);
        EXPECT_THAT(op.Home().Read("config/QrdPar.cfg"), testing::HasSubstr("EAX_MOTORMODE0=2"));
    }
}

// A stroke that keeps count of how often it is prepared for a run and cleaned up after one.
class WatchedStroke : public CPolyLine {
public:
    // Atomic, so that a run may count on another thread while the test reads.
    struct Calls {
        std::atomic<int> prepared = 0, cleanedUp = 0;
    };

    explicit WatchedStroke(std::shared_ptr<Calls> calls) : m_calls(std::move(calls))
    {
        m_vecPoints = {{0, 0}, {5, 5}};
        m_fTurnAngle = 90;
    }
    // The copy shares the counters, so calls on a clone made for a run are counted too.
    std::unique_ptr<CBaseShape> Clone() const override { return std::make_unique<WatchedStroke>(*this); }
    void PrepareBeforeMark(tagMarkCtlData, int) override { ++m_calls->prepared; }
    void CleanupAfterMark(int, int, tagMarkCtlData) override { ++m_calls->cleanedUp; }

private:
    std::shared_ptr<Calls> m_calls;
};

// Whatever a run leaves prepared, its end cleans up: after a marking run, after a red light, and once more as
// the dialog closes.
TEST(ModeDialog, TheShapesAreCleanedUpAfterEveryRunAndAtTheExit)
{
    Operator op;
    op.Draw(kStroke);
    const auto calls = std::make_shared<WatchedStroke::Calls>();
    Ui::Call([&] {
        CBaseDoc& doc = *op.Host().Frame().GetActiveDoc();
        // Drawing first gives the host a document, whose shapes are then replaced by the counting
        // one.
        doc.m_shapes = {std::make_shared<WatchedStroke>(calls)};
    });
    op.OpenMode("angle");
    Press(op, kMark);
    EXPECT_EQ(calls->prepared, 1);
    EXPECT_EQ(calls->cleanedUp, 1);

    op.Click(kRedLight);
    // The red light goes on until it is pressed again, so the test waits for its first path before
    // it ends it.
    WaitForAMark(op);
    Press(op, kRedLight);
    EXPECT_EQ(calls->cleanedUp, 2);

    op.Close();
    EXPECT_EQ(calls->prepared, 1);  // a red light prepares nothing
    EXPECT_EQ(calls->cleanedUp, 3);
}

TEST(ModeDialog, OpeningEndsTheHostsOwnRedLight)
{
    Operator op;
    op.Draw(kStroke);
    CDlgMarkMcd& pane = *Ui::Call([&] { return op.Host().Frame().GetMarkDlg(); });
    // Both flags are set by hand, to stand for a red light of the host that is still on.
    pane.m_bAutoRedLight = true;
    pane.m_bRedContinueMode = 1;
    op.OpenMode("angle");
    EXPECT_FALSE(pane.m_bAutoRedLight || pane.m_bRedContinueMode);
}

TEST(ModeDialog, ItClosesDespiteNonsenseInAFieldAndKeepsTheRest)
{
    Operator op;
    Open(op, "", "TOTALCOUNT=4");
    // This field cannot be read as a number. It costs one box and keeps its stored value of 4,
    // while the valid field beside it is saved.
    op.Type(kTotalCount, L"many");
    op.Type(kMoveStep, L"45");
    op.Close();

    EXPECT_FALSE(op.IsDialogOpen());
    EXPECT_EQ(op.Boxes().size(), 1u);
    EXPECT_EQ(op.Stored(L"ROTANGLEMARK", L"TOTALCOUNT"), L"4");
    EXPECT_EQ(op.Stored(L"ROTANGLEMARK", L"MoveStep"), L"45");
}

TEST(ModeDialog, SettingsThatCannotBeSavedAreReportedOnce)
{
    Operator op;
    Open(op, "", "");
    const auto file = ToNativePath(op.Home().Path("config/DlgPar.cfg"));
    std::filesystem::remove(file);
    // A folder under the name of the settings file makes every save fail. The red light and the
    // closing both follow, but only one box may appear.
    std::filesystem::create_directory(file);
    op.Click(kRedLight);
    op.Close();

    EXPECT_FALSE(op.IsDialogOpen());
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_SETTINGS_NOT_SAVED"));
}

TEST(InputWatcher, OnlyFreeInputsAreOffered)
{
    Operator op;
    // The stop masks 1 and 2 take inputs 0 and 1, and the door takes input 2. Five are left,
    // beginning with 3, which is shown because the stored choice 0 is not free.
    Open(op, "STOPIOHIGH=1 STOPIOLOW=2 DOORINPORT=2 ROTINPORT=9", "InportNo=0");
    EXPECT_FALSE(op[kPortList].IsWindowVisible());
    op.Click(kPortCheck);
    EXPECT_TRUE(op[kPortList].IsWindowVisible());
    EXPECT_EQ(CComboBox(op.Dialog(), kPortList).GetCount(), 5);
    EXPECT_EQ(op[kPortList].GetWindowText(), L"3");
}

TEST(InputWatcher, InPulseModeEachEdgeOfTheChosenInputStartsOneRun)
{
    Operator op;
    Open(op, "STARTSIGNALPULSEMODE=1", "InportMark=1");
    op.Select(kPortList, 2);
    op.Click(kMark);
    EXPECT_EQ(op[kStatus].GetWindowText(), L"IDC_WAITFOR_TRIGGER");
    EXPECT_FALSE(op[kRedLight].IsWindowEnabled());

    size_t runs = 0;
    // Input 2 is bit 0x04. It rises at the second level, stays high through the third and fourth,
    // falls at the fifth and rises again at the sixth, which makes two runs.
    for (int levels : {0x01, 0x04, 0x04, 0xFF, 0x00, 0x04}) {
        // This counts an edge only by comparing with 0x04 exactly. That holds for this list, but a
        // 0x04 straight after 0xFF would be counted without an edge.
        runs += levels == 0x04 && op.Machine().GetStatus().inputs != 0x04;
        op.SetInputs(levels);
        op.WaitUntil([&] { return op.EndStates().size() >= runs; });
        op.Wait();
        EXPECT_EQ(op.EndStates().size(), runs) << levels;
    }
    EXPECT_EQ(op[kStatus].GetWindowText(), L"IDC_WAITFOR_TRIGGER");
}

TEST(InputWatcher, AHeldInputStartsRunAfterRunAndNeverStopsOne)
{
    Operator op;
    // The input acts on its low level and is low from the start, so it counts as held as soon as
    // it is armed.
    Open(op, "MarkInPortLowValid=1 FILTERTIME=0", "InportMark=1");
    op.Click(kMark);
    op.WaitUntil([&] { return op.EndStates().size() >= 5; });
    // Raising the input releases it, so no further run begins and the last one can end.
    op.SetInputs(1);
    op.Wait();
    EXPECT_THAT(op.EndStates(), testing::Each(MARK_FINISHED));
}

TEST(InputWatcher, AnInputThatActsOnItsLowLevelDoesNotActOnItsHighOne)
{
    Operator op;
    Open(op, "MarkInPortLowValid=2", "InportMark=1");
    // The input is high before it is armed, and two more readings at that level must start
    // nothing.
    op.SetInputs(1);
    op.Click(kMark);
    RaiseTheStartInput(op);
    EXPECT_THAT(op.EndStates(), IsEmpty());
    op.SetInputs(0);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.SetInputs(1);
    op.Wait();
}

// Or the box would come back as fast as the operator could close it.
TEST(InputWatcher, AHeldInputThatIsRefusedWaitsToBeReleased)
{
    Operator op;
    Open(op, "DISMARKWHENREACHTOTALCOUNT=1 FILTERTIME=0", "InportMark=1 TOTALCOUNT=1");
    op.Click(kMark);
    // The held input gives one run, which reaches the limit of 1. Still held, it asks for another
    // and is refused.
    op.Machine().SetInputs(1);
    op.WaitUntil([&] { return !op.BoxTexts().empty(); });
    const long long before = op.Machine().GetStatus().inputReadings;
    // Ten more readings with the input held must not bring a second box.
    op.WaitUntil([&] { return op.Machine().GetStatus().inputReadings >= before + 10; });
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_RESET_CURRENT_COUNT"));

    // Letting go and raising it again makes it a new request, which is refused with a box of its
    // own.
    op.SetInputs(0);
    op.SetInputs(1);
    op.WaitUntil([&] { return op.BoxTexts().size() >= 2; });
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

TEST(InputWatcher, NothingStartsOnceTheBoxIsClearedOrBehindAnotherDialog)
{
    Operator op;
    op.SetSettings("PROJECTMARK", "InportMark=1");
    op.Draw(kStroke);
    op.OpenMode("projection");
    op.Click(CDlgProjectMark::kMark);

    // The first edge comes while another dialog is open over this one, the second after the box is
    // cleared. Neither may start a run, nor may the first be kept for later.
    op.Click(CDlgProjectMark::kFocusButton);
    op.SetInputs(1);
    op.SetInputs(0);
    op.Click(IDCANCEL);
    op.Click(kPortCheck);
    op.SetInputs(1);
    op.Wait();
    EXPECT_THAT(op.AllEvents(), IsEmpty());
    EXPECT_EQ(op[kStatus].GetWindowText(), L"IDS_NO_MARK");

    // Ticked again, it is armed again, and shows it.
    op.SetInputs(0);
    op.Click(kPortCheck);
    EXPECT_EQ(op[kStatus].GetWindowText(), L"IDC_WAITFOR_TRIGGER");
    EXPECT_FALSE(op[CDlgProjectMark::kRedLight].IsWindowEnabled());
    op.SetInputs(1);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.SetInputs(0);
    op.Wait();
}

TEST(InputWatcher, AHeldStopInputWithoutATextOfItsOwnIsNamed)
{
    Operator op;
    // Inputs begin low, so a stop input that acts on low, here bit 2, is active before the button
    // is pressed.
    Open(op, "STOPIOLOW=4", "");
    Press(op, kMark);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_STOP_INPUT_ACTIVE"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());
}

TEST(InputWatcher, TheLowestStopInputEndsTheRunAndItsBoxDoesNotBlockClosing)
{
    Operator op;
    Open(op, "STOPIOHIGH=96 STOPIOMSG5=Guard STOPIOMSG6=Air", "InportMark=1 ContinuousMark=1");
    op.ShowRealBoxes(true);
    op.Click(kMark);
    op.SetInputs(0x01);
    WaitForAMark(op);
    // 0x60 raises inputs 5 and 6 together, the 96 of STOPIOHIGH. Only the text of the lower one is
    // shown.
    op.SetInputs(0x60);
    op.WaitUntil([&] { return !op.EndStates().empty() && FindWindowW(L"IDS_STOP_MARK") != HWND::None; });
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_CANCELLED));
    EXPECT_THAT(op.Boxes(), ElementsAre(FieldsAre(L"Guard", L"IDS_STOP_MARK")));
    EXPECT_TRUE(op.Machine().GetStatus().outputs[OutputEvent::Stop]);

    // The messages are posted, not sent, so the test does not wait on a dialog that has a box
    // open. The request to quit arrives first and must still hold once the box is gone.
    PostMessageW(FindWindowW(L"DLG_ROT0_TITLE"), WM_CUSTOM_QUIT);
    PostMessageW(FindWindowW(L"IDS_STOP_MARK"), WM_CLOSE);
    op.WaitUntil([&] { return !op.IsDialogOpen(); });
}

}  // namespace
