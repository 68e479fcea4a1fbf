/*
 * Drives the plan editor of the move dialog through its controls and checks the list rows, the
 * message boxes and the stored MOVEMARK keys. A test stores its plans before it opens the dialog,
 * which takes them from the settings. A save writes the panel's rows back to the plan they were
 * opened from, and closing and reopening shows what outlives the dialog.
 */
#include "fixture.h"

namespace {

class PlanEditor : public MoveMarking {
protected:
    // The order in PLANS gives the zero-based index in the ITEM keys, so "two" is plan 1 with
    // ITEM1_0 and ITEM1_1.
    void OpenWithThreePlans()
    {
        StorePlan(0, {"1;1;1;1;a"});
        StorePlan(1, {"2;2;1;1;b", "2;3;0;1;null"});
        StorePlan(2, {"3;3;1;4;b"});
        op.SetSettings("MOVEMARK", "PLANS=one;two;three");
        op.OpenMode("move");
    }

    // Leaves file, action and times alone, so the new row takes over what those fields hold. With
    // plan two open, Add(8, 9) is stored as 8.00;9.00;1;1 and drawing b.
    void Add(const CString& x, const CString& y)
    {
        op.Type(kItemX, x);
        op.Type(kItemY, y);
        op.Click(kAdd);
    }

    // A row past the end reads as empty strings.
    std::vector<CString> Row(int row)
    {
        std::vector<CString> cells;
        for (int column = 0; column < 5; ++column)
            cells.push_back(CListCtrl(op.Dialog(), kItems).GetItemText(row, column));
        return cells;
    }

