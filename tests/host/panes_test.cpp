/*
 * Works real dialogs from the test's thread while they run on the user interface thread. Show
 * starts a dialog, waits until it is in front and hands back a future for its result. The test
 * then sets controls, sends commands and reads what is shown, passing through Ui::Call where it
 * touches widgets itself. Message boxes are answered by the fixture, so none waits for a person.
 * ForeignDialog adds a form from its own resources for drawing into.
 */
#include "host/draw/picture.h"
#include "host/panes/axis_dialog.h"
#include "host/panes/color_combo_box.h"
#include "host/panes/mul_status_dialog.h"
#include "platform/qt/application.h"
#include "tests/host/host_fixture.h"

#include <QComboBox>
#include <future>

namespace {

// Registers itself as the answerer for its whole life and takes itself out at the end, so that no
// box is passed to an object that is gone.
class Panes : public HostTest, PromptAnswerer {
protected:
    Panes() { SetPromptAnswerer(this); }
    ~Panes() override { SetPromptAnswerer(nullptr); }

    // Gives the dialog's result once it has ended.
    static std::future<int> Show(CDialogEx& dialog)
    {
        // DoModal returns when the dialog ends, so it is called from a second thread. The dialog
        // is held by reference and must outlive the future.
        auto result =
            std::async(std::launch::async, [&] { return Ui::Call([&] { return dialog.DoModal(); }); });
        WaitFor([&] { return Ui::Call([&] { return dialog.IsInFront(); }); });
        return result;
    }

    std::atomic<int> m_boxes = 0;

private:
    std::optional<int> AnswerBox(const CString&, const CString&, UINT) override
    {
        ++m_boxes;
        return IDOK;
    }
    std::optional<CString> ChooseFile(const CFileDialog&) override { return {}; }
};

TEST_F(Panes, TheAxisDialogEditsBothRowsAndRefusesWhatIsOutOfRange)
{
    Start();
    tagQrdPar card = *Manager().GetQrdParByDev(L"1");
    CDlgAxisCfg dialog;
    // Fixes the reverse setting of the second row: its box is disabled, and the row comes back
    // with EAX_REVROT 1.
    dialog.SyncInnerToChkRevDialog(1, true, true);
    dialog.SetParam(card);
    auto result = Show(dialog);
    constexpr int kSecond = CDlgAxisCfg::kAxisStride;
    EXPECT_FALSE(dialog.GetDlgItem(CDlgAxisCfg::IDC_REVROT + kSecond).IsWindowEnabled());

    const std::tuple<int, CString, CString> edits[] = {{CDlgAxisCfg::IDC_PPR, L"65536", L"3600"},
                                                       {CDlgAxisCfg::IDC_LPR + kSecond, L"0", L"2.5"},
                                                       {CDlgAxisCfg::IDC_MINCOORD, L"401", L"-5"}};
    // The bad value must bring up one box and leave the dialog open, so that the good value can
    // replace it before the next OK. Three edits make three boxes.
    for (const auto& [id, bad, good] : edits) {
        dialog.GetDlgItem(id).SetWindowText(bad);
        dialog.SendMessageW(WM_COMMAND, IDOK);
        dialog.GetDlgItem(id).SetWindowText(good);
    }
    CComboBox(dialog, CDlgAxisCfg::IDC_ZEROTYPE + kSecond).SetCurSel(ZERO_TURN_BACK);
    dialog.SendMessageW(WM_COMMAND, IDOK);
    EXPECT_EQ(result.get(), IDOK);
    EXPECT_EQ(m_boxes, 3);

    dialog.GetParam(card);
    const auto summary = [](const tagAxisRow& row) {
        return std::tuple(row.EAX_PPR, row.EAX_LPR, row.EAX_MINCOORD, row.EAX_REVROT, row.EAX_ZEROTYPE);
    };
    // The 5 was not edited: fields that nobody touched keep the value from SetParam.
    EXPECT_EQ(summary(card.axes[0]), std::tuple(3600, 5, -5, 0, ZERO_HOME));
    EXPECT_EQ(summary(card.axes[1]), std::tuple(10000, 2.5, 0, 1, ZERO_TURN_BACK));
}

TEST_F(Panes, TheStatusDialogFollowsEveryDeviceAndClosingItStopsThem)
{
    Start("[2]\n[3]");
    m_control.bContinuous = 1;
    Begin([](ScriptedMarker& marker) {
        while (!marker.Stopped())
            marker.Line(1);
        // Comes up while the dialog is closing. The closing must not block the box, or the run
        // could not end.
        MessageBoxW(L"A box on the way out");
    });
    CDlgMarkMulStatus dialog(nullptr);
    auto result = Show(dialog);
    Begin([](ScriptedMarker& marker) { marker.CountOnce(); }, L"2");

    const CListCtrl list(dialog, CDlgMarkMulStatus::IDC_DEVICES);
    // Rows follow the devices, 1 to 3 from the top. Column 1 shows the state and column 2 the
    // parts counted.
    WaitFor([&] { return list.GetItemText(1, 1) == Tr(L"IDS_MULSTATUS_FINISHED"); });
    EXPECT_EQ(list.GetItemText(1, 2), L"1");
    EXPECT_EQ(list.GetItemText(0, 1), L"Running");
    EXPECT_EQ(list.GetItemText(2, 1), L"Idle");

    dialog.SendMessageW(WM_COMMAND, IDCANCEL);
    result.get();
    // There is no End before this, so the dialog may not finish closing until the run has ended.
    EXPECT_EQ(State(), MARK_CANCELLED);
}

// What the host draws into a dialog that is not its own.
class ForeignDialog : public Panes {
protected:
    // The same numbers stand in the form below, as its name and its controlId values.
    enum { kForm = 9000, kCanvas = 10, kPens = 11 };

