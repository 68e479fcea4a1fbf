/*
 * Works the ruler dialog and its tick and array dialogs as an operator would, and judges them by
 * the ruler file they save, the boxes they show and the pixels of the preview. A test fills the
 * dialog through Begin or Load, acts through op, and reads the outcome back with Saved, BoxTexts
 * or IsInked. Answers and file choices are queued in op before the click that needs them. Boxes
 * pile up in op, so a test calls Forget before it counts afresh.
 */
#include "ruler/array_dialog.h"
#include "ruler/tick_dialog.h"
#include "tests/ruler/ruler_fixture.h"

#include <QScrollBar>
#include <QToolButton>

namespace {

using Tick = CDlgSupRulerTick;
using Array = CDlgSupRulerArray;

class RulerEditing : public RulerTest {
protected:
    void AddCondition()
    {
        op.Click(kAdd);
        op.Click(IDOK);
    }

    static QScrollBar& Bar(int id) { return dynamic_cast<QScrollBar&>(Gesture::Control(id)); }

    void Scroll(int id, QScrollBar::SliderAction action)
    {
        Ui::Call([=] { Bar(id).triggerAction(action); });
    }

    // Holds the slider down while its position changes, so Qt sends the press, move and release
    // signals of a real drag instead of a bare change of value.
    void DragThumb(int id, int to)
    {
        Ui::Call([=] {
            QScrollBar& bar = Bar(id);
            bar.setSliderDown(true);
            bar.setSliderPosition(to);
            bar.setSliderDown(false);
        });
    }

    void Spin(int id, Qt::ArrowType way)
    {
        Ui::Call([=] {
            for (QToolButton* arrow : Gesture::Control(id).findChildren<QToolButton*>())
                if (arrow->arrowType() == way)
                    arrow->click();
        });
    }

