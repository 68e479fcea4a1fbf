#include "frame/table_dialog.h"

#include <algorithm>

namespace {

constexpr UINT kHomingBoxTimer = 102;
constexpr wchar_t kHomingCaption[] = L"Zero";

}  // namespace

void CTableDialog::SetUserPower(int level)
{
    CIniFile& file = *Manager().InstanceOfIni(L"config\\KvoCAD.cfg", 0, 0);
    const bool hasUsers = file.GetInt(L"VURODUV_CFG", L"ENUSERPSW", 0);
    m_userLevel = hasUsers ? file.GetInt(L"VURODUV_CFG", L"ADMINPOWER", level) : level;
    Enable({m_traits.axisParamButton, m_traits.markButton}, true);
}

bool CTableDialog::IsAllowed(int button) const
{
    const bool mayDoAll = m_userLevel == ADMINISTRATOR || m_userLevel == ENGINEER;
    if (button == m_traits.axisParamButton)
        return mayDoAll || m_userLevel == SETTER;
    if (button == m_traits.markButton)
        return mayDoAll || m_userLevel == OPERATOR;
    return true;
}

// One row for both would send every Y move to the X axis, while the dialog counts it as Y.
bool CTableDialog::RequireTableAxes(int axisX, int axisY) const
{
    return RequireAxis(Card(), axisX, AxisUse::Linear) && RequireAxis(Card(), axisY, AxisUse::Linear) &&
           (axisX != axisY || Refuse(L"IDS_AXES_THE_SAME", kTip));
}

void CTableDialog::ReportHoming(bool succeeded, int axisX, int axisY, UINT closeAfterMs)
{
    const std::vector<tagAxisState> states = Switches();
    const bool bothHomed = states.at(axisX).bHomed && states.at(axisY).bHomed;
    if (IsClosing() || (succeeded && !bothHomed && !LimitPositionCheck()))
        return;
    const wchar_t* key = !succeeded  ? L"IDC_RESET_FAILURE"
                         : bothHomed ? L"IDC_RESET_SUCCESS"
                                     : L"IDS_MSG_LIMIT";
    SetTimer(kHomingBoxTimer, closeAfterMs);
    MessageBoxW(Tr(key), kHomingCaption);
    KillTimer(kHomingBoxTimer);
}

void CTableDialog::OnTimer(UINT id)
{
    if (id == kHomingBoxTimer)
        PostMessageW(FindWindowW(kHomingCaption), WM_CLOSE);
    CModeDialog::OnTimer(id);
}
