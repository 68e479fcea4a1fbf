#include "host/panes/axis_dialog.h"
#include "host/panes/mul_status_dialog.h"
#include "tests/host/host_fixture.h"

#include <future>

namespace {

class Panes : public HostTest, PromptAnswerer {
protected:
    Panes() { SetPromptAnswerer(this); }
    ~Panes() override { SetPromptAnswerer(nullptr); }

    // Gives the dialog's result once it has ended.
    static std::future<int> Show(CDialogEx& dialog)
    {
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
    dialog.SyncInnerToChkRevDialog(1, true, true);
    dialog.SetParam(card);
    auto result = Show(dialog);
    constexpr int kSecond = CDlgAxisCfg::kAxisStride;
    EXPECT_FALSE(dialog.GetDlgItem(CDlgAxisCfg::IDC_REVROT + kSecond).IsWindowEnabled());

    const std::tuple<int, CString, CString> edits[] = {{CDlgAxisCfg::IDC_PPR, L"65536", L"3600"},
                                                       {CDlgAxisCfg::IDC_LPR + kSecond, L"0", L"2.5"},
                                                       {CDlgAxisCfg::IDC_MINCOORD, L"401", L"-5"}};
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
        MessageBoxW(L"A box on the way out");
    });
    CDlgMarkMulStatus dialog(nullptr);
    auto result = Show(dialog);
    Begin([](ScriptedMarker& marker) { marker.CountOnce(); }, L"2");

    const CListCtrl list(dialog, CDlgMarkMulStatus::IDC_DEVICES);
    WaitFor([&] { return list.GetItemText(1, 1) == Tr(L"IDS_MULSTATUS_FINISHED"); });
    EXPECT_EQ(list.GetItemText(1, 2), L"1");
    EXPECT_EQ(list.GetItemText(0, 1), L"Running");
    EXPECT_EQ(list.GetItemText(2, 1), L"Idle");

    dialog.SendMessageW(WM_COMMAND, IDCANCEL);
    result.get();
    EXPECT_EQ(State(), MARK_CANCELLED);
}

}  // namespace