    // Takes offsets from the middle of the canvas, up being positive; pixel rows count downwards,
    // hence the minus. At the adapted zoom one pixel is one millimetre here, so a tick at position
    // 40 is looked for 40 to the right.
    bool IsInked(int right, int up)
    {
        const CCanvas canvas(op.Dialog(), kCanvas);
        const CSize size = canvas.GetClientSize();
        return canvas.GetPixel(size.cx / 2 + right, size.cy / 2 - up) == Colors::Black;
    }
};

// Looks for each entry together with its line end, so CONDNUM=1 is not found in CONDNUM=10. The
// front is left open: TICKACCOUNT=8 is met by any condition's entry, so give the COND0_ prefix
// where it matters which.
MATCHER_P(HoldsEntries, entries, "")
{
    std::istringstream words(entries);
    for (std::string entry; words >> entry;) {
        if (arg.find(entry + "\r\n") == arg.npos) {
            *result_listener << "but not " << entry;
            return false;
        }
    }
    return true;
}

TEST_F(RulerEditing, EveryControlReachesTheFileAndTheFileReadsBack)
{
    const CString logo = op.Home().Write("logo.plt", kTriangle);
    // Counts up from field to field, so that two fields swapped on their way to the file show.
    // From 11, kHeight gets 11, kWidth 12 and kFillAngle 25.
    const auto type = [&](std::initializer_list<int> fields, int first) {
        for (int field : fields)
            op.Type(field, Format(L"%d", first++));
    };
    Begin();
    op.Click(kAdd);
    // Switches the size lock off before the sizes are typed. Left on, it holds height to width at
    // 2 to 1, and the 12 typed as width would turn the height of 11 into 24.
    for (int button : {Tick::kLock, Tick::kAlignRight, Tick::kFill, Tick::kFillOutline, Tick::kFillAsWhole,
                       Tick::kFillPattern})
        op.Click(button);
    op.Type(Tick::kFont, L"Nowhere Sans");
    op.Select(Tick::kPen, 3);
    op.Select(Tick::kFillPen, 4);
    type({Tick::kHeight, Tick::kWidth, Tick::kCharSpace, Tick::kTextAngle, Tick::kCount, Tick::kPosStart,
          Tick::kPosInc, Tick::kLineWidth, Tick::kStartX, Tick::kStartY, Tick::kEndX, Tick::kEndY,
          Tick::kFillSpace, Tick::kFillMargin, Tick::kFillAngle},
         11);
    // The kind goes from value to text to vector file, and each one's fields are filled while it
    // is chosen. The file keeps them all, though TYPE names only the last.
    op.Click(Tick::kValue);
    type({Tick::kValueStart, Tick::kValueInc, Tick::kDigits, Tick::kDecimals}, 5);
    op.Click(Tick::kWholeNumbers);
    op.Click(Tick::kPadZero);
    op.Click(Tick::kText);
    op.Type(Tick::kContent, L"mm");
    op.Click(Tick::kVectorFile);
    type({Tick::kScaleX, Tick::kScaleY, Tick::kFileAngle}, 2);
    op.ChooseFile(logo);
    op.Click(Tick::kBrowse);
    op.Click(IDOK);

    op.Click(kArray);
    op.Click(Array::kEnable);
    type({Array::kCount, Array::kDistance}, 3);
    op.Click(Array::kAsGap);
    op.Click(IDOK);

    std::string expected =
        "[CONDS]\r\nRULERTYPE=0\r\nCYLINDER_AXIS=0\r\nGRADNUM=360\r\nGRADUNIT=1.000000e+00\r\n"
        "CONDNUM=1\r\nARRENABLE=1\r\nARRCOUNT=3\r\nARRDIST=4.000000e+00\r\nARRMODE=2\r\n";
    // Split at commas below, so neither an entry nor the path of the logo may hold one.
    std::istringstream entries(
        "TYPE=3,FONTNAME=Nowhere Sans,TEXTHEIGHT=1.100000e+01,TEXTWIDTH=1.200000e+01,TEXTSPACE=1.300000e+01,"
        "TEXTANGLE=1.400000e+01,TEXTALIGN=2.000000e+00,TICKPEN=3,TICKACCOUNT=15,TICKPOSSTART=1.600000e+01,"
        "TICKPOSINC=1.700000e+01,TICKLINEWIDTH=1.800000e+01,TICKVALUESTART=5.000000e+00,"
        "TICKVALUEINC=6.000000e+00,TICKVALUELENINT=7,TICKVALUELENDEC=8,TICKPNTSTARTX=1.900000e+01,"
        "TICKPNTSTARTY=2.000000e+01,TICKPNTENDX=2.100000e+01,TICKPNTENDY=2.200000e+01,TICKTEXT=mm,"
        "TICKVFILESCALEX=2.000000e+00,TICKVFILESCALEY=3.000000e+00,TICKVFILEANGLE=4.000000e+00,"
        "TICKVFILENAME=" +
        ToNativePath(logo).string() +
        ",TICKHWLOCK=0,TICKZNZ=0,TICKPADZERO=1,ENABLEFILL=1,ENABLEFILLOUTLINE=1,ENABLEFILLOBJOVERALL=0,"
        "ENABLEFILLAROUND=0,FILLMODEL=1,FILLPEN=4,FILLLINESPACE=2.300000e+01,FILLMARGIN=2.400000e+01,"
        "FILLANGLE=2.500000e+01");
    for (std::string entry; std::getline(entries, entry, ',');)
        expected += "COND0_" + entry + "\r\n";
    EXPECT_EQ(Saved(), expected);
    EXPECT_EQ(List().GetItemText(0, 0) + List().GetItemText(0, 1), L"vfile(19.00,20.00) (21.00,22.00)");

    op.Close();
    op.OpenMode("ruler");
    Load(expected);
    EXPECT_EQ(Saved(), expected);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
}

TEST_F(RulerEditing, AFileHasDefaultsOfItsOwnAndTheControlsFollowIt)
{
    Begin();
    // Neither condition has entries of its own, so the figures checked below are the defaults used
    // for a file. The last condition read ends up selected.
    Load("[CONDS]\nRULERTYPE=2\nCYLINDER_AXIS=1\nCONDNUM=2\n");
    EXPECT_EQ(List().GetSelectionMark(), 1);
    EXPECT_TRUE(op[kRing].GetCheck() && op[kAlongY].GetCheck());
    EXPECT_TRUE(op[kAlongY].IsWindowEnabled() && op[kDiameter].IsWindowEnabled());
    EXPECT_FALSE(op[kArray].IsWindowEnabled());
    EXPECT_EQ(op[kAxisGroup].GetWindowText(), L"IDC_STATIC_EXT_AXIS_MOVE_ANGLE");
    EXPECT_THAT(Saved(),
                HoldsEntries("ARRCOUNT=1 ARRDIST=1.000000e+01 FONTNAME=Arial TEXTHEIGHT=2.000000e+00 "
                             "TEXTWIDTH=1.000000e+00 TEXTALIGN=0.000000e+00 TICKACCOUNT=20 "
                             "TICKLINEWIDTH=1.000000e+00 TICKPNTSTARTY=5.000000e+00"));
}

// Only OK on a newly added condition stores its figures for the next: the 7 is kept, the 8 of an
// accepted edit and the 9 of a cancelled one are not.
TEST_F(RulerEditing, TheLastConditionAddedIsTheNextOnesStart)
{
    Begin();
    op.Click(kAdd);
    op.Type(Tick::kCount, L"7");
    op.Click(IDOK);
    op.DoubleClickRow(kConditions, 0);
    op.Type(Tick::kCount, L"8");
    op.Click(IDOK);
    op.Click(kEdit);
    op.Type(Tick::kCount, L"9");
    op.Click(Tick::kValue);
    op.Click(IDCANCEL);
    EXPECT_EQ(op.Stored(L"SUP_RULER_TICK", L"TickAccount"), L"7");

    // The change of axis turns existing ticks as well: condition 0 now ends at (-5, 0). It still
    // has TYPE=0, as its change to a value was cancelled. The new condition takes the stored 7,
    // but the new direction.
    op.Click(kRing);
    op.Click(kAlongY);
    AddCondition();
    EXPECT_THAT(Saved(), HoldsEntries("COND0_TYPE=0 COND0_TICKACCOUNT=8 COND0_TICKPNTSTARTX=0.000000e+00 "
                                      "COND0_TICKPNTENDX=-5.000000e+00 COND0_TICKPNTENDY=0.000000e+00 "
                                      "COND1_TICKACCOUNT=7 COND1_TICKPNTENDX=-5.000000e+00"));
}

TEST_F(RulerEditing, TheTickDialogLocksSizesChecksItsFileAndIgnoresEnterAndEsc)
{
    Begin();
    op.Click(kAdd);
    // The lock is on at first and works both ways: height 6 gives width 3, and width 2.5 gives
    // height 5.
    op.Type(Tick::kHeight, L"6");
    EXPECT_EQ(op[Tick::kWidth].GetWindowText(), L"3.000");
    op.Type(Tick::kWidth, L"2.5");
    EXPECT_EQ(op[Tick::kHeight].GetWindowText(), L"5.000");
    op.Key(VK_RETURN);
    op.Key(VK_ESCAPE);
    op.Click(Tick::kVectorFile);
    EXPECT_FALSE(op[Tick::kEndX].IsWindowEnabled() || op[Tick::kFillSpace].IsWindowEnabled());
    op.Click(IDOK);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_FILE_NOTEXIST"));
    op.Close();
    EXPECT_EQ(List().GetItemCount(), 0);
}

// Figures come back as their fields show them, though nobody has touched those.
TEST_F(RulerEditing, WithoutADrawingThePensStayAsTheyWere)
{
    op.OpenMode("ruler");
    Load(RulerFile("", {"TICKPEN=3 FILLPEN=4 TEXTANGLE=12.345 TEXTHEIGHT=0.1234567"}));
    op.Click(kEdit);
    op.Click(IDOK);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDC_OPEN_ONE_DOC"));
    // The angle field shows two decimals and the height field three, so 12.345 comes back as 12.35
    // and 0.1234567 as 0.123.
    EXPECT_THAT(Saved(), HoldsEntries("TICKPEN=3 FILLPEN=4 TEXTANGLE=1.235000e+01 TEXTHEIGHT=1.230000e-01"));
}

TEST_F(RulerEditing, UnsavedConditionsSurviveEveryCommandThatDoesNotGoThrough)
{
    // Its parent is a plain file and not a folder, so nothing can be saved there.
    const CString nowhere = op.Home().Write("plain", "") + L"/ruler.zrl";
    // Each case must leave the condition in the list and still unsaved, or the next would not be
    // asked the same question. The second agrees to save but picks no file, and the fourth
    // declines but picks none to open. The last shows that failed opens have not cleared the
    // unsaved state.
    const struct {
        int button, answer;
        CString file, complaint;
    } cases[] = {
        {kNew, IDCANCEL, {}, {}},
        {kNew, IDYES, {}, {}},
        {kOpen, IDYES, nowhere, L"IDS_RULER_NOT_SAVED"},
        {kOpen, IDNO, {}, {}},
        {kOpen, IDNO, op.Home().Path("missing.zrl"), L"IDS_RULER_NOT_READ"},
        {kOpen, IDNO, op.Home().Write("letter.zrl", "Dear Sir"), L"IDS_RULER_NOT_READ"},
        {kNew, IDCANCEL, {}, {}},
    };
    Begin();
    AddCondition();
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        op.Forget();
        op.Answer(each.answer);
        if (!each.file.empty())
            op.ChooseFile(each.file);
        op.Click(each.button);
        std::vector<CString> boxes{L"IDS_PLAN_CHANGED_SAVEORNOT"};
        if (!each.complaint.empty())
            boxes.push_back(each.complaint);
        EXPECT_EQ(op.BoxTexts(), boxes);
        EXPECT_EQ(List().GetItemCount(), 1);
    }