    int Rows() { return CListCtrl(op.Dialog(), kItems).GetItemCount(); }
    CString Stored(const CString& key) const { return op.Stored(L"MOVEMARK", key); }
};

TEST_F(PlanEditor, MakesEditsSavesAndReopensAPlan)
{
    // Puts the travel of Y at -400 to 0, so a typed 40 is stored as -40.00 while the list shows
    // 40.00.
    op.SetCard("EAX_BHREVROTATE1=1 EAX_MINCOORD1=-400 EAX_MAXCOORD1=0");
    OpenWithThreePlans();
    EXPECT_FALSE(op[kItems].IsWindowVisible());
    op.Type(kPlans, L" four ");
    op.Click(kEditPlan);
    op.Click(kSavePlan);
    ASSERT_TRUE(op[kItems].IsWindowVisible()) << "an empty plan is not saved";

    Add(L"9", L"9");
    op.ChooseFile(File("a"));
    op.Click(kBrowse);
    op.Select(kItemAction, MARK_HERE);
    op.Type(kItemTimes, L"2");
    // The typed sign is dropped and two decimals are kept: -12.3456 becomes 12.35.
    Add(L"-12.3456", L"40");
    Add(L"7", L"7");
    op.Select(kItems, 0);
    op.Click(kDelete);
    Do(kJogRight);
    op.Select(kItems, 1);
    op.Type(kItemFile, L" ");
    // The delete has moved (7,7) up to row 1. Taking the position overwrites it with the jogged
    // (5,0), and the blank file field leaves the row without a drawing.
    op.Click(kTakePosition);
    op.Click(kSavePlan);

    EXPECT_FALSE(op[kItems].IsWindowVisible());
    EXPECT_EQ(Stored(L"PLANS"), L"one;two;three;four");
    EXPECT_EQ(Stored(L"ITEM3_0"), L"12.35;-40.00;1;2;" + File("a"));

    op.Close();
    op.OpenMode("move");
    EXPECT_EQ(op[kPlans].GetWindowText(), L"four");
    op.Click(kEditPlan);
    EXPECT_EQ(Rows(), 2);
    EXPECT_THAT(Row(0), ElementsAre(L"0", L"(12.35,40.00)", L"a", L"IDC_CMB_STATIC_MARK", L"2"));
    EXPECT_THAT(Row(1), ElementsAre(L"1", L"(5.00,0.00)", L"", L"IDC_CMB_STATIC_MARK", L"2"));
    EXPECT_EQ(Shown(kItemX, kItemY), (tagPOINTF{12.35f, 40}));
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
}

TEST_F(PlanEditor, SavesToThePlanThatItCameFromWhateverHappensInTheCombo)
{
    OpenWithThreePlans();
    op.Select(kPlans, 1);
    op.Click(kEditPlan);
    Add(L"8", L"9");

    op.Select(kPlans, 0);
    op.Click(kRemovePlan);
    EXPECT_EQ(Stored(L"PLANS"), L"one;two;three");
    op.Answer(IDYES);
    op.Click(kRemovePlan);
    EXPECT_EQ(Stored(L"PLANS"), L"two;three");
    // Plan two has moved from index 1 to 0, and its entries with it.
    EXPECT_EQ(Stored(L"ITEM0_1"), L"2.00;3.00;0;1;null");

    // The combo now names plan three, yet the save must go to plan two: the new row becomes
    // ITEM0_2 and plan three keeps its single entry.
    op.Select(kPlans, 1);
    op.Click(kSavePlan);
    EXPECT_EQ(Stored(L"PLANS"), L"two;three");
    EXPECT_EQ(Stored(L"ITEM0_2"), L"8.00;9.00;1;1;" + File("b"));
    EXPECT_EQ(Stored(L"ITEMNUM1"), L"1");
    EXPECT_EQ(Stored(L"ITEM1_0"), L"3.00;3.00;1;4;" + File("b"));
    EXPECT_EQ(op[kPlans].GetWindowText(), L"two");
}

TEST_F(PlanEditor, RemovesThePlanBeingEditedAndKeepsTheOthers)
{
    OpenWithThreePlans();
    op.Select(kPlans, 1);
    op.Click(kEditPlan);
    op.Answer(IDYES);
    op.Click(kRemovePlan);
    EXPECT_FALSE(op[kItems].IsWindowVisible());

    op.Close();
    op.OpenMode("move");
    EXPECT_EQ(op[kPlans].GetWindowText(), L"") << "none was chosen";
    EXPECT_EQ(CComboBox(op.Dialog(), kPlans).GetCount(), 2);
    op.Select(kPlans, 1);
    op.Click(kEditPlan);
    EXPECT_EQ(Rows(), 1);
    EXPECT_THAT(Row(0), ElementsAre(L"0", L"(3.00,3.00)", L"b", L"IDC_CMB_STATIC_MARK", L"4"));
    // Editing another plan while the panel is open replaces the rows.
    op.Select(kPlans, 0);
    op.Click(kEditPlan);
    EXPECT_THAT(Row(0), ElementsAre(L"0", L"(1.00,1.00)", L"a", L"IDC_CMB_STATIC_MARK", L"1"));
}

TEST_F(PlanEditor, APlanChosenByItsTypedNameIsChosenWithItsOwnDrawings)
{
    OpenWithThreePlans();
    op.Type(kPlans, L"THREE");
    op.Click(kEditPlan);
    Do(kMark);
    EXPECT_EQ(op.Events<PathEvent>().size(), 4);
    op.Close();
    EXPECT_EQ(Stored(L"CURPLAN"), L"2");
    op.OpenMode("move");
    EXPECT_EQ(op[kPlans].GetWindowText(), L"three");
}

TEST_F(PlanEditor, DeletesTheMarkedRowWhateverTheTargetFieldsHold)
{
    OpenWith({"1;1;0;1;null", "2;2;0;1;null", "3;3;0;1;null", "4;4;0;1;null"});
    op.Click(kEditPlan);
    // Each pass selects the current first row, which fills the target fields, and then spoils X.
    // The deletes must still take (1,1), (2,2) and (3,3).
    for (const wchar_t* target : {L"", L"12,5", L"x"}) {
        op.Select(kItems, 0);
        op.Type(kItemX, target);
        op.Click(kDelete);
    }
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Row(0)[1], L"(4.00,4.00)");
    op.Click(kSavePlan);
    // The last row selected was (3,3), so 3 is the last number X held before "x" was typed.
    EXPECT_EQ(Stored(L"PLANTARGETX"), L"3.000000e+00") << "a target that is not a number is not taken";
}

TEST_F(PlanEditor, RefusesWhatCannotBeInAPlan)
{
    OpenWithThreePlans();
    // The semicolon separates the names in PLANS and the fields of an entry, so a name cannot
    // contain one. "new" is accepted and opens the empty plan used below.
    for (const wchar_t* name : {L" ", L"a;b", L"new"}) {
        op.Type(kPlans, name);
        op.Click(kEditPlan);
    }
    Add(L"401", L"0");
    Add(L"0", L"401");
    Add(L"12,5", L"0");
    op.Type(kItemFile, L"/a;b.kvd");
    Add(L"0", L"0");
    op.Type(kItemFile, L"/a.kvd");
    // The path is acceptable again, but the list is empty, so these buttons have no row to work
    // on.
    for (int button : {kModify, kTakePosition, kGoToItem, kDelete})
        op.Click(button);

    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDS_INPUT_PLAN_NAME", L"IDS_PLAN_NAME_SEMICOLON",
                            L"IDS_MSG_TARGET_POINT_X_OVERFLOW", L"IDS_MSG_TARGET_POINT_Y_OVERFLOW",
                            L"IDS_VALUE_NOT_FINITE", L"IDS_PLAN_PATH_SEMICOLON", L"IDS_MSG_CHOICE_GRAPHICAL",
                            L"IDS_MSG_CHOICE_GRAPHICAL", L"IDS_NO_OBJECT", L"IDS_MSG_CHOICE_GRAPHICAL"));
    EXPECT_EQ(Rows(), 0);
    op.Close();
    EXPECT_EQ(Stored(L"PLANS"), L"one;two;three;new");
}

