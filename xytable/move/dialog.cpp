/*
 * Sets up the dialog for moving and marking, and keeps its members in step with the controls and
 * the settings file. The constructor ties controls to handlers; OnInitDialog then takes over the
 * shared table position and the axes' travel, opens the plan's drawings and shows the values. A
 * changed position goes through OnUpdateData, which shares it, rewrites the fields and redraws the
 * preview. Settings lists the single values to be stored, while the plans are read and written
 * apart from them in the same file.
 */
#include "xytable/move/dialog.h"

#include <limits>

namespace {

using enum CDlgMoveMark::Control;

// The heights are equal: the editor's panel takes only the extra 410 of width.
constexpr CSize kNarrowWindow{670, 560}, kWideWindow{1080, 560};

const ModeTraits kTraits{
    .templateId = 123,
    .modeId = MODE_MOVE,
    .section = kMoveSection,
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .homeButton = kHome,
    .idleElapsed = L"00:00:00.000",
    .portList = kPortList,
    .settingControls = {kTotalCount, kReset,    kPlans, kEditPlan, kRemovePlan, kContinuous, kReturnWay,
                        kPortCheck,  kPortList, kJogUp, kJogDown,  kJogLeft,    kJogRight,   kMoveStep,
                        kAxisX,      kAxisY,    kExit,  kHome,     kAxisParam,  kToZero,     kSavePlan},
    .markingStatus = L"MSG_IS_MARKING",
    .redLightStatus = L"DLG_ROT0_BTN_RDLT",
    .markPollMs = 100,
    .redLightPollMs = 100,
    .namesFailure = false,
    .lockViews = 0,
};

// The order of the keys matters, since the handlers and the data exchange store a choice as its
// index in the combo.
void Fill(const CComboBox& combo, std::initializer_list<const wchar_t*> keys, int chosen)
{
    for (const wchar_t* key : keys)
        combo.AddString(Tr(key));
    combo.SetCurSel(chosen);
}

}  // namespace

CDlgMoveMark::CDlgMoveMark(CWnd* parent) : CTableDialog(kTraits, parent)
{
    m_nQrdIdx = m_pMainFrame->GetQrdParIndexByName(L"default");
    MapHandlers();
}

// Called from the constructor, so it only registers handlers and touches no control.
void CDlgMoveMark::MapHandlers()
{
    const std::pair<Control, void (CDlgMoveMark::*)()> clicks[] = {
        {kJogUp, &CDlgMoveMark::OnBnClickedBtnUp},
        {kJogDown, &CDlgMoveMark::OnBnClickedBtnDown},
        {kJogLeft, &CDlgMoveMark::OnBnClickedBtnLeft},
        {kJogRight, &CDlgMoveMark::OnBnClickedBtnRight},
        {kHome, &CDlgMoveMark::OnBnClickedBtnSetzero},
        {kSetStart, &CDlgMoveMark::OnBnClickedBtnSetStartpos},
        {kResetStart, &CDlgMoveMark::OnBnClickedBtnResetStartpos},
        {kEditPlan, &CDlgMoveMark::OnBnClickedBtnPlan},
        {kRemovePlan, &CDlgMoveMark::OnBnClickedBtnRemovePlan},
        {kSavePlan, &CDlgMoveMark::OnBnClickedButtonSavePlan},
        {kAdd, &CDlgMoveMark::OnBnClickedButtonAdd},
        {kDelete, &CDlgMoveMark::OnBnClickedButtonDel},
        {kModify, &CDlgMoveMark::OnBnClickedButtonModify},
        {kBrowse, &CDlgMoveMark::OnBnClickedBtFindfile},
        {kTakePosition, &CDlgMoveMark::OnBnClickedSetCurrentPosition},
        {kGoToItem, &CDlgMoveMark::OnBnClickedMovePlanPos},
        {kContinuous, &CDlgMoveMark::OnBnClickedCheckContinuous},
        {kFindZero, &CDlgMoveMark::OnBnClickedBtnFindzero},
        {kToTarget, &CDlgMoveMark::OnBnClickedBtnTotgt},
    };
    for (const auto& [button, handler] : clicks)
        MapClick(button, std::bind_front(handler, this));
    MapControl(kPlans, CBN_SELCHANGE, [this] { OnCbnSelchangeCbMovemark(); });
    MapControl(kReturnWay, CBN_SELCHANGE, [this] { OnCbnSelchangeCbBacko(); });
    MapControl(kAfterPass, CBN_SELCHANGE, [this] { OnCbnSelchangeComboAftermarkpos(); });
    MapControl(kItems, NM_CLICK, [this] { OnNMClickList2(); });
    MapControl(kMoveStep, EN_KILLFOCUS, [this] { OnEnKillfocusEditMovestep(); });
    MapMessage(WM_UPDATE_DATA, [this](WPARAM, LPARAM) { OnUpdateData(); });
}