    op.Answer(IDYES);
    op.ChooseFile(op.Home().Path("kept"));
    op.Click(kNew);
    EXPECT_THAT(op.Home().Read("kept.zrl"), HoldsEntries("CONDNUM=1"));
    EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(RulerEditing, SaveKeepsToItsFileAndAsksBeforeReplacingAnother)
{
    Begin("", {"TICKACCOUNT=1", "TICKACCOUNT=2"});
    op.Home().Write("other.zrl", "precious");
    // The name becomes other.zrl before the check for an existing file. No answer is queued, so
    // the replacement is declined.
    op.ChooseFile(op.Home().Path("other"));
    op.Click(kSaveAs);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_RULER_REPLACE_FILE"));
    EXPECT_EQ(op.Home().Read("other.zrl"), "precious");

    op.Select(kConditions, 0);
    op.Answer(IDYES);
    op.Click(kDelete);
    // Save still goes to given.zrl, as the declined name was not taken over. Entries are rewritten
    // in place: the old COND1 becomes COND0, its former entries stay behind, and CONDNUM=1 keeps a
    // reader from counting them.
    op.Click(kSave);
    EXPECT_THAT(op.Home().Read("given.zrl"),
                HoldsEntries("CONDNUM=1 COND0_TICKACCOUNT=2 COND1_TICKACCOUNT=2"));
    op.ChooseFile(op.Home().Path("given.zrl"));
    op.Click(kOpen);
    EXPECT_EQ(List().GetItemCount(), 1);
    op.Forget();
    op.Click(kNew);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
}

TEST_F(RulerEditing, AnAbsurdFileIsRefusedAndTheRulerKept)
{
    const std::string filled = "TICKLINEWIDTH=1 ENABLEFILL=1 ";
    // 1e39 is past the largest float, about 3.4e38, and so not finite, while 1e38 fits and is
    // refused for size. In the last case both counts are within range, but 10000 copies of 10000
    // ticks make 100 million.
    const std::pair<std::string, const wchar_t*> cases[] = {
        {RulerFile("CONDNUM=2000000000"), L"IDS_RULER_OUT_OF_RANGE"},
        {RulerFile("ARRENABLE=1 ARRCOUNT=-1"), L"IDS_RULER_OUT_OF_RANGE"},
        {RulerFile("ARRDIST=nan"), L"IDS_RULER_OUT_OF_RANGE"},
        {RulerFile("", {"TICKACCOUNT=2000000000"}), L"IDS_RULER_OUT_OF_RANGE"},
        {RulerFile("", {"TYPE=1 TICKVALUELENDEC=1000000"}), L"IDS_RULER_OUT_OF_RANGE"},
        {RulerFile("", {"TYPE=1 TICKVALUELENINT=-1"}), L"IDS_RULER_OUT_OF_RANGE"},
        {RulerFile("", {filled + "FILLLINESPACE=0"}), L"IDS_RULER_OUT_OF_RANGE"},
        {RulerFile("", {"TYPE=2 TEXTHEIGHT=0"}), L"IDS_VALUE_NOT_POSITIVE"},
        {RulerFile("", {"TICKPOSINC=1e39"}), L"IDS_VALUE_NOT_FINITE"},
        {RulerFile("", {"TICKPOSINC=1e38"}), L"IDS_RULER_TOO_LARGE"},
        {RulerFile("", {filled + "FILLLINESPACE=0.0002 TICKACCOUNT=100000"}), L"IDS_RULER_TOO_LARGE"},
        {RulerFile("ARRENABLE=1 ARRCOUNT=10000", {"TICKACCOUNT=10000"}), L"IDS_RULER_TOO_LARGE"},
    };
    Begin("RULERTYPE=2", {"TICKACCOUNT=3"});
    const std::string inHand = Saved();
    for (const auto& [file, complaint] : cases) {
        op.Forget();
        Load(file);
        EXPECT_THAT(op.BoxTexts(), ElementsAre(complaint)) << file;
    }
    EXPECT_EQ(Saved(), inHand);
}

TEST_F(RulerEditing, AnAbsurdEntryIsRefusedAndCanBePutRight)
{
    Begin("", {"TICKACCOUNT=100"});
    op.Click(kEdit);
    op.Type(Tick::kCount, L"99999999");
    op.Click(IDOK);
    op.Click(IDCANCEL);

    op.Click(kArray);
    op.Click(Array::kEnable);
    // 9000 copies of 100 ticks make 900000, which is too large. The dialog stays open for another
    // try, where 0 is taken as 1.
    op.Type(Array::kCount, L"9000");
    op.Click(IDOK);
    op.Type(Array::kCount, L"0");
    op.Click(IDOK);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_RULER_OUT_OF_RANGE", L"IDS_RULER_TOO_LARGE"));
    EXPECT_THAT(Saved(), HoldsEntries("TICKACCOUNT=100 ARRENABLE=1 ARRCOUNT=1 ARRMODE=0"));
}

TEST_F(RulerEditing, TheArraysArrowsStepByWholeNumbersWithinTheirRanges)
{
    Begin("ARRENABLE=1 ARRCOUNT=2 ARRDIST=12.5", {"TICKACCOUNT=1"});
    op.Click(kArray);
    EXPECT_EQ(op[Array::kDistance].GetWindowText(), L"12.5");
    // The arrow goes to the next whole number, 13, and not to 13.5. The count stays at 1 on the
    // second click.
    Spin(Array::kDistanceSpin, Qt::UpArrow);
    Spin(Array::kCountSpin, Qt::DownArrow);
    Spin(Array::kCountSpin, Qt::DownArrow);
    EXPECT_EQ(op[Array::kCount].GetWindowText(), L"1");
    op.Click(IDOK);
    EXPECT_THAT(Saved(), HoldsEntries("ARRCOUNT=1 ARRDIST=1.300000e+01"));
}

TEST_F(RulerEditing, ATickShowsThoughMostOfItLiesOutsideThePreview)
{
    Begin("", {"TICKACCOUNT=1 TICKPOSSTART=40 TICKPNTSTARTY=-5000 TICKPNTENDY=9000"});
    EXPECT_TRUE(IsInked(40, 20));
    // The tick itself lies at 2000, far to the right. A negative margin widens its fill by 1990,
    // out to about 10, so the fill covers the pixel at 40.
    Load(RulerFile("", {"TICKACCOUNT=1 TICKPOSSTART=2000 TICKLINEWIDTH=1 ENABLEFILL=1 FILLMARGIN=-1990 "
                        "FILLLINESPACE=1"}));
    EXPECT_TRUE(IsInked(40, 20));
}

TEST_F(RulerEditing, ThePreviewZoomsScrollsAndPans)
{
    Begin("", {"TICKACCOUNT=1 TICKPOSSTART=40 TICKPNTSTARTY=18 TICKPNTENDY=22"});
    EXPECT_TRUE(IsInked(40, 20));
    // A notch enlarges 1.5 times about the middle of the canvas, not about the pointer: (40, 20)
    // goes to (60, 30).
    op.Wheel(kCanvas, {5, 5}, 1);
    EXPECT_TRUE(IsInked(60, 30));
    op.Wheel(kCanvas, {5, 5}, 1, MK_SHIFT);
    op.Wheel(kCanvas, {5, 5}, 1, MK_CONTROL);
    EXPECT_TRUE(IsInked(40, 10));
    EXPECT_EQ(CScrollBar(op.Dialog(), kScrollY).GetScrollPos(), 520);
    op.MouseDown(kCanvas, Operator::Middle, {50, 50});
    op.MouseMove(kCanvas, {80, 45});
    op.MouseUp(kCanvas, Operator::Middle, {80, 45});
    op.MouseMove(kCanvas, {10, 10});
    EXPECT_TRUE(IsInked(70, 15));
    op.Click(kZoomAdapt);
    EXPECT_TRUE(IsInked(40, 20) && !IsInked(70, 15));
    // From the adapted place (40, 20), a single step shifts the picture by 20 pixels and a page by
    // 50.
    Scroll(kScrollX, QScrollBar::SliderSingleStepSub);
    Scroll(kScrollY, QScrollBar::SliderPageStepAdd);
    EXPECT_TRUE(IsInked(60, 70));

    DragThumb(kScrollX, 530);
    DragThumb(kScrollY, 490);
    EXPECT_TRUE(IsInked(10, 10));
    EXPECT_EQ(CScrollBar(op.Dialog(), kScrollX).GetScrollPos(), 530);

    for (int press = 0; press < 7; ++press)
        op.Click(kZoomOut);
    EXPECT_FALSE(op[kZoomOut].IsWindowEnabled());
    op.Click(kZoomIn);
    EXPECT_TRUE(op[kZoomOut].IsWindowEnabled());

    op.Click(kZoomAdapt);
    Load(RulerFile("RULERTYPE=1", {"TICKACCOUNT=1"}));
    // A disk 100 across has its rim at 50, so the tick at angle 0 starts there and crosses 52.
    op.Type(kDiameter, L"100");
    EXPECT_TRUE(IsInked(52, 0));
}

TEST_F(RulerEditing, TheWorkspaceIsReplacedOnlyAfterAskingAndInOneUndoStep)
{
    Begin();
    CBaseDoc& doc = *Ui::Call([&host = op.Host()] { return host.Frame().GetActiveDoc(); });
    const auto shapes = [&] { return Ui::Call([&] { return doc.GetShapes(); }); };
    const Shapes before = shapes();
    op.Click(kOutput);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDC_WHETHER_TO_CLEAR_CURRENT_DATA"));
    EXPECT_EQ(shapes(), before);

    AddCondition();
    op.Answer(IDOK);
    op.Click(kOutput);
    // One shape for each of the 20 ticks of a new condition. A single Undo must take back both the
    // clearing and the new shapes.
    EXPECT_EQ(shapes().size(), 20u);
    EXPECT_TRUE(Ui::Call([&] { return doc.Undo(); }));
    EXPECT_EQ(shapes(), before);
}

}  // namespace
