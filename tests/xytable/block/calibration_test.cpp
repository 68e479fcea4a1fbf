/*
 * Opens the calibration editor through the block dialog's path box and edit button, changes the
 * table there, and compares the grid, the file on disk and the resulting marks. The fixture's line
 * from (0, 0) to (100, 40) falls into two blocks, so a table that comes from no file has two rows
 * under its header. Edits count only once they are saved; closing the editor without that leaves
 * file and marking as they were.
 */
#include "fixture.h"
#include "xytable/block/calibration_dialog.h"

#include <QToolButton>

namespace {

using Editor = CDlgBlockParam;

class Calibration : public BlockMarking {
protected:
    Calibration() { OpenWith(Line("[0, 0], [100, 40]"), "EnableBLKPar=1"); }

    // A name without an extension, such as "plate", ends up as plate.bcp.
    void Edit(const std::string& name)
    {
        op.Type(kCalibrationPath, op.Home().Path(name));
        op.Click(kEditCalibration);
    }

    CGridCtrl Grid() { return {op.Dialog(), Editor::kGrid}; }
};

TEST_F(Calibration, ANewTableIsSavedAndUsed)
{
    Edit("plate");
    op.TypeInCell(Editor::kGrid, 2, 1, L"1.23456789");
    // Text that is no number counts as 0, which the file then shows as OY1.
    op.TypeInCell(Editor::kGrid, 2, 2, L"none");
    op.Click(Editor::kSave);
    op.Click(Editor::kExit);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_SAVE_FINISH"));
    EXPECT_EQ(ReadWholeFile(op.Home().Path("plate.bcp")),
              "[BLOCKPARAM]\r\nBlkCountX=2\r\nBlkCountY=1\r\nTotallCount=2\r\n"
              "OX0=0.000000e+00\r\nOY0=0.000000e+00\r\nOA0=0.000000e+00\r\n"
              "OX1=1.234568e+00\r\nOY1=0.000000e+00\r\nOA1=0.000000e+00\r\n");
    Do(kMark);
    // The offset moves the second block alone: its part of the line starts at 50 + 1.2346 =
    // 51.2346, while the first part still ends at 50.
    EXPECT_TRUE(ShowsDrawing(Marks(), {{{0, 0}, {50, 20}}, {{51.2346, 20}, {101.2346, 40}}}, 0.001));
}

// A file that is yet to be made can be named, and the editor then makes it.
TEST_F(Calibration, TheBrowseButtonTakesANewName)
{
    op.ChooseFile(op.Home().Path("new.bcp"));
    Ui::Call([] { Gesture::Control(kCalibrationPath).findChild<QToolButton*>()->click(); });
    ASSERT_EQ(op.Choosers().size(), 1u);
    const CFileDialog chooser = op.Choosers().front();
    EXPECT_EQ(chooser.purpose, CFileDialog::Save);
    EXPECT_TRUE(chooser.overwritePrompt);
    EXPECT_TRUE(chooser.hideReadOnly);
    EXPECT_EQ(chooser.filter, L"BCP Files (*.bcp)|*.bcp|");

    op.Click(kEditCalibration);
    op.Click(Editor::kSave);
    op.Click(Editor::kExit);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_SAVE_FINISH"));
    EXPECT_THAT(ReadWholeFile(op.Home().Path("new.bcp")),
                testing::Optional(testing::StartsWith("[BLOCKPARAM]")));
}

TEST_F(Calibration, OpenZeroAndResetChangeTheTableButNotTheFile)
{
    const std::string stored = "[BLOCKPARAM]\nBlkCountX=3\nBlkCountY=2\nTotallCount=1\nOA0=0.15\n";
    op.Home().Write("other.bcp", stored);
    Edit("plate");
    op.ChooseFile(op.Home().Path("other.bcp"));
    op.Click(Editor::kOpen);
    EXPECT_EQ(op[Editor::kFileCountX].GetWindowText(), L"3");
    EXPECT_EQ(Grid().GetItemText(1, 3), L"0.150");
    op.Click(Editor::kZero);
    EXPECT_EQ(Grid().GetItemText(1, 3), L"0.000");
    // The block counts decide the size of the grid: 3 × 2 blocks and a header make 7 rows,
    // although TotallCount says 1.
    EXPECT_EQ(Grid().GetRowCount(), 7);
    op.Click(Editor::kReset);
    EXPECT_EQ(Grid().GetRowCount(), 3);
    op.Close();
    EXPECT_EQ(op[kCalibrationPath].GetWindowText(), op.Home().Path("plate")) << "cancelled";
    EXPECT_EQ(ReadWholeFile(op.Home().Path("other.bcp")), stored);
}

TEST_F(BlockMarking, ACancelledCalibrationEditorChangesNothing)
{
    // Both blocks shift by 1.5, so x = 20 is marked at 21.5. Marks at the drawn places would mean
    // that the cancelled reset had taken effect.
    op.Home().Write("cal.bcp", "[BLOCKPARAM]\nBlkCountX=2\nBlkCountY=1\nTotallCount=2\nOX0=1.5\nOX1=1.5\n");
    OpenWith(Line("[0, 0], [100, 0]") + ", " + Line("[20, 0], [20, 40]") + ", " + Line("[70, 0], [70, 40]"),
             "EnableBLKPar=1 STRNAME=" + ToNativePath(op.Home().Path("cal.bcp")).string());
    op.Click(kEditCalibration);
    op.Click(Editor::kReset);
    op.Close();
    Do(kMark);
    EXPECT_TRUE(ShowsDrawing(
        Marks(),
        {{{1.5, 0}, {51.5, 0}}, {{51.5, 0}, {101.5, 0}}, {{21.5, 0}, {21.5, 40}}, {{71.5, 0}, {71.5, 40}}},
        0.01));
}

TEST_F(Calibration, BadPathsAndFilesAreReported)
{
    op.Click(kEditCalibration);
    Edit("missing/plate");
    op.Key(VK_F5);
    // F5 normally closes the dialog; a path that cannot be opened keeps it open.
    ASSERT_TRUE(op.IsDialogOpen());

    op.Home().Write("gone/huge.bcp", "[BLOCKPARAM]\nBlkCountX=2000000000\nBlkCountY=2000000000\n");
    Edit("gone/huge.bcp");
    EXPECT_EQ(Grid().GetRowCount(), 3);
    // The folder goes while the editor is still open, so that the save has nowhere to write.
    std::filesystem::remove_all(ToNativePath(op.Home().Path("gone")));
    op.Click(Editor::kSave);
    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDC_MESSAGE_OPENFILE", L"IDS_CANNOT_OPEN_FILE", L"IDS_CANNOT_OPEN_FILE",
                            L"IDS_BLK_PARAM_DAMAGED", L"IDS_BLK_PARAM_NOT_SAVED"));
    op.Close();
    op.Type(kCalibrationPath, L"");
}

}  // namespace
