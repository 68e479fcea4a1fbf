/*
 * Sets up the block-marking dialog, moves its values between controls, members and the settings
 * file, and opens the axis and calibration editors. The handlers are mapped at construction; on
 * opening, those that depend on stored values are run by hand. DoDataExchange then carries most
 * values, but the calibration path goes its own way: TakeCalibrationPath reads it when the editor
 * is opened and when the dialog closes. The axis parameters help decide on which side of the
 * origin the work area lies, so it is placed again after they have been edited.
 */
#include "xytable/block/dialog.h"

#include "xytable/block/calibration_dialog.h"

#include <algorithm>

namespace {

using enum CDlgBlockMark::Control;

constexpr float kThinnestExtent = 0.001f, kExtentOfALine = 0.1f;  // mm

const ModeTraits kTraits{
    .templateId = 505,
    .modeId = MODE_BLOCK,
    .section = L"BLOCKMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .homeButton = kHome,
    .idleElapsed = L"00:00:00.000",
    .portList = kPortList,
    .settingControls = {kTotalCount, kSelectedOnly, kPauseOnBlock, kContinuous,   kReturnWay,  kPortCheck,
                        kPortList,   kBackType,     kExtentWidth,  kExtentHeight, kJogUp,      kJogDown,
                        kJogLeft,    kJogRight,     kMoveDistance, kToZero,       kExit,       kHome,
                        kAxisParam,  kSetZero,      kReset,        kSetStart,     kResetStart, kGoToStart,
                        kMirrorX,    kMirrorY,      kMainDirection},
    .markingStatus = L"IDS_MARKING",
    .markPollMs = 100,
    .redLightPollMs = 100,
    .inputPeriodMs = 30,
    .armingLocksRedLight = false,
    .stopInputsEndRedLight = false,
};

CString WithoutExtension(const CString& title)
{
    // With no dot, rfind gives npos and substr returns the whole title. Only the last dot counts:
    // plan.v2.dxf becomes plan.v2, while a title whose only dot comes first is kept whole.
    const size_t dot = title.rfind(L'.');
    return dot == 0 ? title : CString(title.substr(0, dot));
}

}  // namespace

CDlgBlockMark::CDlgBlockMark(CWnd* parent) : CTableDialog(kTraits, parent)
{
    m_ctl.hostOption = 1;
    MapHandlers();
}

void CDlgBlockMark::MapHandlers()
{
    using Dialog = CDlgBlockMark;
    const auto map = [this](Notification code,
                            std::initializer_list<std::pair<Control, void (Dialog::*)()>> rows) {
        for (const auto& [control, handler] : rows)
            MapControl(control, code, std::bind_front(handler, this));
    };
    map(BN_CLICKED, {
                        {kJogUp, &Dialog::OnBnClickedBtnUp},
                        {kJogDown, &Dialog::OnBnClickedBtnDwon},
                        {kJogLeft, &Dialog::OnBnClickedBtnLeft},
                        {kJogRight, &Dialog::OnBnClickedBtnRight},
                        {kHome, &Dialog::OnBnClickedProcessBack},
                        {kSetZero, &Dialog::OnBnClickedBtnSetzero},
                        {kNextBlock, &Dialog::OnBnClickedBtnNext},
                        {kPreviousBlock, &Dialog::OnBnClickedBtnPrev},
                        {kFirstBlock, &Dialog::OnBnClickedButtonBlkreset},
                        {kGoToBlock, &Dialog::OnBnClickedButtonMoveblk},
                        {kGoToStart, &Dialog::OnBnClickedButtonBacktostartpos},
                        {kSetStart, &Dialog::OnBnClickedBtnSetstartpos},
                        {kResetStart, &Dialog::OnBnClickedBtnResetStartpos},
                        {kBySize, &Dialog::OnBnClickedSplitType},
                        {kEqualParts, &Dialog::OnBnClickedSplitType},
                        {kCheckSize, &Dialog::OnBnClickedBtnPreView},
                        {kContinuous, &Dialog::OnBnClickedChkContinuous},
                        {kSelectedOnly, &Dialog::OnBnClickedChkSelect},
                        {kMirrorX, &Dialog::OnBnClickedChkMirror},
                        {kMirrorY, &Dialog::OnBnClickedChkMirror},
                        {kSplitGroup, &Dialog::OnBnClickedChkSplitGroup},
                        {kCalibrate, &Dialog::OnBnClickedChkCalibrate},
                        {kEditCalibration, &Dialog::OnBnClickedButtonSetblkpar},
                    });
    map(CBN_SELCHANGE, {
                           {kDivType, &Dialog::OnCbnSelchangeCmbBlktype},
                           {kJoint, &Dialog::OnCbnSelchangeCmbDealgap},
                           {kMainDirection, &Dialog::TakeAndRedraw},
                           {kBlockList, &Dialog::OnCbnSelchangeCmbBlock},
                       });
    // The check runs when one of the four fields is left, not at each keystroke, so a half-typed
    // number is not judged.
    for (Control field : {kSizeX, kSizeY, kPartsX, kPartsY})
        MapControl(field, EN_KILLFOCUS, [this] { OnEnKillfocusEditFixedx(); });
    MapControl(kBackType, CBN_SELCHANGE, [this] { UpdateData(true); });
    MapClick(kShowPlan, [this] { OnBnClickedChkShow(kShowPlan, m_bShowCutPlan); });
    MapClick(kShowShapes, [this] { OnBnClickedChkShow(kShowShapes, m_bShowShape); });
    MapMessage(WM_CUSTOM_UPDATE_UI, [this](WPARAM, LPARAM) { OnCustom_UpdateUI(); });
    MapMessage(WM_UPDATE_CUR_POS, [this](WPARAM, LPARAM) { UpdateCurPos(); });
}

