/*
 * Ties the controls of the extended-axis dialog to its members and settings. The constructor
 * collects the documents and binds the events; OnInitDialog then builds the device records and
 * shows the first picture. A handler for a changed value pulls the controls in with UpdateData
 * before it works on the members, and redraws from them.
 */
#include "rotary/extended/dialog.h"

#include "rotary/extended/strips.h"

#include <cmath>

namespace {

using enum CDlgRotExtMark::Control;

constexpr int kMostParts = 10000;

// kStepLen, kAutoZero and kRedLightAutoZero are not among settingControls, because
// UpdateMarkStateUI switches them itself.
const ModeTraits kTraits{
    .templateId = 288,
    .modeId = MODE_ROT_EXT,
    .section = L"ROTEXTMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .homeButton = kHome,
    .settingControls = {kStop, kAxisParam, kExit, kDevice, kDocument, kMultiDevice, kTotalCount, kContinuous,
                        kSelectedOnly, kPortCheck, kPortList, kAxisDir, kDiameter, kByCutLines, kPrelook,
                        kJogLeft, kJogRight, kHome},
    .markingStatus = L"IDS_MARKING",
    .redLightStatus = L"MSG_IS_RED_LIGHT",
    .pollTimer = 601,
    .namesFailure = false,
};

}  // namespace

CDlgRotExtMark::CDlgRotExtMark(CWnd* parent) : CSingleAxisDialog(kTraits, parent)
{
    // Both lists are gathered once, here. ValidationBeforeMark later copies one or the other,
    // depending on SelectMark.
    m_pMainFrame->CollectDevDocs(CBaseFrame::kAllDocuments, m_vecDevDocsSel, true, true);
    m_pMainFrame->CollectDevDocs(CBaseFrame::kAllDocuments, m_vecDevDocsAll, false, true);

    MapControl(kDevice, CBN_SELCHANGE, [this] { OnCbnSelchangeDevice(); });
    // The device stays the same; ReDraw stores the old document under its name and then reads the
    // new name from the list.
    MapControl(kDocument, CBN_SELCHANGE, [this] { ReDraw(m_strCurDev); });
    MapControl(kAxis, CBN_SELCHANGE, [this] { OnCbnSelchangeAxis(); });
    MapControl(kAxisDir, CBN_SELCHANGE, [this] { OnCbnSelchangeAxisDir(); });
    MapControl(kDivSize, EN_KILLFOCUS, [this] { OnEnKillfocusEditDivSize(); });
    MapClick(kMultiDevice, [this] { OnBnClickedChkMulCard(); });
    MapClick(kPrelook, [this] { OnBnClickedButtonPrelook(); });
    MapClick(kJogLeft, [this] { JogByDegrees(m_nMoveAngle, BACKWARD); });
    MapClick(kJogRight, [this] { JogByDegrees(m_nMoveAngle, FORWARD); });
    MapMessage(WM_MSG_TOTAL_PULSE_NUM,
               [](WPARAM, LPARAM pulses) { m_fTotalPulse = static_cast<float>(pulses); });
}

bool CDlgRotExtMark::OnInitDialog()
{
    CSingleAxisDialog::OnInitDialog();
    ShowStartCaptions();
    FillDeviceList();
    // The order matters: the records copy the members as they are now, ResetCmbDoc lists documents
    // from those records, and ReDraw takes its document from that list.
    InitRotExtMarkDevInfo();
    ResetCmbDoc(m_strCurDev);
    ReDraw(m_strCurDev);
    return true;
}

SettingsTable CDlgRotExtMark::Settings()
{
    return m_run.Keys() + StripKeys(m_ctl) +
           SettingsTable{{L"BDivMark", m_bDivMark, 0}, {L"bIsMulCard", m_bIsMulCard, 0}};
}

void CDlgRotExtMark::LoadInitData()
{
    CSingleAxisDialog::LoadInitData();
    // The text is what the control exchanges, and it keeps two decimals: 1.256 becomes 1.26, and
    // that is the length used from then on.
    m_strStepLen = Format(L"%3.2f", m_ctl.StepLen);
    if (!std::isfinite(m_ctl.FOCUS))
        m_ctl.FOCUS = RotMarkCtlData().FOCUS;  // its field is hidden, so nobody could put it right
    if (m_pDoc)
        ReadCutLines(DocId(), m_vecCutLine);
}

void CDlgRotExtMark::WriteSection(CIniFile& file)
{
    CSingleAxisDialog::WriteSection(file);
    // The lines on show live in m_vecCutLine until they are stored, so without this call the loop
    // would write an older state of them.
    StoreCurrent();
    for (const RotExtDevInfo& device : m_vecDevInfo)
        for (const RotExtDocInfo& doc : device.vecDocInfo)
            if (doc.vecCutLine != doc.vecOpeningLine ||
                (doc.strDocName == m_strCurDoc && !doc.bHasStoredLines))
                WriteCutLines(file, doc.strDocName, doc.vecCutLine);
}

bool CDlgRotExtMark::UpdateData(bool saveAndValidate)
{
    // During a multi-device operation the members belong to the device being started, while the
    // controls still show another. Reading them would overwrite the loaded values, so the call
    // reports success and touches nothing.
    return m_bMulOperating || CSingleAxisDialog::UpdateData(saveAndValidate);
}

