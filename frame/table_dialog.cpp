#include "frame/table_dialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr UINT kHomingBoxTimer = 102;
constexpr wchar_t kHomingCaption[] = L"Zero";
constexpr wchar_t kTableSection[] = L"XYTABLE";  // NOWX and NOWY by device, beside each mode's own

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

tagAxisRow CTableDialog::Row(AxisDirection direction) const
{
    const int axis = AxisAlong(direction);
    return IsAxisRow(axis) ? Card().axes[axis] : tagAxisRow();
}

bool CTableDialog::MayMoveTable()
{
    return IsIdle() && CheckEnableCard() && UpdateData(true) && RequireTableAxes();
}

// One row for both would send every Y move to the X axis, while the dialog counts it as Y.
bool CTableDialog::RequireTableAxes() const
{
    const int axisX = AxisAlong(ALONG_X), axisY = AxisAlong(ALONG_Y);
    return RequireAxis(Card(), axisX, AxisUse::Linear) && RequireAxis(Card(), axisY, AxisUse::Linear) &&
           (axisX != axisY || Refuse(L"IDS_AXES_THE_SAME", kTip));
}

bool CTableDialog::RequireTableHoming() const
{
    return RequireHoming(Card(), AxisAlong(ALONG_X)) && RequireHoming(Card(), AxisAlong(ALONG_Y));
}

std::optional<std::pair<double, double>> CTableDialog::SharedTablePosition() const
{
    CIniFile& file = SettingsFile();
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    const float x = file.GetFloat(kTableSection, L"NOWX" + m_strCurDev, kNone);
    const float y = file.GetFloat(kTableSection, L"NOWY" + m_strCurDev, kNone);
    if (std::isnan(x) || std::isnan(y))
        return std::nullopt;
    return std::pair<double, double>{x, y};
}

// Into the file's copy in memory, which every dialog shares; it is saved with the dialog's own section.
void CTableDialog::ShareTablePosition(double x, double y) const
{
    CIniFile& file = SettingsFile();
    file.WriteFloat(kTableSection, L"NOWX" + m_strCurDev, static_cast<float>(x));
    file.WriteFloat(kTableSection, L"NOWY" + m_strCurDev, static_cast<float>(y));
}

bool CTableDialog::RequireStoredPosition(double x, double y) const
{
    const tagAxisRow rowX = Row(ALONG_X), rowY = Row(ALONG_Y);
    return RequireWithinTravel(ALONG_X, x, rowX.EAX_MINCOORD, rowX.EAX_MAXCOORD) &&
           RequireWithinTravel(ALONG_Y, y, rowY.EAX_MINCOORD, rowY.EAX_MAXCOORD);
}

// A jog is how the operator backs off a switch, so only the one ahead of it counts.
bool CTableDialog::IsSwitchAhead(int axis, bool positive) const
{
    const tagAxisState state = Switches()[axis];
    return positive ? state.bLimitPositive : state.bLimitNegative;
}

void CTableDialog::ReportHoming(bool succeeded, UINT closeAfterMs)
{
    const int axisX = AxisAlong(ALONG_X), axisY = AxisAlong(ALONG_Y);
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