bool CDlgMoveMark::OnInitDialog()
{
    CTableDialog::OnInitDialog();
    // Comes after the base's set-up, so that a position shared by another dialog replaces whatever
    // that set-up left in NOWX and NOWY. Without a shared one they stay as they are.
    if (const auto shared = SharedTablePosition()) {
        m_ctl.NOWX = static_cast<float>(shared->first);
        m_ctl.NOWY = static_cast<float>(shared->second);
    }
    TakeTravel();
    SetUserPower(1);
    OpenFileMark();
    SetPos();
    ShowEditor(false);
    return true;
}

void CDlgMoveMark::InitUI()
{
    CTableDialog::InitUI();
    Fill({*this, kReturnWay}, {L"IDC_STATIC_RETURNWAY", L"IDC_STATIC_BACKZERO"}, 0);
    Fill({*this, kAfterPass}, {L"IDC_CMB_RETRUNSTART", L"TEXT_RETURN_TO_ZERO"}, RETURN_TO_START);
    Fill(m_actionCombo, {L"IDC_CMB_CANNOT_MARK", L"IDC_CMB_STATIC_MARK"}, PASS_THROUGH);
    InitEditor();
}

void CDlgMoveMark::ShowEditor(bool show)
{
    if (!show)
        GetDlgItem(m_traits.countField).SetFocus();  // or a stray key would type over the plan's name
    Show({kEditor}, show);
    SetWindowSize(show ? kWideWindow : kNarrowWindow);
}

// UpdateData passes through here both ways. The start, current and target positions are not bound:
// SetPos writes those fields, so new values of them do not show until it is called.
void CDlgMoveMark::DoDataExchange(CDataExchange* dx)
{
    CTableDialog::DoDataExchange(dx);
    DDX_Text(dx, kTotalCount, m_run.TOTALCOUNT, 1, std::numeric_limits<int>::max());  // 0 would mark one
    DDX_Check(dx, kContinuous, m_run.ContinuousMark);
    DDX_CBIndex(dx, kAxisX, m_ctl.NANXISIDX);
    DDX_CBIndex(dx, kAxisY, m_ctl.NANXISIDY);
    DDX_Check(dx, kAbsolute, m_ctl.ABSPOS);
    DDX_CBIndex(dx, kAfterPass, m_ctl.TOZERO);
    DDX_Text(dx, kMoveStep, MOVESTEP, 0, kLongestStep);
    DDX_Text(dx, kItemTimes, m_nTimes);
    DDX_Text(dx, kItemFile, m_strFile);
}

// Each row gives the key, the member and its default. The keys are the file's format: under a new
// name, a value stored earlier is no longer found.
SettingsTable CDlgMoveMark::Settings()
{
    return m_ctl.Keys() + SettingsTable{
                              {L"TOTALCOUNT", m_run.TOTALCOUNT, 1},
                              {L"MARKCONT", m_run.ContinuousMark, 0},
                              {L"MONIINPORT", m_run.InportMark, 0},
                              {L"NCMBINPUTIONUM", m_run.InportNo, 0},
                              {L"BACKDIR", BACKDIR, 0},
                              {L"MOVESTEP", MOVESTEP, 5},
                              {L"TARGETX", TARGETX, 0},
                              {L"TARGETY", TARGETY, 0},
                              {L"PLANTARGETX", PLANTARGETX, 0},
                              {L"PLANTARGETY", PLANTARGETY, 0},
                              {L"CURPLAN", CURPLAN, 0},
                          };
}

