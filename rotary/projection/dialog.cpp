#include "rotary/projection/dialog.h"

#include "rotary/projection/marker.h"

namespace {

using enum CDlgProjectMark::Control;

constexpr int kMostParts = 10000;

const ModeTraits kTraits{
    .templateId = 20229,
    .modeId = MODE_PROJECT,
    .section = L"PROJECTMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .axisParamButton = 0,
    .elapsedFields = {kRunTime, kTotalTime},
    .settingControls = {kReset, kTotalCount, kContinuous, kSelectedOnly, kAlongX, kAlongY, kFocusButton,
                        kDiameterButton, kExit},
    .pollTimer = 508,
    .followsStateCode = true,
};

}  // namespace

CDlgProjectMark::CDlgProjectMark(CWnd* parent) : CModeDialog(kTraits, parent)
{
    MapClick(kFocusButton, [this] { OnBnClickedBtnFocusLength(); });
    MapClick(kDiameterButton, [this] { OnBnClickedBtnPartDiameter(); });
    for (int radio : {kAlongX, kAlongY})
        MapClick(radio, [this] { OnBnClickedRadioX(); });
}

void CDlgProjectMark::DoDataExchange(CDataExchange* dx)
{
    CModeDialog::DoDataExchange(dx);
    DDX_Text(dx, kTotalCount, m_run.TOTALCOUNT, 1, kMostParts);
    DDX_Check(dx, kContinuous, m_run.ContinuousMark);
    DDX_Check(dx, kSelectedOnly, m_run.SelectMark);
    DDX_Radio(dx, {kAlongX, kAlongY}, m_ctl.ProjectType);
    DDX_Text(dx, kFocus, m_ctl.FOCUS);
    DDX_Text(dx, kDiameter, m_ctl.DIAMETER);
}

bool CDlgProjectMark::CheckEnableCard()
{
    if (m_pMainFrame->GetAssocCount() == 0)
        return Refuse(L"IDC_NON_AVAILABLE_DEVICE");
    m_strCurDev = Manager().GetDevNoByDocId(DocId());
    return !m_strCurDev.empty() || Refuse(L"IDC_DOC_ASSOCIATE_DEVICE");
}

bool CDlgProjectMark::CheckValues()
{
    return RequirePositive(m_ctl.DIAMETER, L"IDC_ROT2_DIAMETER") &&
           RequirePositive(m_ctl.FOCUS, L"IDC_FOCUSLENGTH");
}

bool CDlgProjectMark::ValidationBeforeMark()
{
    return CModeDialog::ValidationBeforeMark() && UpdateData(false);
}

void CDlgProjectMark::StartMark()
{
    if (TakeActiveDoc() && CheckEnableCard() && RequireAssociation(L"IDS_NO_AVAILABLE_DEVICE") &&
        RequireDeviceReady() && ValidationBeforeMark() && !StartCheckIOThread())
        StartRun<CProjectMarker>(RecordFor(Activity::Marking, m_ctl));
}

void CDlgProjectMark::StartRedLight()
{
    if (RequireAssociation(L"IDS_NO_AVAILABLE_DEVICE", kWarning) && ValidationBeforeMark()) {
        SaveInitData();
        StartRun<CProjectMarker>(RecordFor(Activity::RedLight, m_ctl));
    }
}

void CDlgProjectMark::ShowRunState(Activity kind, int running)
{
    CModeDialog::ShowRunState(kind, running);
    m_pMainFrame->m_bWorkAreaChanged = true;
}

void CDlgProjectMark::OnBnClickedButtonReset()
{
    UpdateData(true);
    if (const CString devNo = Manager().GetDevNoByDocId(DocId()); !devNo.empty())
        Manager().ClearMarkCount(devNo);
    ShowCount(0);
    UpdateData(false);
}

void CDlgProjectMark::AskFor(CDlgProjectLength&& dialog, float& length)
{
    UpdateData(true);  // or the refresh below would undo what has been typed elsewhere
    dialog.m_fValue = length;
    if (dialog.DoModal() == IDOK) {
        length = dialog.m_fValue;
        UpdateData(false);
    }
}