    ForeignDialog()
    {
        // The form is looked up in the current resource module, so the module is set before the
        // dialog is shown.
        Ui::Call([] { AfxSetResourceHandle(&kModule); });
        m_result = Show(m_dialog);
    }
    // The resources go back after the dialog has ended, since it was made from them.
    ~ForeignDialog() override
    {
        m_dialog.EndDialog(IDOK);
        m_result.wait();
        Ui::Call([this] { AfxSetResourceHandle(m_resourcesBefore); });
    }

    CDialogEx m_dialog{kForm};

private:
    static constexpr Resource kForms[] = {{"9000-foreign.ui", R"(<ui version="4.0"><widget class="QDialog">
     <layout class="QVBoxLayout">
      <item><widget class="Canvas"><property name="controlId" stdset="0"><number>10</number></property>
       <property name="minimumSize"><size><width>60</width><height>60</height></size></property></widget></item>
      <item><widget class="QComboBox"><property name="controlId" stdset="0"><number>11</number></property>
      </widget></item>
     </layout></widget></ui>)"}};
    static constexpr ResourceModule kModule{L"Foreign", kForms};

    const HINSTANCE m_resourcesBefore = Ui::Call(AfxGetResourceHandle);
    std::future<int> m_result;
};

TEST_F(ForeignDialog, APictureIsDrawnUprightFromWhicheverCornerItsRectangleIsGiven)
{
    const CPicture darkAtTopLeft({2, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}}, {0, 2, 2, 2});
    const CCanvas canvas(m_dialog, kCanvas);
    // The three rectangles cover the same square from 10 to 50, two of them with negative sizes.
    // The dark dot must stay at the top left, and 52 must keep the red of the background.
    for (const RectF& pixels : {RectF{10, 10, 40, 40}, {10, 50, 40, -40}, {50, 50, -40, -40}}) {
        Ui::Call([&] {
            Graphics graphics(canvas);
            graphics.Clear(Colors::Red);
            darkAtTopLeft.Draw(graphics, pixels, 0, 0);
        });
        EXPECT_EQ(canvas.GetPixel(12, 12), Colors::Black);
        EXPECT_EQ(canvas.GetPixel(12, 48), Colors::White);
        EXPECT_EQ(canvas.GetPixel(48, 12), Colors::White);
        EXPECT_EQ(canvas.GetPixel(52, 52), Colors::Red);
    }
}

TEST_F(ForeignDialog, EachEntryOfAColourListShowsItsOwnColour)
{
    const CColorComboBox pens(m_dialog, kPens);
    pens.AddItem(L"0[Default]", Colors::Red);
    pens.AddItem(L"1[Deep]", Colors::Blue);
    EXPECT_EQ(pens.GetLBText(1), L"1[Deep]");
    Ui::Call([] {
        const auto& list = dynamic_cast<QComboBox&>(*FindControl(TopDialogWidget(), kPens));
        // Reads the middle of an 8 by 8 icon, clear of a border.
        const auto colorOf = [&](int i) { return list.itemIcon(i).pixmap(8).toImage().pixelColor(4, 4); };
        EXPECT_EQ(colorOf(0), Qt::red);
        EXPECT_EQ(colorOf(1), Qt::blue);
    });
}

}  // namespace