void CDlgRotExtMark::DoDataExchange(CDataExchange* dx)
{
    CSingleAxisDialog::DoDataExchange(dx);
    DDX_Check(dx, kMultiDevice, m_bIsMulCard);
    DDX_Text(dx, kTotalCount, m_run.TOTALCOUNT, 1, kMostParts);
    DDX_Check(dx, kContinuous, m_run.ContinuousMark);
    DDX_Check(dx, kSelectedOnly, m_run.SelectMark);
    DDX_CBIndex(dx, kAxis, m_ctl.AxisId);
    DDX_CBIndex(dx, kAxisDir, m_ctl.AxisDir);
    DDX_Check(dx, kAutoZero, m_ctl.AutoZero);
    DDX_Check(dx, kRedLightAutoZero, m_ctl.bRedlightEndAutoZero);
    DDX_CBString(dx, kStepLen, m_strStepLen);
    DDX_Text(dx, kDiameter, m_ctl.DIAMETER);
    DDX_Text(dx, kFocus, m_ctl.FOCUS);
    DDX_Text(dx, kDivSize, m_strDivSize);
    DDX_Check(dx, kByCutLines, m_bDivMark);
    DDX_Text(dx, kMoveAngle, m_nMoveAngle);
    // Worked out from the text in both directions of the exchange, so a change to StepLen alone is
    // lost at the next one. Text that is no number gives 0.
    m_ctl.StepLen = static_cast<float>(_wtof(m_strStepLen));
}

void CDlgRotExtMark::UpdateMarkStateUI(int running)
{
    CSingleAxisDialog::UpdateMarkStateUI(running);
    Enable({kStepLen, kAutoZero, kRedLightAutoZero}, !running);  // a red light leaves these alone
    if (!running)
        ShowStartCaptions();
}

void CDlgRotExtMark::UpdateRedLightStateUI(int running)
{
    CSingleAxisDialog::UpdateRedLightStateUI(running);
    if (!running)
        ShowStartCaptions();
}

void CDlgRotExtMark::UpdateMoveStateUI(int atRest)
{
    // This flag has the opposite sense to the two above: 1 enables the controls.
    Enable({kJogLeft, kJogRight, kHome, kMark, kRedLight}, atRest);
}

void CDlgRotExtMark::ShowStartCaptions()
{
    SetCaption(kRedLight, m_bIsMulCard ? L"IDS_MULTI_REDLIGHT" : L"DLG_ROT0_BTN_RDLT");
    SetCaption(kMark, m_bIsMulCard ? L"IDS_MULTI_MARK" : L"DLG_ROT0_BTN_MK");
}

void CDlgRotExtMark::OnBnClickedBtnStop()
{
    RotEmergencyStop();
    if (IsIdle())  // otherwise the controls follow when the run or the move has really ended
        UpdateMarkStateUI(0);
}

void CDlgRotExtMark::OnBnClickedChkMulCard()
{
    UpdateData(true);
    ShowStartCaptions();
}

void CDlgRotExtMark::OnCbnSelchangeAxisDir()
{
    UpdateData(true);
    DrawShape();
}

void CDlgRotExtMark::OnEnKillfocusEditDivSize()
{
    UpdateData(true);
    m_ctl.mapDivInfo[m_strCurDoc].fStep = static_cast<float>(_wtof(m_strDivSize));
}

void CDlgRotExtMark::OnBnClickedButtonPrelook()
{
    UpdateData(true);
    if (!m_pDoc)
        return;
    // Measured over the whole drawing, whatever SelectMark says.
    RectF extent;
    m_pDoc->GetShapesExtent(extent, false);
    // Replaces only the set for the present direction, and a refusal leaves the old lines in
    // place. A strip length of 0 yields an empty list and so clears the set.
    if (auto lines = EvenCutLines(extent, m_ctl.AxisDir, m_ctl.StepLen))
        m_vecCutLine[CutLineSet(m_ctl.AxisDir)] = std::move(*lines);
    else
        RefuseTooManyStrips();
    DrawShape();
}

bool CDlgRotExtMark::RefuseTooManyStrips()
{
    return RefuseWithText(Format(Tr(L"IDS_TOO_MANY_STRIPS"), kMostStrips), kTip);
}

void CDlgRotExtMark::OnMButtonDblClk(CPoint point)
{
    if (m_preview.View().Canvas().Contains(point))
        OnBnClickedBtnZoomAdapt();
}

DeviceMapping::Mode CDlgRotExtMark::SetMapMode(DeviceMapping* dc, float ox, float oy)
{
    return m_preview.View().SetMapMode(*dc, ox, oy);
}

void CDlgRotExtMark::LP2DP(const DeviceMapping* dc, tagPOINTF point, tagPOINTF& out, float scale, float ox,
                           float oy)
{
    const PointF pixel = m_preview.View().LP2DP(dc, point, scale, ox, oy);
    out = {pixel.X, pixel.Y};
}

void CDlgRotExtMark::DP2LP(tagPOINTF& out, CPoint pixel, float scale, float ox, float oy)
{
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function.
    out = ::DP2LP(pixel, scale, ox, oy);
}

void CDlgRotExtMark::GetPathRectf(const PathSet& paths, RectF& rect)
{
    // The bounds can have a negative size; only its sign is dropped here, and X and Y stay as they
    // were.
    rect = PathBounds(paths);
    rect.Width = std::abs(rect.Width);
    rect.Height = std::abs(rect.Height);
}