void CDlgMoveMark::LoadInitPara()
{
    // The base must be named here. LoadInitData is overridden to call this method, so a plain call
    // would recurse without end.
    CTableDialog::LoadInitData();
    m_vecPlans = ReadPlans(SettingsFile());
    // The stored index may be stale: 5 with three plans becomes 0. std::ssize keeps the comparison
    // signed, so a stored -1 stays -1 and leaves the combo without a selection. With no plans at
    // all CURPLAN is 0, and the empty combo selects nothing.
    if (CURPLAN >= std::ssize(m_vecPlans))
        CURPLAN = 0;
    // Loading can happen more than once; without this the names would pile up and the combo's
    // indices would no longer match m_vecPlans.
    m_planCombo.ResetContent();
    for (const tagMovePlan& plan : m_vecPlans)
        m_planCombo.AddString(plan.strPlanName);
    m_planCombo.SetCurSel(CURPLAN);
}

void CDlgMoveMark::WriteSection(CIniFile& file)
{
    CTableDialog::WriteSection(file);
    WritePlans(file, m_vecPlans);
}

bool CDlgMoveMark::SaveInitPara()
{
    CIniFile& file = SettingsFile();
    // The section is written inside a single Commit, so the settings and the plans go out
    // together, and the caller learns from the result whether that worked.
    return file.Commit([&] { WriteSection(file); });
}

void CDlgMoveMark::SetPos()
{
    GetDlgItem(kLengthX).SetWindowText(Format(L"%.0f", m_travelX.length));
    GetDlgItem(kLengthY).SetWindowText(Format(L"%.0f", m_travelY.length));
    const std::pair<Control, float> fields[] = {
        {kStartX, m_ctl.STARTX}, {kStartY, m_ctl.STARTY}, {kNowX, m_ctl.NOWX},   {kNowY, m_ctl.NOWY},
        {kTargetX, TARGETX},     {kTargetY, TARGETY},     {kItemX, PLANTARGETX}, {kItemY, PLANTARGETY},
    };
    // The fields show distances without a sign: -12.5 appears as 12.500. Text read back from them
    // therefore needs the axis's direction before it is a position again.
    for (const auto& [id, value] : fields)
        GetDlgItem(id).SetWindowText(Format(L"%.3f", std::abs(value)));
}

// Has to follow any change of NOWX or NOWY, by a direct call or by WM_UPDATE_DATA; otherwise the
// shared position, the fields and the preview keep the old place.
void CDlgMoveMark::OnUpdateData()
{
    ShareTablePosition(m_ctl.NOWX, m_ctl.NOWY);
    SetPos();
    SetParaToPaint();
}

// Clears the count and the clock alone; the total, the plan and the positions stay.
void CDlgMoveMark::OnBnClickedButtonReset()
{
    Manager().ClearMarkCount(L"");
    ShowCount(0);
    ShowElapsed(m_traits.idleElapsed);
}

void CDlgMoveMark::ChangeAxisParameters()
{
    if (!RunAxisDialog())
        return;
    // The fields are taken in before the travel is worked out, because the travel depends on which
    // axes the combos have chosen.
    UpdateData(true);
    TakeTravel();
    // One coordinate off the new travel resets both: with a start of 300, 50 and an X travel cut
    // from 400 to 200, the start becomes 0, 0 and not 0, 50.
    if (!m_travelX.Holds(m_ctl.STARTX) || !m_travelY.Holds(m_ctl.STARTY)) {
        m_ctl.STARTX = m_ctl.STARTY = 0;
        Refuse(L"IDS_START_COORDINATE_ERROR");
    }
    OnUpdateData();
}

// The results are kept in members, so this must run again whenever the axis parameters or the
// choice of axes change, before anything is tested against them.
void CDlgMoveMark::TakeTravel()
{
    m_travelX = Travel(Row(ALONG_X));
    m_travelY = Travel(Row(ALONG_Y));
}

bool CDlgMoveMark::RequireFinitePosition(tagPOINTF position, const CString& nameKey)
{
    // Y is looked at only when X has passed, so a position with two bad coordinates is refused
    // once.
    return RequireFinite(position.x, nameKey) && RequireFinite(position.y, nameKey);
}

bool CDlgMoveMark::RequireOnTable(AxisDirection direction, float position, const Travel& travel)
{
    // The direction only picks the message; it has no part in the test, so the caller has to pass
    // the travel that belongs to it.
    return travel.Holds(position) || Refuse(direction == ALONG_X ? L"IDS_MSG_TARGET_POINT_X_OVERFLOW"
                                                                 : L"IDS_MSG_TARGET_POINT_Y_OVERFLOW");
}