bool CDlgBlockMark::OnInitDialog()
{
    CTableDialog::OnInitDialog();
    SetUserPower(1);
    // Setting a check box or a list from code sends no notification, so the handlers that follow
    // from the loaded values are called here.
    OnBnClickedChkCalibrate();
    OnCbnSelchangeCmbBlktype();
    StartCounting();
    ShowStart();
    SetUIPara();
    SetWorkSpace();

    const CBrowseEdit path(*this, kCalibrationPath);
    // A new file can be named here: the calibration editor writes it.
    path.EnableFileBrowseButton({.purpose = CFileDialog::Save,
                                 .filter = L"BCP Files (*.bcp)|*.bcp|",
                                 .overwritePrompt = true,
                                 .hideReadOnly = true});
    path.SetWindowText(STRNAME);
    LoadBlockParam(STRNAME, m_ctl.BlkPar);
    return true;
}

void CDlgBlockMark::InitUI()
{
    CTableDialog::InitUI();
    OnCtlColor();
    // The position in a list is the number that DDX_CBIndex exchanges, so the two texts of a row
    // cannot trade places without changing what a stored value means. For the joint, 0 is the
    // first text and 1 the wavy one.
    const std::tuple<Control, const wchar_t*, const wchar_t*> choices[] = {
        {kReturnWay, L"IDC_STATIC_RETURNWAY", L"IDC_STATIC_BACKZERO"},
        {kBackType, L"IDC_STATIC_RETURNWAY", L"TEXT_RETURN_TO_ZERO"},
        {kDivType, L"IDC_RADIO_FOCEDDIV", L"IDC_RADIO_TOTALLDIV"},
        {kJoint, L"IDC_STATIC_GAP_ITYPE", L"IDC_STATIC_GAP_WAVY"},
    };
    for (const auto& [id, first, second] : choices) {
        const CComboBox list(*this, id);
        list.AddString(Tr(first));
        list.AddString(Tr(second));
        list.SetCurSel(0);
    }
}

