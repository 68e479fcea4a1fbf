#include "common/numbers.h"
#include "common/text.h"
#include "xytable/block/dialog.h"

#include <utility>

namespace {

constexpr Color kPositionColor{39, 64, 139};
constexpr wchar_t kPositionFace[] = L"微软雅黑";
constexpr float kCurrentPositionPoints = 22;

CString Shown(double millimetres)
{
    return Format(L"%.3f", millimetres);
}

}  // namespace

bool CDlgBlockMark::CanCountPulses() const
{
    return std::ranges::all_of(std::array{Row(ALONG_X), Row(ALONG_Y)}, [](const tagAxisRow& row) {
        return row.EAX_PPR != 0 && IsPositiveFinite(row.EAX_LPR);
    });
}

// The table stands where the XY dialogs have last left it, or else where this one stored it. What the axes
// have travelled while the dialog was closed is left out: the dialog that moved them has counted it.
void CDlgBlockMark::StartCounting()
{
    if (const auto shared = SharedTablePosition()) {
        m_ctl.NOWX = m_ctl.Sign(ALONG_X) * shared->first + 0.0;
        m_ctl.NOWY = m_ctl.Sign(ALONG_Y) * shared->second + 0.0;
    }
    std::vector<tagAxisState> states;
    if (CMarkAdaptor* device = Manager().GetDevAdaptor(m_strCurDev))
        device->GetAxisStates(&Card(), states, 0);
    for (size_t axis = 0; axis < states.size() && axis < m_counts.size(); ++axis)
        m_counts[axis] = states[axis].nPulses;
    for (AxisDirection direction : {ALONG_X, ALONG_Y}) {
        const tagAxisRow row = Row(direction);
        m_pulses[direction] =
            m_ctl.Sign(direction) * std::trunc(row.EAX_PPR * m_ctl.Now(direction) / row.EAX_LPR);
    }
    SetCurPos(m_ctl.Sign(ALONG_X) * m_ctl.NOWX, m_ctl.Sign(ALONG_Y) * m_ctl.NOWY);
}

void CDlgBlockMark::GetAxisStates(std::vector<tagAxisState>& states)
{
    states.clear();
    m_strCurDev = Manager().GetFirstValidDevNoByDocId(DocId());
    // The counts are read without taking them, so that a marker that reads where an axis stands finds it.
    if (CMarkAdaptor* device = m_strCurDev.empty() ? nullptr : Manager().GetDevAdaptor(m_strCurDev))
        device->GetAxisStates(&Card(), states, 0);
    if (states.size() < kAxisCount || !CanCountPulses())
        return;
    std::array<int, kAxisCount> travelled{};
    for (size_t axis = 0; axis < travelled.size(); ++axis)
        travelled[axis] = states[axis].nPulses - std::exchange(m_counts[axis], states[axis].nPulses);

    // The card counts up for flag 0, which is the negative direction along X.
    m_pulses[ALONG_X] -= travelled[m_ctl.AxisIdX];
    m_pulses[ALONG_Y] += travelled[m_ctl.AxisIdY];
    const auto inMillimetres = [this](AxisDirection direction) {
        const tagAxisRow row = Row(direction);
        return static_cast<float>(m_pulses[direction]) * row.EAX_LPR / row.EAX_PPR;
    };
    SetCurPos(inMillimetres(ALONG_X), inMillimetres(ALONG_Y));
}

void CDlgBlockMark::UpdateCurPos()
{
    std::vector<tagAxisState> states;
    GetAxisStates(states);
}

// Takes the table's own position.
void CDlgBlockMark::SetCurPos(double x, double y)
{
    m_ctl.NOWX = m_ctl.Sign(ALONG_X) * x + 0.0;  // the sum makes 0 of -0
    m_ctl.NOWY = m_ctl.Sign(ALONG_Y) * y + 0.0;
    ShareTablePosition(x, y);
    GetDlgItem(kNowX).SetWindowText(Shown(m_ctl.NOWX));
    GetDlgItem(kNowY).SetWindowText(Shown(m_ctl.NOWY));
}

void CDlgBlockMark::ShowStart()
{
    GetDlgItem(kStartX).SetWindowText(Shown(m_ctl.STARTX));
    GetDlgItem(kStartY).SetWindowText(Shown(m_ctl.STARTY));
}

void CDlgBlockMark::OnBnClickedBtnSetstartpos()
{
    m_ctl.STARTX = m_ctl.NOWX;
    m_ctl.STARTY = m_ctl.NOWY;
    ShowStart();
    if (SaveInitPara())
        MessageBoxW(Tr(L"IDC_SET_OK"));
}

void CDlgBlockMark::OnBnClickedBtnResetStartpos()
{
    m_ctl.STARTX = m_ctl.STARTY = 0;
    for (Control field : {kStartX, kStartY})
        GetDlgItem(field).SetWindowText(DoubleToWString(0));
}

void CDlgBlockMark::OnCtlColor()
{
    const auto style = [this](std::initializer_list<Control> statics, float points) {
        for (Control id : statics) {
            GetDlgItem(id).SetTextColor(kPositionColor);
            GetDlgItem(id).SetFont({kPositionFace, points});
        }
    };
    style({kNowXLabel, kNowYLabel, kNowX, kNowY}, kCurrentPositionPoints);
    style({kStartLabel, kStartXLabel, kStartYLabel, kStartX, kStartY}, 0);
}
