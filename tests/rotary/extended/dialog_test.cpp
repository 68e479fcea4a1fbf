#include "host/panes/axis_dialog.h"
#include "host/panes/mul_status_dialog.h"
#include "tests/rotary/extended/fixture.h"

namespace {

using ExtendedDialog = ExtendedTest;
using testing::FieldsAre;

TEST_F(ExtendedDialog, KeepsItsSettings)
{
    OpenOn(kFrame);
    EXPECT_EQ(Text(kStepLen), L"5.00");
    EXPECT_FALSE((*this)[kFocus].IsWindowVisible());
    Type(kTotalCount, L"7");
    Type(kStepLen, L"0.25");
    Type(kDiameter, L"31.5");
    Select(kAxis, 1);
    Select(kAxisDir, ALONG_Y);
    const int boxes[] = {kContinuous,       kSelectedOnly, kPortCheck,  kAutoZero,
                         kRedLightAutoZero, kByCutLines,   kMultiDevice};
    for (int box : boxes)
        Click(box);
    Key(VK_F5);
    EXPECT_EQ(_wtof(Stored(L"ROTEXTMARK", L"StepLen")), 0.25);

    OpenMode("extended");
    EXPECT_THAT((std::array{Text(kTotalCount), Text(kStepLen), Text(kDiameter), Text(kAxis), Text(kAxisDir),
                            Text(kMark)}),
                ElementsAre(L"7", L"0.25", L"31.5", L"2", L"Y", L"IDS_MULTI_MARK"));
    for (int box : boxes)
        EXPECT_TRUE((*this)[box].GetCheck()) << box;
}

TEST_F(ExtendedDialog, RefusesWhatCannotBeMarked)
{
    OpenOn(kFrame);
    const std::tuple<int, const wchar_t*, const wchar_t*> cases[] = {
        {kStepLen, L"0.0001", L"IDS_TOO_MANY_STRIPS"},  {kStepLen, L"-5", L"IDS_VALUE_NOT_POSITIVE"},
        {kStepLen, L"1e99", L"IDS_VALUE_NOT_POSITIVE"}, {kDiameter, L"0", L"IDS_VALUE_NOT_POSITIVE"},
        {kDiameter, L"1e-30", L"IDS_TURN_TOO_LARGE"},
    };
    for (const auto& [field, text, complaint] : cases) {
        const CString before = Text(field);
        Type(field, text);
        Press(kMark);
        Press(kRedLight);
        EXPECT_THAT(BoxTexts(), ElementsAre(complaint, complaint)) << text;
        EXPECT_THAT(AllEvents(), IsEmpty());
        Type(field, before);
        Forget();
    }
    Type(kMoveAngle, L"1080");  // a jog of three turns is no mistake
    Press(kJogRight);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(Turns(), ElementsAre(30000));
    Type(kMoveAngle, L"10");
    Forget();

    Click(kSelectedOnly);
    Press(kMark);
    EXPECT_THAT(BoxTexts(), ElementsAre(L"IDS_NOENTITY_SELECT"));
    EXPECT_THAT(AllEvents(), IsEmpty());
}

TEST_F(ExtendedDialog, ARunLocksTheSettingsUntilItIsStopped)
{
    Settings("ContinuousMark=1");
    OpenOn(kFrame);
    for (int button : {kMark, kRedLight}) {
        Forget();
        Click(button);
        WaitForPath();
        EXPECT_EQ(Text(button), L"STOP");
        EXPECT_FALSE(IsEnabled(kDevice) || IsEnabled(kPrelook) || IsEnabled(kJogLeft) ||
                     IsEnabled(kDiameter));
        EXPECT_EQ(IsEnabled(kStepLen), button == kRedLight);
        Press(button);
        EXPECT_THAT(EndStates(), ElementsAre(MARK_CANCELLED));
        EXPECT_TRUE(IsEnabled(kDevice) && IsEnabled(kStepLen) && IsEnabled(kMark) && IsEnabled(kRedLight));
        EXPECT_EQ(Text(kStatus), L"IDS_READY");
    }
    EXPECT_THAT(Turns(), ElementsAre(398));  // the red light was not asked to turn back
}

TEST_F(ExtendedDialog, ExitEndsAJogFirst)
{
    SetCard("EAX_RUNPPS0=10");
    OpenOn(kFrame);
    Machine().SetPace(Pace::RealTime);
    Type(kMoveAngle, L"360");
    Click(kJogRight);
    WaitUntil([&] { return Machine().GetStatus().moving; });
    EXPECT_FALSE(IsEnabled(kMark));
    Click(kExit);
    WaitUntil([&] { return !IsDialogOpen(); });
    EXPECT_FALSE(Machine().GetStatus().moving);
}

// The first axis only turns back; the second has a home.
TEST_F(ExtendedDialog, TheHomeButtonGoesByTheChosenAxis)
{
    SetCard("EAX_ZEROTYPE0=2 EAX_ZEROTYPE1=0 EAX_ZEROPPS1=500 EAX_TIMEOUT1=4");
    OpenOn(kFrame);
    EXPECT_FALSE((*this)[kHome].IsWindowVisible());

    Select(kAxis, 1);
    ASSERT_TRUE((*this)[kHome].IsWindowVisible());
    Press(kHome);
    const MoveEvent homing = Events<MoveEvent>().back();
    EXPECT_EQ(std::tuple(homing.axis, homing.pulses, homing.flag, homing.homing),
              std::tuple(1, 2800, BACKWARD, true));

    Select(kAxis, 0);
    EXPECT_FALSE((*this)[kHome].IsWindowVisible());
}

// Two drawings alike but for their file names, deep in folders: the list must not show them alike.
TEST_F(ExtendedDialog, TheDocumentListShowsTheFileNameOfALongPath)
{
    const std::string folder = "a-folder-with-a-name-long-enough-to-fill-the-list/and-one-more-below-it/";
    for (const char* name : {"first.kvd", "second.kvd"})
        Open(Home().Write(folder + name, std::string(R"({"shapes": [)") + kFrame + "]}"));
    OpenMode("extended");
    std::vector<std::string> shots;
    for (int doc : {0, 1, 0}) {
        Select(kDocument, doc);
        Screenshot(L"shot.png");
        shots.push_back(Home().Read("shot.png"));
    }
    EXPECT_TRUE(shots[0] == shots[2]) << "the same document looks different";
    EXPECT_FALSE(shots[0] == shots[1]) << "the two documents look alike";
}

// The second device has a card of its own, with half the pulses a revolution.
class ExtendedDevices : public ExtendedTest {
protected:
    void OpenOnTwoDevices()
    {
        SetCard("");
        SetCard("EAX_PPR0=5000 EAX_ZEROPPS0=100 EAX_TIMEOUT0=10", "2");
        Draw(kFrame, "second.kvd");
        Associate(L"2");
        OpenOn(kFrame);
    }
};

TEST_F(ExtendedDevices, EachHasItsOwnValuesAndItsOwnCard)
{
    OpenOnTwoDevices();
    Type(kStepLen, L"6");
    Press(kMark);

    Select(kDevice, 1);
    EXPECT_THAT((std::array{Text(kDocument), Text(kStepLen), Text(kCount)}),
                ElementsAre(DocId("second.kvd"), L"5.00", L"0"));
    for (int button : {kMark, kJogLeft, kJogRight, kHome})
        Press(button);
    EXPECT_THAT(Turns(0, L"2"), ElementsAre(199, 398, 278, -138, 138));
    const MoveEvent homing = Events<MoveEvent>(L"2").back();
    EXPECT_TRUE(homing.homing && homing.pulses == 1400 && homing.flag == BACKWARD);

    Click(kAxisParam);
    Type(CDlgAxisCfg::IDC_PPR, L"720");
    Click(IDOK);
    Press(kJogRight);
    EXPECT_EQ(Turns(0, L"2").back(), 20);

    Select(kDevice, 0);
    Press(kJogRight);
    EXPECT_THAT((std::array{Text(kStepLen), Text(kCount)}), ElementsAre(L"6", L"1"));
    EXPECT_THAT(Turns(), ElementsAre(477, 955, 277));
}

TEST_F(ExtendedDevices, MarkSideBySideUntilTheStatusDialogCloses)
{
    Settings("bIsMulCard=1 ContinuousMark=1");
    OpenOnTwoDevices();
    Click(kMark);
    WaitUntil([&] { return Machine().GetStatus().parts > 1 && Machine(L"2").GetStatus().parts > 1; });
    EXPECT_EQ(Dialog().GetWindowText(), L"IDS_MULSTATUS_TITLE");
    Close();
    Wait();

    EXPECT_EQ(Turns()[1], 796);
    EXPECT_EQ(Turns(0, L"2")[1], 398);
    EXPECT_THAT(EndStates(L"2"), ElementsAre(MARK_CANCELLED));
    EXPECT_THAT((std::array{Text(kDevice), Text(kMark)}), ElementsAre(L"1", L"IDS_MULTI_MARK"));
    Select(kDevice, 1);
    EXPECT_EQ(_wtoi(Text(kCount)), Machine(L"2").GetStatus().parts);
}

TEST_F(ExtendedDevices, OneThatRefusesDoesNotHoldUpTheOther)
{
    Settings("bIsMulCard=1");
    OpenOnTwoDevices();
    Machine().SetDoorOpen(true);
    ShowRealBoxes(true);
    Click(kMark);
    WaitUntil([&] { return !EndStates(L"2").empty(); });  // with the first one's box still open
    EXPECT_THAT(BoxTexts(), ElementsAre(L"IDS_ERR_DOOROPEN"));
    EXPECT_THAT(AllEvents(), IsEmpty());
    EXPECT_THAT(EndStates(L"2"), ElementsAre(MARK_FINISHED));
}

TEST_F(ExtendedDevices, AllWaitForTheStartInput)
{
    Settings("bIsMulCard=1 InportMark=1 InportNo=2");
    OpenOnTwoDevices();
    Press(kMark);
    EXPECT_EQ(Text(kStatus), L"IDC_WAITFOR_TRIGGER");
    EXPECT_THAT(AllEvents(L"2"), IsEmpty());

    Machine().SetInputs(1 << 2);
    WaitUntil([&] { return !EndStates().empty() && !EndStates(L"2").empty(); });
    Machine().SetInputs(0);
    EXPECT_EQ(Dialog().GetWindowText(), L"IDS_MULSTATUS_TITLE");
}

// Each device stops by its own card's inputs, and the stop input at either one ends the run on both.
TEST_F(ExtendedDevices, AStopInputAtEitherDeviceStopsThemBoth)
{
    Settings("bIsMulCard=1 InportMark=1 InportNo=2 ContinuousMark=1");
    SetCard("STOPIOHIGH=16 STOPIOMSG4=Door");
    SetCard("STOPIOHIGH=32 STOPIOMSG5=Curtain", "2");
    OpenOnTwoDevices();
    Press(kMark);

    const std::tuple<const wchar_t*, int, int, const wchar_t*> cases[] = {
        {L"2", 1 << 4, 1 << 5, L"Curtain"},
        {L"1", 1 << 5, 1 << 4, L"Door"},
    };
    for (const auto& [devNo, otherCardsStop, ownStop, text] : cases) {
        Forget();
        SetInputs(1 << 2);
        WaitForPath();
        WaitForPath(L"2");
        SetInputs(0);
        SetInputs(otherCardsStop, devNo);
        EXPECT_THAT(BoxTexts(), IsEmpty()) << devNo;

        SetInputs(ownStop, devNo);
        WaitUntil([&] { return !EndStates().empty() && !EndStates(L"2").empty() && !BoxTexts().empty(); });
        for (const CString device : {L"1", L"2"}) {
            EXPECT_THAT(EndStates(device), ElementsAre(MARK_CANCELLED)) << devNo;
            EXPECT_TRUE(Machine(device).GetStatus().outputs[OutputEvent::Stop]) << devNo;
        }
        Close();
        Wait();
        EXPECT_THAT(Boxes(), ElementsAre(FieldsAre(text, L"IDS_STOP_MARK"))) << devNo;
        Machine(devNo).SetInputs(0);
        SetInputs(0);  // the start input is seen released before it is raised again
    }
}

// Were the devices asked one by one as they start, the first would be marking by the time the second says no.
TEST_F(ExtendedDevices, AStopInputHeldAtEitherDeviceKeepsBothFromStarting)
{
    Settings("bIsMulCard=1 ContinuousMark=1");
    SetCard("STOPIOHIGH=16 STOPIOMSG4=Door");
    SetCard("STOPIOHIGH=32 STOPIOMSG5=Curtain", "2");
    OpenOnTwoDevices();
    Machine(L"2").SetInputs(1 << 5);
    for (int button : {kMark, kRedLight})
        Press(button);

    EXPECT_THAT(BoxTexts(), ElementsAre(L"Curtain", L"Curtain"));
    EXPECT_THAT(AllEvents(), IsEmpty());
    EXPECT_THAT(AllEvents(L"2"), IsEmpty());
}

TEST_F(ExtendedDevices, EachTurnsBackAfterTheRedLightButNotAfterAnEmergencyStop)
{
    Settings("bIsMulCard=1 bRedlightEndAutoZero=1");
    OpenOnTwoDevices();
    const auto trace = [&](bool stopAll) {
        Forget();
        Click(kRedLight);
        WaitForPath();
        WaitForPath(L"2");
        if (stopAll)
            Click(CDlgMarkMulStatus::IDC_STOP_ALL);
        Close();
        Wait();
        return std::array{Turns(), Turns(0, L"2")};
    };
    EXPECT_THAT(trace(false), ElementsAre(ElementsAre(398, -398), ElementsAre(199, -199)));
    EXPECT_THAT(trace(true), ElementsAre(ElementsAre(398), ElementsAre(199)));
}

TEST_F(ExtendedDialog, MarksTheChosenDocumentAloneUnlessAllDevicesMark)
{
    Draw(kFrame, "first.kvd");
    OpenOn(R"({"kind": "polyline", "points": [[10, 0], [13, 1]]})");
    Select(kDocument, 1);
    Press(kMark);
    EXPECT_THAT(Turns(), ElementsAre(1989));

    Forget();
    Click(kMultiDevice);
    Press(kMark);
    EXPECT_THAT(Turns(), ElementsAre(398, 796, 557, 1989));
}

}  // namespace