void CDlgBlockMark::DoDataExchange(CDataExchange* dx)
{
    // UpdateData(true) overwrites the members listed here from their controls, so code that
    // changes one has to show it before the next take, or the change is lost.
    CTableDialog::DoDataExchange(dx);
    DDX_Text(dx, kTotalCount, m_run.TOTALCOUNT, 1, std::numeric_limits<int>::max());  // 0 would mark none
    DDX_Check(dx, kContinuous, m_run.ContinuousMark);
    DDX_Check(dx, kSelectedOnly, m_run.SelectMark);
    DDX_CBIndex(dx, kBackType, m_ctl.BackType);
    DDX_CBIndex(dx, kDivType, m_ctl.DivType);
    DDX_Text(dx, kExtentWidth, m_ctl.ExtentRect.Width);
    DDX_Text(dx, kExtentHeight, m_ctl.ExtentRect.Height);
    DDX_Radio(dx, {kBySize, kEqualParts}, m_division.SPLITTYPE);
    DDX_Text(dx, kSizeX, m_division.FixedX);
    DDX_Text(dx, kSizeY, m_division.FixedY);
    DDX_Text(dx, kPartsX, m_division.CUTX);
    DDX_Text(dx, kPartsY, m_division.CUTY);
    DDX_CBIndex(dx, kMainDirection, m_ctl.MAINDIR);
    DDX_Check(dx, kSplitGroup, bSplitGroup);
    DDX_Check(dx, kSingleGroups, m_ctl.bSplitSingleGroup);
    DDX_Text(dx, kOverlapX, m_ctl.BLKGAPX);
    DDX_Text(dx, kOverlapY, m_ctl.BLKGAPY);
    DDX_CBIndex(dx, kJoint, m_ctl.DEALGAP);
    DDX_Text(dx, kWaveDepth, m_ctl.GAPWIDTH);
    DDX_CBIndex(dx, kWaveCycles, m_ctl.CYCLE);
    DDX_Check(dx, kCalibrate, m_ctl.EnableBLKPar);
    DDX_Check(dx, kBlockAlone, m_ctl.MarkBlkAlone);
    DDX_Check(dx, kPauseOnBlock, m_ctl.PauseOnBlock);
    DDX_Check(dx, kMirrorX, m_ctl.m_bMirroMoveX);
    DDX_Check(dx, kMirrorY, m_ctl.m_bMirroMoveY);
}

SettingsTable CDlgBlockMark::Settings()
{
    const SettingsTable own = {
        {L"SPLITTYPE", m_division.SPLITTYPE, Division::BY_SIZE},
        {L"FixedX", m_division.FixedX, 50},
        {L"FixedY", m_division.FixedY, 50},
        {L"CUTX", m_division.CUTX, 1},
        {L"CUTY", m_division.CUTY, 1},
        {L"bSplitGroup", bSplitGroup, 0},
        {L"MOVEDIST", MOVEDIST, 2},
        {L"ShowCutPlan", m_bShowCutPlan, 1},
        {L"STRNAME", STRNAME, {}},
        {L"MARKDIR", MARKDIR, 0},
        {L"ZEROX", ZEROX, 0},
        {L"ZEROY", ZEROY, 0},
        {L"TARGETX", TARGETX, 0},
        {L"TARGETY", TARGETY, 0},
    };
    return m_run.Keys() + m_ctl.Keys(WithoutExtension(m_pDoc ? m_pDoc->GetTitle() : CString())) + own;
}

bool CDlgBlockMark::LoadInitPara()
{
    // The call is qualified because this class's own LoadInitData leads back here and would
    // recurse without end.
    CTableDialog::LoadInitData();
    // Both values serve as list indexes, and a file can hold any number. A DEALGAP of 5 becomes 1,
    // a CYCLE of 12 becomes 8 and one of -1 becomes 0.
    m_ctl.DEALGAP = m_ctl.DEALGAP != 0;
    m_ctl.CYCLE = std::clamp(m_ctl.CYCLE, 0, kMostCycles - 1);
    TakeExtent();
    return true;
}

void CDlgBlockMark::WriteSection(CIniFile& file)
{
    CTableDialog::WriteSection(file);
    file.WriteInt(m_traits.section, L"ShowShape", GetDlgItem(kShowShapes).GetCheck());
    file.WriteInt(m_traits.section, L"ShowCutPlan", GetDlgItem(kShowPlan).GetCheck());
    SaveQrdBlock(file, Card());
}

void CDlgBlockMark::SetUIPara()
{
    GetDlgItem(kMoveDistance).SetWindowText(Format(L"%.1f", MOVEDIST));
}