TEST_F(PlanEditor, ABadFieldLeftInTheClosedPanelDoesNotHoldUpMarking)
{
    OpenWithThreePlans();
    op.Click(kEditPlan);
    op.Type(kItemTimes, L"twice");
    op.Click(kSavePlan);
    Do(kMark);
    EXPECT_EQ(op.Boxes().size(), 1);
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

TEST_F(PlanEditor, EveryFailedSaveIsReportedAndLeavesThePanelOpen)
{
    OpenWithThreePlans();
    op.Click(kEditPlan);
    // With a plain file in place of the folder, nothing can be written below it. The second save
    // shows that a repeated failure is reported too.
    std::filesystem::remove_all(ToNativePath(op.Home().Path("config")));
    op.Home().Write("config", "a file in the folder's place");
    op.Click(kSavePlan);
    op.Click(kSavePlan);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_PLAN_NOT_SAVED", L"IDS_PLAN_NOT_SAVED"));
    EXPECT_TRUE(op[kItems].IsWindowVisible());
}

TEST_F(PlanEditor, KeepsWhatCanBeReadOfADamagedPlan)
{
    // ITEM0_0 has too few fields and ITEM0_1 too many, so both are dropped. ITEM0_2 stays, with 0
    // for the x and times that cannot be read. ITEM0_90 stays as well, so a gap does not end the
    // plan, and closing stores it as ITEM0_1.
    op.SetSettings("MOVEMARK", "PLANS=;one;;two CURPLAN=2 ITEMNUM0=2147483647 ITEMNUM1=-4 ITEM0_0=1;2;3 "
                               "ITEM0_1=1;2;1;1;a;b ITEM0_2=x;2;7;y;null ITEM0_90=4;5;0;1;null");
    op.OpenMode("move");
    op.Click(kEditPlan);
    EXPECT_EQ(Rows(), 2);
    EXPECT_THAT(Row(0), ElementsAre(L"0", L"(0.00,2.00)", L"", L"IDC_CMB_STATIC_MARK", L"0"));
    op.Close();
    EXPECT_EQ(Stored(L"PLANS"), L"one;two");
    EXPECT_EQ(Stored(L"ITEM0_1"), L"4.00;5.00;0;1;null");
}

TEST_F(PlanEditor, ExportedListOperationsStayWithinThePlan)
{
    OpenWith({"0;0;0;1;null", "5;5;0;1;null", "9;9;0;1;null"}, "NOWX=9.05 NOWY=8.95");
    op.Click(kEditPlan);
    auto& dialog = dynamic_cast<CDlgMoveMark&>(op.Dialog());
    Ui::Call([&] {
        using enum CDlgMoveMark::ListOperation;
        const auto apply = [&](int operation, int row) {
            return dialog.SetLisElement(operation, row, 1, 2, {}, 0, 1);
        };
        EXPECT_FALSE(apply(ITEM_UP, 0) || apply(ITEM_DOWN, 2) || apply(ITEM_REMOVE, 3) ||
                     apply(ITEM_APPEND, -1));
        // Each call uses the indexes left by the one before: (0,0)(9,9)(5,5), then (9,9)(5,5),
        // then (9,9)(1,2).
        EXPECT_TRUE(apply(ITEM_UP, 2) && apply(ITEM_REMOVE, 0) && apply(ITEM_REPLACE, 1));
        dialog.DisplayPlanData2();
        EXPECT_TRUE(dialog.FindNotNearbyPoint(0, 0, 0));
        EXPECT_FALSE(dialog.FindNotNearbyPoint(1, 0, 0) || dialog.FindNotNearbyPoint(3, 0, 0));
    });
    EXPECT_EQ(Row(0)[1] + Row(1)[1] + Row(2)[1], L"(9.00,9.00)(1.00,2.00)");
}

}  // namespace