void CDlgBlockMark::TakeExtent()
{
    RectF& extent = m_ctl.ExtentRect = {};
    if (m_pDoc && m_run.SelectMark)
        m_pDoc->GetSelShapesExtent(extent);
    else if (m_pDoc)
        m_pDoc->GetShapesExtent(extent, false);
    for (float* side : {&extent.Width, &extent.Height})
        if (*side < kThinnestExtent)
            *side = kExtentOfALine;
}

bool CDlgBlockMark::IsAreaPositive(AxisDirection direction) const
{
    // A reversed axis swaps the side: a positive sign with reversal gives false, a negative sign
    // with reversal gives true.
    return (m_ctl.Sign(direction) > 0) != (Row(direction).EAX_BHREVROTATE != 0);
}

void CDlgBlockMark::SetWorkSpace()
{
    // The area keeps its size and is only moved to touch the origin. With a width of 300, X
    // becomes 0 on the positive side and -300 on the other.
    RectF& area = m_pMainFrame->m_pParaMgr->m_rcWorkArea;
    area.X = IsAreaPositive(ALONG_X) ? 0 : -area.Width;
    area.Y = IsAreaPositive(ALONG_Y) ? 0 : -area.Height;
    m_pMainFrame->m_bWorkAreaChanged = true;
    if (m_pView)
        m_pView->Invalidate();
}

void CDlgBlockMark::OnBnClickedButtonReset()
{
    UpdateData(true);
    ShowCount(0);
    ShowElapsed(m_traits.idleElapsed);
    Manager().ClearMarkCount(L"");
}

void CDlgBlockMark::ChangeAxisParameters()
{
    // Asked before the dialog can change the axes, so that counting that was already possible is
    // not started again.
    const bool wasCounting = CanCountPulses();
    if (RunAxisDialog()) {
        if (!wasCounting)
            StartCounting();
        UpdateCurPos();
        // One axis of type ZERO_TURN_BACK is enough to skip the message and to disable kToZero;
        // homing is asked for only when none has that type.
        const bool needsHoming =
            std::ranges::count(Card().axes, ZERO_TURN_BACK, &tagAxisRow::EAX_ZEROTYPE) == 0;
        if (needsHoming)
            MessageBoxW(Tr(L"IDC_MES_GOBACK_ZERO"));
        Enable({kToZero}, needsHoming);
    }
    InitPaint();
    SetWorkSpace();
}

bool CDlgBlockMark::TakeCalibrationPath()
{
    // Without a completed path STRNAME keeps its former value, and both callers stop at the false.
    const auto path = CompleteBlockParamPath(GetDlgItem(kCalibrationPath).GetWindowText());
    if (path)
        STRNAME = *path;
    return path.has_value();
}

void CDlgBlockMark::OnBnClickedButtonSetblkpar()
{
    // The order matters: the path is read before it is tested for emptiness, and the division is
    // checked before Grid is asked for its counts. For an empty path, Refuse is called within the
    // condition, and its false is what leads to the return.
    if (!TakeCalibrationPath() || (STRNAME.empty() && !Refuse(L"IDC_MESSAGE_OPENFILE")) ||
        !RequireWorkable(m_division))
        return;
    CDlgBlockParam editor;
    editor.m_nCurBlkCountX = Grid().columns;
    editor.m_nCurBlkCountY = Grid().rows;
    editor.m_strFilePath = STRNAME;
    const bool confirmed = editor.DoModal() == IDOK;
    if (!confirmed && !editor.m_lastSaved)
        return;  // cancelled, with nothing saved: nothing has changed
    // Path and table are replaced together, so that one belongs to the other. After a save,
    // further edits and a cancel, the saved pair is taken and the later edits are dropped. The
    // early return above guarantees that m_lastSaved holds a value when it is read here.
    std::tie(STRNAME, m_ctl.BlkPar) =
        confirmed ? std::pair(editor.m_strFilePath, editor.m_BlockParam) : *editor.m_lastSaved;
    // The control has to show the new path, since TakeCalibrationPath reads it back and would
    // otherwise restore the old one.
    GetDlgItem(kCalibrationPath).SetWindowText(STRNAME);
}

bool CDlgBlockMark::MayClose()
{
    CheckEnableCard();  // says that there was no device to stop
    // This also takes a path typed since the last reading; one that cannot be completed keeps the
    // dialog open, whatever the device check found.
    return TakeCalibrationPath();
}
